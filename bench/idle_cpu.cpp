// What the windowed game costs the machine while the player looks at it: the `upend` process's
// own CPU time (user and system, from /proc/PID/stat) over a window of wall time, in % of one
// core, with SDL's offscreen driver (no display needed; its software renderer claims vsync and
// does not wait, so a loop that does not pace itself spins). States: the Main screen on a first
// visit (the hand bobs over the cap), the Main screen after a game, the Game screen after a
// landing, and a long flight; at 540 x 960 and 1080 x 2400. Each state is reached by an
// automation script first; the window opens once the script is done and the game has settled.
// Also the runs' peak memory (ru_maxrss). Target: idle under 2 % of a core. A flight is measured
// over its first 2.5 s at most.
// Usage: idle_cpu [path/to/upend ...] [--seconds S] [--rounds N]
// With several binaries (say, a build from before and after a change) the runs alternate.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchRuns.h"
#include "tests/app/PlayedMoves.h"

extern char** environ;

namespace {

using bench::DefaultBinary;
using bench::Median;
using namespace testing_support;

using Clock = std::chrono::steady_clock;

struct State {
    const char* name;
    std::string script;    // empty: none
    double settleSeconds;  // from start until the window opens
    double longestWindow;  // seconds the state lasts
};

// A throw that lands on the base (1 point), then the game's end: back on Main, the hand gone.
// The moves are the played tests' own, measured on this bottle.
const std::string kLandAndEnd = kNormalLanding + "tap AcabarJuego\nrun 0.5\n";
const std::string& kLand = kNormalLanding;
// Straight up and fast: more than 6 s of game time in the air.
const std::string kLongFlight = kSixSecondsInTheAir;

const State kStates[] = {
    {"Main, first visit (hand bobbing)", "", 3.0, 1e9},
    {"Main after a game", kLandAndEnd, 9.0, 1e9},
    {"Game screen after a landing", kLand, 8.0, 1e9},
    // 6 s of game time in the air is 3.3 s of real time.
    {"in a flight", kLongFlight, 0.6, 2.5},
};

struct Size {
    int w, h;
};
const Size kSizes[] = {{540, 960}, {1080, 2400}};

// The process's CPU time so far, in seconds (user + system); negative when unreadable.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Sample {
    double percent = -1;
    double peakMb = 0;
};

Sample RunOnce(const std::string& binary, const State& state, Size size, double seconds,
               const std::string& scriptFile) {
    Sample sample;
    std::vector<std::string> args = {
        binary,       "--scene",  "Juego",
        "--store",    ":memory:", "--date",
        "2026-03-01", "--size",   std::to_string(size.w) + "x" + std::to_string(size.h)};
    if (!state.script.empty()) {
        std::ofstream(scriptFile) << state.script;
        args.insert(args.end(), {"--script", scriptFile});
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The game quits on SIGTERM as on closing its window, even where this runs with the
    // signal ignored (a shell's background job).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, binary.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s\n", binary.c_str());
        return sample;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(state.settleSeconds));
    const double cpu0 = CpuSeconds(pid);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(
        std::chrono::duration<double>(std::min(seconds, state.longestWindow)));
    const double cpu1 = CpuSeconds(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    kill(pid, SIGTERM);  // SDL makes it the window's close
    int status = 0;
    rusage usage{};
    for (int tries = 0; wait4(pid, &status, WNOHANG, &usage) == 0; ++tries) {
        if (tries == 300) kill(pid, SIGKILL);  // 3 s: it did not close
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (cpu0 >= 0 && cpu1 >= 0) sample.percent = 100.0 * (cpu1 - cpu0) / wall;
    sample.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return sample;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> binaries;
    double seconds = 5;
    int rounds = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc)
            seconds = std::max(1.0, std::atof(argv[++i]));
        else if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            binaries.push_back(arg);
    }
    if (binaries.empty()) binaries.push_back(DefaultBinary());
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string scriptFile = (std::filesystem::temp_directory_path() /
                                    ("upend-idle-cpu-" + std::to_string(getpid()) + ".txt"))
                                       .string();
    std::printf(
        "CPU of the windowed game, %% of one core over %.0f s (median of %d; target idle "
        "under 2 %%), and peak memory\n",
        seconds, rounds);
    for (const Size& size : kSizes)
        for (const State& state : kStates) {
            std::vector<std::vector<double>> cpu(binaries.size()), peak(binaries.size());
            for (int r = 0; r < rounds; ++r)
                for (size_t b = 0; b < binaries.size(); ++b) {
                    const Sample s = RunOnce(binaries[b], state, size, seconds, scriptFile);
                    cpu[b].push_back(s.percent);
                    peak[b].push_back(s.peakMb);
                }
            std::printf("  %4d x %-4d %-34s", size.w, size.h, state.name);
            for (size_t b = 0; b < binaries.size(); ++b)
                std::printf("  %6.1f %% %6.1f MiB", Median(cpu[b]), Median(peak[b]));
            std::printf("\n");
            std::fflush(stdout);
        }
    std::filesystem::remove(scriptFile);
    if (binaries.size() > 1) {
        std::printf("columns, in order:\n");
        for (const std::string& b : binaries) std::printf("  %s\n", b.c_str());
    }
    return 0;
}
