// server_load: load generator for the leaderboard service. Starts the service in-process on
// loopback over each store (SQLite in a temporary file; Redis on a redis-server started here),
// fills the table with 10,000 names, then runs keep-alive connections of downloads of 100
// entries, of uploads to names of the table and of uploads of new names, each for a bounded
// time, and prints requests per second and latency percentiles per store and kind.
//
//   server_load [--seconds S] [--connections N] [--threads T] [--store sqlite|redis|both]
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "LeaderboardServer.h"
#include "RedisScoreStore.h"
#include "SqliteScoreStore.h"

namespace lb = upend::leaderboard;
using Clock = std::chrono::steady_clock;

namespace {

// Fill posts player0 to player9999, and the upload run draws its names below this same bound, so
// those uploads go to names already sent.
constexpr int kNames = 10000;
constexpr const char* kForm = "application/x-www-form-urlencoded";

struct Options {
    double seconds = 5;
    int connections = 64;
    // hardware_concurrency may return 0 when the count is unknown; the max keeps at least one
    // thread. The same figure later sizes the server's pool and each store.
    size_t threads = std::max(1u, std::thread::hardware_concurrency());
    std::string store = "both";
};

// Each connection fills a Result of its own and Run sums them. The length of micros is requests
// minus failures, so failed requests count in the rate but not in the percentiles.
struct Result {
    long requests = 0;
    long failures = 0;
    double seconds = 0;
    std::vector<int32_t> micros;  // one per successful request
};

// Binds to port 0, which makes the kernel pick an unused port, and reads the choice back with
// getsockname. The socket is closed before returning so that redis-server can bind the port
// itself.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A redis-server child for the Redis run; killed when destroyed.
class RedisChild {
public:
    RedisChild() : port_(FreePort()) {
        // Built before the fork, so the child has its argument ready and allocates nothing before
        // exec.
        const std::string port = std::to_string(port_);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int null_fd = ::open("/dev/null", O_WRONLY);
            ::dup2(null_fd, STDOUT_FILENO);
            ::dup2(null_fd, STDERR_FILENO);
            ::execl("/usr/bin/redis-server", "redis-server", "--port", port.c_str(), "--bind",
                    "127.0.0.1", "--save", "", "--appendonly", "no", nullptr);
            ::_exit(127);
        }
    }
    ~RedisChild() {
        // A failed fork leaves -1 here, and kill with -1 would signal every process this user may
        // signal. The waitpid after the kill reaps the child, so no zombie stays behind.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // A store on this server, once it answers (within 10 s), else null.
    std::unique_ptr<lb::ScoreStore> Connect(size_t connections) const {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            try {
                return std::make_unique<lb::RedisScoreStore>("127.0.0.1", port_, connections);
            } catch (const lb::StoreError&) {
                // The child needs a moment before it listens, so a refused connection is expected
                // at first and is tried again every 20 ms. Exceptions other than StoreError leave
                // the loop.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        return nullptr;
    }

private:
    int port_;
    pid_t pid_ = -1;
};

// Only digits are inserted, so the form needs no escaping. Name 42 with score 7 gives
// usernamePost=player42&scorePost=7.
std::string UploadForm(int name, int score) {
    return "tablaPost=HS_Volterin&usernamePost=player" + std::to_string(name) +
           "&scorePost=" + std::to_string(score) + "&extraPost=";
}

void Fill(int port) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([port, t] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            // Each thread takes every sixteenth name: thread 3 posts 3, 19, 35 and so on, so each
            // name is sent once without shared state. Scores repeat after 5000 names: names 7 and
            // 5007 both get 7.
            for (int name = t; name < kNames; name += 16) {
                client.Post(lb::LeaderboardServer::kUploadPath, UploadForm(name, name % 5000),
                            kForm);
            }
        });
    }
    for (auto& thread : threads) thread.join();
}

// Runs `connections` keep-alive clients sending what make_body returns, for `seconds`.
template <typename MakeBody>
Result Run(int port, const char* path, const Options& options, MakeBody make_body) {
    std::atomic<bool> go{false}, stop{false};
    // Sized before the threads start and never resized, so each thread can keep a reference to its
    // own slot and write it without a lock. The totals are read only after the joins.
    std::vector<Result> parts(options.connections);
    std::vector<std::thread> threads;
    for (int c = 0; c < options.connections; ++c) {
        threads.emplace_back([&, c] {
            pthread_setname_np(pthread_self(), "bench-client");
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            // A fixed seed per connection gives each its own sequence, repeated from run to run:
            // connection 0 starts from 1, connection 1 from 7920.
            std::mt19937 random(static_cast<unsigned>(c) * 7919u + 1u);
            Result& part = parts[c];
            part.micros.reserve(1 << 16);
            while (!go) std::this_thread::yield();
            while (!stop) {
                // The body is made before the clock starts, so its cost stays out of the latency.
                // All threads call the one make_body at once, so anything it shares must be
                // atomic, as the counter for new names is.
                const std::string body = make_body(random);
                const auto start = Clock::now();
                // Each client waits for its reply before sending again, so at most
                // options.connections requests are under way at a time.
                auto reply = client.Post(path, body, kForm);
                const auto took = Clock::now() - start;
                ++part.requests;
                // A transport error gives an empty reply, which must be tested before its status
                // is read.
                if (!reply || reply->status != 200) {
                    ++part.failures;
                    continue;
                }
                part.micros.push_back(static_cast<int32_t>(
                    std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
            }
        });
    }
    const auto start = Clock::now();
    go = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds));
    stop = true;
    for (auto& thread : threads) thread.join();
    Result total;
    // Taken after the joins, because requests under way when stop was set still finish and are
    // counted; dividing by options.seconds alone would overstate the rate.
    total.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (Result& part : parts) {
        total.requests += part.requests;
        total.failures += part.failures;
        total.micros.insert(total.micros.end(), part.micros.begin(), part.micros.end());
    }
    return total;
}

// Returns milliseconds. With 200 samples and 0.5 the index is 100; the min keeps a fraction of 1
// inside the vector. nth_element places just that one element and reorders the rest, which does
// not disturb later calls on the same vector.
double Percentile(std::vector<int32_t>& micros, double fraction) {
    if (micros.empty()) return 0;
    const size_t at = std::min(micros.size() - 1, static_cast<size_t>(fraction * micros.size()));
    std::nth_element(micros.begin(), micros.begin() + static_cast<long>(at), micros.end());
    return micros[at] / 1000.0;
}

void Print(const char* store, const char* kind, Result& result) {
    const double p50 = Percentile(result.micros, 0.50);
    const double p99 = Percentile(result.micros, 0.99);
    const double p999 = Percentile(result.micros, 0.999);
    std::printf(
        "%-7s %-9s %9ld req %10.0f req/s   p50 %6.3f ms   p99 %6.3f ms   p99.9 %6.3f ms"
        "   failed %ld\n",
        store, kind, result.requests, result.requests / result.seconds, p50, p99, p999,
        result.failures);
    std::fflush(stdout);
}

void Bench(const char* name, std::unique_ptr<lb::ScoreStore> store, const Options& options,
           std::FILE* log) {
    lb::ServerConfig config;
    config.port = 0;
    config.threads = options.threads;
    config.upload_rate = 0;   // every connection comes from 127.0.0.1
    config.access_log = log;  // formatted and written, to /dev/null
    lb::LeaderboardServer server(config, std::move(store));
    const int port = server.Start();
    Fill(port);

    Result downloads = Run(port, lb::LeaderboardServer::kDownloadPath, options,
                           [](std::mt19937&) { return "tablaPost=HS_Volterin&cantPost=100"; });
    Print(name, "download", downloads);
    // Random names of the table with random scores: some improve a best (and change the
    // reply), most do not.
    Result uploads = Run(port, lb::LeaderboardServer::kUploadPath, options, [](std::mt19937& r) {
        return UploadForm(static_cast<int>(r() % kNames), static_cast<int>(r() % 1000000));
    });
    Print(name, "upload", uploads);
    // Every upload a name the table has not seen: the real case (every player is new once),
    // and the dear one: the table grows, and every upload changes pages of its own.
    std::atomic<long> fresh{0};
    // The runs go from reading to growing: downloads and uploads to known names come first, so
    // both are measured before this run enlarges the table.
    Result new_names = Run(port, lb::LeaderboardServer::kUploadPath, options, [&](std::mt19937& r) {
        // The shared atomic counter gives each upload a different number across all connections,
        // and the "new" prefix keeps these names apart from Fill's "player" names.
        return "tablaPost=HS_Volterin&usernamePost=new" + std::to_string(fresh++) +
               "&scorePost=" + std::to_string(r() % 1000000) + "&extraPost=";
    });
    Print(name, "new-name", new_names);
    server.Stop();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--seconds")
            options.seconds = std::stod(value);
        else if (flag == "--connections")
            options.connections = std::stoi(value);
        else if (flag == "--threads")
            options.threads = std::stoul(value);
        else if (flag == "--store")
            options.store = value;
        else {
            std::fprintf(stderr, "unknown flag %s\n", flag.c_str());
            return 2;
        }
    }
    std::printf("cores %u, server threads %zu, connections %d, %.1f s per run, %d names\n",
                std::thread::hardware_concurrency(), options.threads, options.connections,
                options.seconds, kNames);
    std::FILE* log = std::fopen("/dev/null", "w");

    if (options.store == "sqlite" || options.store == "both") {
        // mkdtemp replaces the X's in place, so this must be a writable array, not a pointer to a
        // literal.
        char pattern[] = "/tmp/upend-server-load-XXXXXX";
        const std::string dir = mkdtemp(pattern);
        Bench("sqlite", std::make_unique<lb::SqliteScoreStore>(dir + "/bench.db", options.threads),
              options, log);
        // Bench took ownership of the store and has destroyed it by now, so the database is no
        // longer in use when its directory goes.
        std::filesystem::remove_all(dir);
    }
    if (options.store == "redis" || options.store == "both") {
        // A failed exec shows only in the child, so without this check a missing program would
        // cost the full ten seconds of Connect.
        if (::access("/usr/bin/redis-server", X_OK) != 0) {
            std::printf("redis   skipped: /usr/bin/redis-server not installed\n");
        } else {
            // Declared before the store, so the child is killed only after the store connected to
            // it is gone.
            RedisChild redis;
            auto store = redis.Connect(options.threads);
            if (!store) {
                std::printf("redis   skipped: redis-server did not answer\n");
            } else {
                Bench("redis", std::move(store), options, log);
            }
        }
    }
    // Both runs share this log, so it closes only after the last server has stopped.
    std::fclose(log);
    return 0;
}
