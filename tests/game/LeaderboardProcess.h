// Test helper: the real leaderboard service (upend-leaderboard, built with the tests) as a child
// process on loopback with its own SQLite file. Starts it and waits, bounded, for the line that
// names its port; stops it with SIGTERM (SIGKILL if it lingers) when destroyed or on Stop().
// Owns the child, its stdout pipe and its files in the test's temporary directory.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LeaderboardProcess {
public:
    static std::string ExecutablePath() { return UPEND_BINARY_DIR "/server/upend-leaderboard"; }

    LeaderboardProcess() {
        static std::atomic<int> counter{0};
        const std::string stem =
            std::filesystem::path(::testing::TempDir()) /
            ("upend-leaderboard-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        dbPath_ = stem + ".db";
        logPath_ = stem + ".log";
        Launch();
    }

    ~LeaderboardProcess() {
        Stop();
        if (readFd_ >= 0) close(readFd_);
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(dbPath_ + suffix, ignored);
        std::filesystem::remove(logPath_, ignored);
    }

    LeaderboardProcess(const LeaderboardProcess&) = delete;
    LeaderboardProcess& operator=(const LeaderboardProcess&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Why it did not start, with what the service wrote on stderr.
    std::string failure() const {
        std::ifstream log(logPath_);
        std::stringstream text;
        text << log.rdbuf();
        return failure_ + "\n--- service stderr ---\n" + text.str();
    }

    // Ends the service: SIGTERM, then SIGKILL after 5 s. Idempotent.
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 500; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    void Launch() {
        const std::string exe = ExecutablePath();
        if (access(exe.c_str(), X_OK) != 0) {
            failure_ = exe + " is not built";
            return;
        }
        int pipeFds[2];
        // Close-on-exec: only the copy made on the child's stdout outlives the exec.
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            failure_ = "pipe failed";
            return;
        }
        const int logFd = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // Everything the child needs is prepared before fork: after it, only exec-safe calls.
        std::vector<std::string> args = {exe,      "--db",      dbPath_,     "--port", "0",
                                         "--host", "127.0.0.1", "--threads", "4"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeFds[1], STDOUT_FILENO);
            if (logFd >= 0) dup2(logFd, STDERR_FILENO);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        close(pipeFds[1]);
        if (logFd >= 0) close(logFd);
        readFd_ = pipeFds[0];
        if (pid_ < 0) {
            failure_ = "fork failed";
            return;
        }
        ReadPort();
    }

    // Reads stdout for "upend-leaderboard listening on HOST:PORT", for at most 10 s.
    void ReadPort() {
        const std::string prefix = "upend-leaderboard listening on ";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string out;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{readFd_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = read(readFd_, buffer, sizeof buffer);
            if (n <= 0) break;  // the child closed stdout: it ended
            out.append(buffer, static_cast<size_t>(n));
            const size_t at = out.find(prefix);
            const size_t eol = at == std::string::npos ? at : out.find('\n', at);
            if (eol == std::string::npos) continue;
            const std::string address = out.substr(at + prefix.size(), eol - at - prefix.size());
            const size_t colon = address.rfind(':');
            if (colon != std::string::npos) port_ = std::atoi(address.c_str() + colon + 1);
            if (port_ <= 0) failure_ = "unreadable port line: " + address;
            return;
        }
        failure_ = "no port line from the service; stdout was: " + out;
    }

    std::string dbPath_;
    std::string logPath_;
    std::string failure_;
    pid_t pid_ = -1;
    int readFd_ = -1;
    int port_ = 0;
};

}  // namespace testing_support
