// Peak memory of the windowed game as a player meets it: the `upend` process's peak resident set
// (VmHWM in /proc/PID/status, what /usr/bin/time -v calls the maximum resident set size) from its
// start through the Main screen, a played throw that lands, the game's end and a few seconds back
// on Main, with SDL's offscreen driver (no display needed) and the dummy sound driver. At
// 540 x 960 and 1080 x 2400. Target: under 64 MiB.
// Usage: peak_memory [path/to/upend ...] [--rounds N]
// With several binaries (say, a build from before and after a change) the runs alternate.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// A flick that lands on the base (the played tests' own move), the game ended from its button, then
// Main for a while.
const std::string kPlay = "run 1\n" + kNormalLanding + "tap AcabarJuego\nrun 2\n";
constexpr double kSecondsAfterScript = 2.0;

struct Size {
    int w, h;
};
const Size kSizes[] = {{540, 960}, {1080, 2400}};

// A field of /proc/PID/status in KiB, or -1.
long StatusKb(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

// Peak resident memory in MiB of one run, or a negative number when it failed.
double RunOnce(const std::string& binary, Size size, const std::string& scriptFile) {
    std::vector<std::string> args = {
        binary,       "--scene",  "Juego",
        "--store",    ":memory:", "--date",
        "2026-03-01", "--size",   std::to_string(size.w) + "x" + std::to_string(size.h),
        "--script",   scriptFile};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s\n", binary.c_str());
        return -1;
    }
    // The script runs in fixed steps, faster than real time; it is over well within this.
    std::this_thread::sleep_for(std::chrono::duration<double>(kSecondsAfterScript + 2.0));
    const long peakKb = StatusKb(pid, "VmHWM");
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return peakKb < 0 ? -1 : static_cast<double>(peakKb) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> binaries;
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            binaries.push_back(arg);
    }
    if (binaries.empty()) binaries.push_back(DefaultBinary());
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string scriptFile = (std::filesystem::temp_directory_path() /
                                    ("upend-peak-memory-" + std::to_string(getpid()) + ".txt"))
                                       .string();
    std::ofstream(scriptFile) << kPlay;
    std::printf(
        "peak memory of the windowed game through Main and a played throw, MiB "
        "(median of %d; target under 64)\n",
        rounds);
    bool failed = false;
    for (const Size& size : kSizes) {
        std::vector<std::vector<double>> peak(binaries.size());
        for (int r = 0; r < rounds; ++r)
            for (size_t b = 0; b < binaries.size(); ++b) {
                const double mib = RunOnce(binaries[b], size, scriptFile);
                failed = failed || mib < 0;
                peak[b].push_back(mib);
            }
        std::printf("  %4d x %-4d", size.w, size.h);
        for (size_t b = 0; b < binaries.size(); ++b) {
            const auto [low, high] = std::minmax_element(peak[b].begin(), peak[b].end());
            std::printf("  %6.1f (%.1f-%.1f)", Median(peak[b]), *low, *high);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::filesystem::remove(scriptFile);
    if (binaries.size() > 1) {
        std::printf("columns, in order:\n");
        for (const std::string& b : binaries) std::printf("  %s\n", b.c_str());
    }
    return failed ? 1 : 0;
}
