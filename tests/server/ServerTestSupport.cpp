/*
 * Runs the outside world for the server tests: scratch directories, child processes, one Redis
 * server for the whole test process, form requests and a throwaway certificate. ChildProcess is
 * the base for anything executed: it forks, pipes the child's stdout to ReadLine, and kills and
 * reaps the child when destroyed. RedisServer::Shared builds on it together with FreePort, and
 * waits for a PING reply before handing the server out. Upload and Download encode their fields
 * with Form, and ParseReply turns a downloaded table back into a map.
 */
#include "ServerTestSupport.h"

#include <fcntl.h>
#include <grp.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace upend::leaderboard::testing {

// mkdtemp overwrites the X's in place, so the pattern must be a writable array, and path_ is taken
// only afterwards, when it holds the real name.
TempDir::TempDir() {
    char pattern[] = "/tmp/upend-leaderboard-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

// The error_code overload reports failure without throwing, which a destructor must not do.
TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Binding to port 0 makes the kernel pick an unused port, and getsockname reads back which one.
// The socket is closed again before returning, so the number is not reserved for the caller.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options) {
    int pipe_fds[2];
    // Close-on-exec keeps both pipe ends out of executed programs. The dup2 copies below do not
    // inherit the flag, so the child keeps just its stdout, and a stderr sent the same way.
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return;
    std::vector<char*> args;
    // Built before the fork because allocating memory is not async-signal-safe. The pointers
    // borrow from argv, which outlives the exec.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls until exec. The child dies with the test process.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(pipe_fds[1], STDOUT_FILENO);
        if (options.stderr_to_stdout) ::dup2(pipe_fds[1], STDERR_FILENO);
        // Comes after stderr_to_stdout, so silence wins when both options are set.
        if (options.quiet_stderr) {
            const int null_fd = ::open("/dev/null", O_WRONLY);
            ::dup2(null_fd, STDERR_FILENO);
        }
        if (options.max_file_bytes > 0) {
            // A write past the limit then fails with EFBIG instead of killing the child.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(options.max_file_bytes),
                               static_cast<rlim_t>(options.max_file_bytes)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The order matters: groups go first, then the group id, and the user id last, because a
        // process that has given up root may no longer change its groups. Setting real, effective
        // and saved ids together leaves none to switch back to. When the tests do not run as root,
        // the step is skipped.
        if (options.unprivileged && ::geteuid() == 0) {
            const gid_t nobody_group = 65534;
            ::setgroups(0, nullptr);
            if (::setresgid(nobody_group, nobody_group, nobody_group) != 0 ||
                ::setresuid(65534, 65534, 65534) != 0) {
                ::_exit(126);
            }
        }
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    // The parent's copy of the write end is closed by now; while it stayed open, ReadLine would
    // never see end of file after the child exits.
    stdout_fd_ = pipe_fds[0];
}

// Kill has to come before Wait, which would otherwise block for as long as the child chose to run.
ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !reaped_) {
        Kill(SIGKILL);
        Wait();
    }
    if (stdout_fd_ >= 0) ::close(stdout_fd_);
}

// Returns the next line without its newline, or nullopt on timeout, end of file or a read error.
// One read may bring several lines; what follows the first newline stays in buffered_ for later
// calls, as does an unfinished line.
std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Looked for before the deadline is checked, so a line already buffered is returned even
        // when no time is left.
        if (const size_t end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd entry{stdout_fd_, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        char chunk[512];
        const ssize_t n = ::read(stdout_fd_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffered_.append(chunk, static_cast<size_t>(n));
    }
}

// The guard matters: kill with pid 0 or -1 addresses whole groups of processes, and after reaping
// the number may belong to another process.
void ChildProcess::Kill(int signal) {
    if (pid_ > 0 && !reaped_) ::kill(pid_, signal);
}

// Returns the raw waitpid status, not the exit code: exit(0) gives 0, exit(1) gives 256 and death
// by SIGKILL gives 9. Once the child is reaped, further calls return 0.
int ChildProcess::Wait() {
    int status = 0;
    if (pid_ > 0 && !reaped_) {
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
    }
    return status;
}

namespace {

bool AnswersPing(int port) {
    timeval timeout{1, 0};
    redisContext* context = redisConnectWithTimeout("127.0.0.1", port, timeout);
    bool ok = false;
    if (context && !context->err) {
        auto* reply = static_cast<redisReply*>(redisCommand(context, "PING"));
        // PONG arrives as a status reply. A server that is up but still refusing commands answers
        // with an error reply, which counts as not ready.
        ok = reply && reply->type == REDIS_REPLY_STATUS;
        freeReplyObject(reply);
    }
    redisFree(context);
    return ok;
}

}  // namespace

// The first call starts the server and later calls get the same one. A failure is remembered too,
// so the remaining tests do not each wait 10 s again. The static keeps ownership of the returned
// pointer; on failure it is null and error, if given, holds the reason.
RedisServer* RedisServer::Shared(std::string* error) {
    static std::unique_ptr<RedisServer> shared;
    static std::string failure;
    if (!shared && failure.empty()) {
        const char* binary = "/usr/bin/redis-server";
        if (::access(binary, X_OK) != 0) {
            failure =
                "redis-server not found at /usr/bin/redis-server: install the "
                "redis-server package to run the Redis cases";
        } else {
            const int port = FreePort();
            auto process = std::make_unique<ChildProcess>(
                std::vector<std::string>{binary, "--port", std::to_string(port), "--bind",
                                         "127.0.0.1", "--save", "", "--appendonly", "no"},
                true);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            bool up = false;
            // Connections are refused until Redis listens, so a failed ping just means another try
            // 20 ms later.
            while (process->started() && std::chrono::steady_clock::now() < deadline) {
                if ((up = AnswersPing(port))) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (up) {
                shared.reset(new RedisServer(std::move(process), port));
            } else {
                // process still owns the child here, so leaving this block kills and reaps it.
                failure = "redis-server on port " + std::to_string(port) +
                          " did not answer PING within 10 s";
            }
        }
    }
    if (!shared && error) *error = failure;
    return shared.get();
}

// Empties every database of the shared server, so data of one test does not reach the next. True
// only if Redis confirmed it.
bool RedisServer::Flush() {
    timeval timeout{2, 0};
    redisContext* context = redisConnectWithTimeout("127.0.0.1", port_, timeout);
    bool ok = false;
    if (context && !context->err) {
        auto* reply = static_cast<redisReply*>(redisCommand(context, "FLUSHALL"));
        ok = reply && reply->type == REDIS_REPLY_STATUS;
        freeReplyObject(reply);
    }
    redisFree(context);
    return ok;
}

// Port 0 lets the system choose, so servers can run side by side, and an upload rate of 0 means no
// limit, which tests sending hundreds of uploads from one address need.
ServerConfig TestConfig() {
    ServerConfig config;
    config.port = 0;
    config.upload_rate = 0;
    config.threads = 4;
    config.access_log = nullptr;
    return config;
}

std::string Form(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        // Both halves are escaped, so a separator inside a value stays data: {"a", "1&2"} becomes
        // a=1%262.
        body += httplib::detail::encode_query_param(name) + "=" +
                httplib::detail::encode_query_param(value);
    }
    return body;
}

// The score is text so that tests can send what is no valid number, such as "12abc".
httplib::Result Upload(httplib::Client& client, const std::string& name, const std::string& score,
                       const std::string& table) {
    return client.Post(LeaderboardServer::kUploadPath,
                       Form({{"tablaPost", table},
                             {"usernamePost", name},
                             {"scorePost", score},
                             {"extraPost", ""}}),
                       "application/x-www-form-urlencoded");
}

httplib::Result Download(httplib::Client& client, const std::string& count,
                         const std::string& table) {
    return client.Post(LeaderboardServer::kDownloadPath,
                       Form({{"tablaPost", table}, {"cantPost", count}}),
                       "application/x-www-form-urlencoded");
}

// "AAA:30|:5" becomes {"AAA": 30, "": 5}. The map sorts by name, so tests of the table's order
// must compare the body itself.
std::map<std::string, int> ParseReply(const std::string& body) {
    std::map<std::string, int> entries;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('|', start);
        if (end == std::string::npos) end = body.size();
        const std::string entry = body.substr(start, end - start);
        const size_t colon = entry.find(':');
        if (colon != std::string::npos) {
            entries[entry.substr(0, colon)] = std::stoi(entry.substr(colon + 1));
        }
        // After the last entry this is one past the body's size, which ends the loop.
        start = end + 1;
    }
    return entries;
}

void WriteSelfSignedCertificate(const std::string& cert_file, const std::string& key_file) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starts an hour in the past, so a small clock difference does not make the certificate not
    // yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject and the key signs its own certificate, so a client can verify it by
    // trusting this same file.
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // Clients check an IP address against the subject alternative names, so the common name alone
    // would not be enough.
    X509_EXTENSION* san =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    // The signature covers all the fields above, so they must be complete before this call.
    X509_sign(cert, key, EVP_sha256());

    FILE* out = std::fopen(cert_file.c_str(), "w");
    PEM_write_X509(out, cert);
    std::fclose(out);
    out = std::fopen(key_file.c_str(), "w");
    // No cipher is given, so the key is written unencrypted and can be loaded without a
    // passphrase.
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(cert);
    EVP_PKEY_free(key);
}

}  // namespace upend::leaderboard::testing
