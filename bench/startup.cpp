// Start-up of the windowed game: from starting the `upend` process to the first frame of the game
// scene on screen, with SDL's offscreen driver (no display needed). The run starts straight in
// the game scene, so none of the waits the game itself prescribes (the loading screen's pause)
// is counted. Prints the median of several runs, as seen from outside (process start to the
// front end's first-frame line) and as the game measures it, and the runs' peak memory.
// Target: under 150 ms median. Usage: startup [path/to/upend] [runs]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double outsideMs = -1;  // spawn to the first-frame line
    double insideMs = -1;   // the game's own figure in that line
    long peakKb = 0;
};

std::string DefaultBinary() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "upend").string();
}

Sample RunOnce(const std::string& binary, const std::string& shot) {
    Sample sample;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return sample;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> args = {
        binary,     "--scene",      "Juego",      "--store",
        ":memory:", "--date",       "2026-03-01", "--screenshot-frames",
        "1",        "--screenshot", shot};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t pid = 0;
    const auto start = Clock::now();
    const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        std::fprintf(stderr, "cannot start %s\n", binary.c_str());
        return sample;
    }
    std::string buffer;
    char chunk[512];
    ssize_t n;
    while ((n = read(pipeFds[0], chunk, sizeof chunk)) > 0) {
        buffer.append(chunk, static_cast<size_t>(n));
        const size_t at = buffer.find("first frame after ");
        if (sample.outsideMs < 0 && at != std::string::npos &&
            buffer.find('\n', at) != std::string::npos) {
            sample.outsideMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            sample.insideMs = std::atof(buffer.c_str() + at + 18);
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    sample.peakKb = usage.ru_maxrss;
    return sample;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string binary = DefaultBinary();
    int runs = 15;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos)
            runs = std::max(1, std::atoi(arg.c_str()));
        else
            binary = arg;
    }
    const std::string shot = (std::filesystem::temp_directory_path() /
                              ("upend-startup-" + std::to_string(getpid()) + ".png"))
                                 .string();
    std::vector<double> outside, inside, peak;
    RunOnce(binary, shot);  // warms the file cache
    for (int i = 0; i < runs; ++i) {
        const Sample s = RunOnce(binary, shot);
        if (s.outsideMs < 0) {
            std::fprintf(stderr, "run %d: no first-frame line from %s\n", i, binary.c_str());
            return 1;
        }
        outside.push_back(s.outsideMs);
        inside.push_back(s.insideMs);
        peak.push_back(static_cast<double>(s.peakKb) / 1024.0);
    }
    std::filesystem::remove(shot);
    std::printf("start-up to the first frame of Juego, %d runs (target: under 150 ms)\n", runs);
    std::printf("  process start to first frame: median %.1f ms (min %.1f, max %.1f)\n",
                Median(outside), *std::min_element(outside.begin(), outside.end()),
                *std::max_element(outside.begin(), outside.end()));
    std::printf("  as the game measures it:      median %.1f ms\n", Median(inside));
    std::printf("  peak memory of these runs:    median %.1f MB\n", Median(peak));
    return 0;
}
