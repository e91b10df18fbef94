// upend-leaderboard: the leaderboard HTTP service of Upend. Parses the command line, opens the
// store (SQLite file or shared Redis), serves until SIGINT or SIGTERM.
#include <pthread.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include "LeaderboardServer.h"
#include "OperatorFlags.h"
#include "StoreFlags.h"

namespace lb = upend::leaderboard;

namespace {

// What the command line fills in. The timeouts are kept as seconds in doubles, so that fractions
// such as 0.5 can be given; main converts them into config.limits after parsing.
struct Flags {
    lb::ServerConfig config;
    lb::StoreFlags store;
    lb::OperatorFlags operations;
    double read_timeout = 5, write_timeout = 5, keep_alive_timeout = 5, request_timeout = 10;
};

// Cuts off what is below a millisecond: 2.5 becomes 2500 ms and 0.0125 becomes 12 ms.
std::chrono::milliseconds Millis(double seconds) {
    return std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
}

std::unique_ptr<lb::ScoreStore> OpenStore(const Flags& flags) {
    // Every serving thread and every waiting upload may hold a store connection at once.
    return flags.store.Open(flags.config.threads + flags.config.upload_threads);
}

// Every open connection is a descriptor: take all the system allows this process.
void RaiseDescriptorLimit() {
    rlimit limit{};
    // The soft limit can be raised up to the hard one without extra rights; when they are already
    // equal there is nothing to do.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    // A failure is only logged, and the service goes on with the limit it had.
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        std::fprintf(stderr, "upend-leaderboard: cannot raise the descriptor limit: %s\n",
                     std::strerror(errno));
    }
}

}  // namespace

// The order matters: options are parsed first, an admin command ends the run before anything is
// served, and signals are blocked before the server starts.
int main(int argc, char** argv) {
    Flags flags;
    lb::ServerConfig& config = flags.config;
    CLI::App app{"upend-leaderboard: the Upend leaderboard service"};
    // capture_default_str copies the field's present value into the help text, so defaults have to
    // be in place before this call.
    app.add_option("--host", config.host, "Address to listen on")->capture_default_str();
    app.add_option("--port", config.port, "Port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    // The same store flags serve both the service and the admin commands, which get them through
    // operations below.
    flags.store.AddTo(app);
    // --max-score, --admin-from and the admin commands (OperatorFlags).
    flags.operations.AddTo(app, config.operations, flags.store);
    app.add_option("--tables", config.tables, "Tables clients may use, comma separated")
        ->delimiter(',')
        ->capture_default_str();
    app.add_option("--upload-rate", config.upload_rate,
                   "Uploads per second per client address; 0 turns the limit off")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--upload-burst", config.upload_burst, "Uploads one address may send at once")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--threads", config.threads, "Request threads")
        ->check(CLI::Range(1, 4096))
        ->capture_default_str();
    app.add_option("--upload-threads", config.upload_threads,
                   "Redis uploads waiting for their round trip at once (each on a thread)")
        ->check(CLI::Range(1, 4096))
        ->capture_default_str();
    auto* cert = app.add_option("--cert", config.cert_file, "TLS certificate chain (PEM)")
                     ->check(CLI::ExistingFile);
    auto* key =
        app.add_option("--key", config.key_file, "TLS private key (PEM)")->check(CLI::ExistingFile);
    app.add_option("--web", config.web_dir,
                   "Also serve the built web game from this folder (scripts/web.sh builds it)")
        ->check(CLI::ExistingDirectory);
    // Each needs the other, so TLS is either fully configured or off; the startup line below tests
    // cert_file alone for that reason.
    cert->needs(key);
    key->needs(cert);
    app.add_option("--read-timeout", flags.read_timeout, "Seconds to wait for request bytes")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--write-timeout", flags.write_timeout, "Seconds to wait for the client to read")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--keep-alive-timeout", flags.keep_alive_timeout,
                   "Seconds an idle connection stays open")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--max-connections-per-address", config.limits.max_connections_per_address,
                   "Connections one client address (IPv6: one /64) may hold open")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--max-connections", config.limits.max_connections,
                   "Connections open at once; 0: just below the descriptor limit")
        ->capture_default_str();
    app.add_option("--request-timeout", flags.request_timeout,
                   "Seconds one whole request may take to arrive")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    // The macro returns from main by itself on a parse error or after printing the help, so the
    // code below sees only checked values.
    CLI11_PARSE(app, argc, argv);
    // A value means an admin command ran, and it becomes the exit status; without one the program
    // goes on to serve.
    if (const auto status = flags.operations.RunAdmin(flags.store)) return *status;

    // The limits must be filled in before config is handed to the server below.
    config.limits.read_timeout = Millis(flags.read_timeout);
    config.limits.write_timeout = Millis(flags.write_timeout);
    config.limits.keep_alive_timeout = Millis(flags.keep_alive_timeout);
    config.limits.request_timeout = Millis(flags.request_timeout);
    config.access_log = stderr;

    // SIGINT and SIGTERM are taken by sigwait below; every thread started from here on
    // inherits the blocked mask, so none of them is interrupted by these signals.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // Blocking must come before the server starts. A stop signal that arrives during startup then
    // stays pending until sigwait takes it, instead of killing the process halfway.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    RaiseDescriptorLimit();
    try {
        // Runs inside the try block, so an exception from it is reported like one from the store
        // or the server, with exit status 1.
        flags.operations.Finish(config.operations);
        auto store = OpenStore(flags);
        // The description is taken now because the store is moved into the server on the next
        // line.
        const std::string storage = store->Describe();
        lb::LeaderboardServer server(config, std::move(store));
        const int port = server.Start();
        std::fprintf(stderr, "upend-leaderboard: %s, tables %zu, %zu threads%s\n", storage.c_str(),
                     config.tables.size(), config.threads, config.cert_file.empty() ? "" : ", TLS");
        // Prints the port Start returned rather than the configured one, which may be 0. This line
        // goes to stdout while the notices go to stderr, and the flush makes it visible at once
        // when stdout is a pipe or a file.
        std::printf("upend-leaderboard listening on %s:%d\n", config.host.c_str(), port);
        std::fflush(stdout);

        int received = 0;
        // The main thread sleeps here for the whole life of the service.
        sigwait(&stop_signals, &received);
        std::fprintf(stderr, "upend-leaderboard: stopping on signal %d\n", received);
        server.Stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "upend-leaderboard: %s\n", error.what());
        return 1;
    }
    return 0;
}
