// Helpers for the leaderboard service tests: temporary directories, free ports, child
// processes (redis-server, the service binary), a shared Redis for the whole test run, and
// small HTTP helpers speaking the game's two form POSTs.
#pragma once

#include <httplib.h>
#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LeaderboardServer.h"
#include "ScoreStore.h"
#include "ServerConfig.h"

namespace upend::leaderboard::testing {

// A directory under /tmp, removed with everything in it when destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A port nobody listened on a moment ago.
int FreePort();

// How a child process is started, beyond its arguments.
struct ChildOptions {
    bool quiet_stderr = false;      // stderr to /dev/null
    bool stderr_to_stdout = false;  // stderr on the stdout pipe, for ReadLine
    long max_file_bytes = 0;        // RLIMIT_FSIZE when set: writes past it fail, as on a full disk
    bool unprivileged = false;      // when run as root, the child runs as nobody (65534)
};

// A child process with its stdout on a pipe; killed (SIGKILL) and reaped when destroyed.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv, bool quiet_stderr = false)
        : ChildProcess(argv, ChildOptions{quiet_stderr}) {}
    ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The next line the child prints, or nothing if none comes within timeout.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    void Kill(int signal);
    // Waits for the child to end; its exit status as waitpid reports it.
    int Wait();

private:
    pid_t pid_ = -1;
    int stdout_fd_ = -1;
    std::string buffered_;
    bool reaped_ = false;
};

// One redis-server for the whole test run, on a free port; started on first use.
class RedisServer {
public:
    // The shared server, or null with *error set when redis-server cannot be run.
    static RedisServer* Shared(std::string* error);
    int port() const { return port_; }
    // Empties every database, so each test starts from nothing.
    bool Flush();

private:
    RedisServer(std::unique_ptr<ChildProcess> process, int port)
        : process_(std::move(process)), port_(port) {}
    std::unique_ptr<ChildProcess> process_;
    int port_;
};

// A config for tests: any free port, no rate limit, no access log, a few threads.
ServerConfig TestConfig();

// The game's two requests; the reply or nothing if the exchange failed.
httplib::Result Upload(httplib::Client& client, const std::string& name, const std::string& score,
                       const std::string& table = "HS_Volterin");
httplib::Result Download(httplib::Client& client, const std::string& count,
                         const std::string& table = "HS_Volterin");
// A form body with the fields in the order given, %-encoded.
std::string Form(const std::vector<std::pair<std::string, std::string>>& fields);

// Parses a download reply into name -> score.
std::map<std::string, int> ParseReply(const std::string& body);

// Writes a self-signed certificate for 127.0.0.1 and its key as PEM files.
void WriteSelfSignedCertificate(const std::string& cert_file, const std::string& key_file);

}  // namespace upend::leaderboard::testing
