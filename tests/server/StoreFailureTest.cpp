// The service when its storage fails: a Redis that closed the pooled connections, a Redis that
// is down, a disk that is full, a store it cannot write. An upload is answered 200 only when
// it is stored, 503 when it cannot be, and nothing answered 200 is lost.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "Backends.h"

namespace upend::leaderboard::testing {
namespace {

using namespace std::chrono_literals;

const std::string kBinary = std::string(UPEND_BINARY_DIR) + "/server/upend-leaderboard";

// One command on a fresh connection to the Redis at port; true when it answered without error.
bool RedisCommand(int port, const std::vector<std::string>& args) {
    redisContext* context = redisConnectWithTimeout("127.0.0.1", port, timeval{2, 0});
    if (!context || context->err) {
        redisFree(context);
        return false;
    }
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
        lengths.push_back(arg.size());
    }
    auto* reply = static_cast<redisReply*>(
        redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
    const bool ok = reply && reply->type != REDIS_REPLY_ERROR;
    freeReplyObject(reply);
    redisFree(context);
    return ok;
}

// A redis-server of the test's own, persisting every write to dir, so it can be killed and
// started again on the same port with its data.
class OwnRedis {
public:
    explicit OwnRedis(std::string dir) : dir_(std::move(dir)), port_(FreePort()) {}
    bool Start() {
        process_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"/usr/bin/redis-server", "--port", std::to_string(port_),
                                     "--bind", "127.0.0.1", "--dir", dir_, "--save", "",
                                     "--appendonly", "yes", "--appendfsync", "always"},
            true);
        for (int i = 0; i < 500; ++i) {
            if (RedisCommand(port_, {"PING"})) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    void Kill() { process_.reset(); }
    int port() const { return port_; }

private:
    std::string dir_;
    int port_;
    std::unique_ptr<ChildProcess> process_;
};

using RedisFailureTest = BackendTest<RedisBackend>;

// Regression: connections Redis had closed stayed in the pool, and each failed one request
// with 503 before it was replaced: 15 of 30 downloads after an idle time-out, 1 to 4 503s per
// instance after a restart, each refused upload a lost score.
TEST_F(RedisFailureTest, ConnectionsRedisClosedAreReplacedWithoutA503) {
    LeaderboardServer& server = Serve();
    // Fill the pool: every request thread holds a connection at once.
    std::vector<std::thread> fill;
    for (int t = 0; t < 4; ++t) {
        fill.emplace_back([&, t] {
            auto client = ClientFor(server);
            for (int i = 0; i < 50; ++i) Upload(client, "fill" + std::to_string(t), "1");
        });
    }
    for (auto& thread : fill) thread.join();

    for (int round = 0; round < 2; ++round) {
        // Redis drops every client but this one, as after a restart or an idle time-out.
        ASSERT_TRUE(RedisCommand(backend_.redis->port(),
                                 {"CLIENT", "KILL", "TYPE", "normal", "SKIPME", "yes"}));
        auto client = ClientFor(server);
        for (int i = 0; i < 15; ++i) {
            auto upload = Upload(client, "after" + std::to_string(round), std::to_string(i));
            ASSERT_TRUE(upload);
            EXPECT_EQ(upload->status, 200) << "upload " << i << ": " << upload->body;
            auto download = Download(client, "10");
            ASSERT_TRUE(download);
            EXPECT_EQ(download->status, 200) << "download " << i << ": " << download->body;
        }
    }
    auto client = ClientFor(server);
    const auto table = ParseReply(Download(client, "10")->body);
    EXPECT_EQ(table.at("after0"), 14);
    EXPECT_EQ(table.at("after1"), 14);
}

TEST(StoreFailureTest, ARedisThatIsDownGets503AndNothingAnsweredIsLost) {
    TempDir dir;
    OwnRedis redis(dir.path());
    ASSERT_TRUE(redis.Start()) << "redis-server did not start";
    LeaderboardServer server(TestConfig(),
                             std::make_unique<RedisScoreStore>("127.0.0.1", redis.port(), 4));
    server.Start();
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(10s);
    ASSERT_EQ(Upload(client, "Kept", "42")->status, 200);

    redis.Kill();
    for (int i = 0; i < 5; ++i) {
        auto upload = Upload(client, "Refused", "99");
        ASSERT_TRUE(upload);
        EXPECT_EQ(upload->status, 503);
        EXPECT_EQ(upload->body, "storage unavailable, try again later");
        auto download = Download(client, "10");
        ASSERT_TRUE(download);
        EXPECT_EQ(download->status, 503);
    }

    ASSERT_TRUE(redis.Start()) << "redis-server did not start again";
    auto upload = Upload(client, "Later", "7");  // the first request after the restart
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->status, 200) << upload->body;
    auto download = Download(client, "10");
    ASSERT_TRUE(download);
    EXPECT_EQ(download->body, "Kept:42|Later:7");
}

// The output of a run of the real executable: its exit status, and what it printed on stdout
// and stderr until it exited (or was stopped after printing that it listens).
struct ServiceRun {
    int status = -1;
    std::string output;
    bool listened = false;
};

ServiceRun RunService(const std::string& binary, const std::vector<std::string>& args,
                      ChildOptions options) {
    options.stderr_to_stdout = true;
    std::vector<std::string> argv{binary, "--port", "0", "--threads", "2"};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess child(argv, options);
    ServiceRun run;
    while (auto line = child.ReadLine(10s)) {
        run.output += *line + "\n";
        if (line->find("listening") != std::string::npos) {
            run.listened = true;
            child.Kill(SIGTERM);
        }
    }
    const int status = child.Wait();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Regression: on a file it could not write the service said "listening", served downloads and
// answered every upload 503; on a read-only file system it exited with "sqlite prepare: unable
// to open database file", naming neither the file nor the reason.
TEST(StoreFailureTest, StartsOnlyOnAStoreItCanWrite) {
    ASSERT_EQ(::access(kBinary.c_str(), X_OK), 0) << kBinary << " is not built";
    TempDir dir;
    ::chmod(dir.path().c_str(), 0777);  // reachable by the unprivileged child
    // As root the service runs as nobody, who may not reach the build tree (a checkout under
    // a 0700 home): it runs from a copy of its own in the test's folder under /tmp.
    std::string binary = kBinary;
    if (::geteuid() == 0) {
        binary = dir.File("upend-leaderboard");
        std::filesystem::copy_file(kBinary, binary);
        ::chmod(binary.c_str(), 0755);
        const ServiceRun version = RunService(binary, {"--help"}, {.unprivileged = true});
        if (version.status != 0) {
            GTEST_SKIP() << "nobody cannot run " << binary << " (exit " << version.status
                         << ", /tmp mounted noexec?): the unprivileged cases need it\n"
                         << version.output;
        }
    }
    const std::string db = dir.File("scores.db");
    { SqliteScoreStore existing(db, 1); }
    ::chmod(db.c_str(), 0444);
    const ServiceRun read_only = RunService(binary, {"--db", db}, {.unprivileged = true});
    EXPECT_FALSE(read_only.listened) << read_only.output;
    EXPECT_EQ(read_only.status, 1) << read_only.output;
    EXPECT_NE(read_only.output.find("upend-leaderboard: cannot write the store " + db +
                                    ": Permission denied\n"),
              std::string::npos)
        << read_only.output;

    const std::string locked_dir = dir.File("locked");
    ::mkdir(locked_dir.c_str(), 0555);  // no new files here, as on a read-only mount
    const std::string missing = locked_dir + "/new.db";
    const ServiceRun no_file = RunService(binary, {"--db", missing}, {.unprivileged = true});
    EXPECT_EQ(no_file.status, 1) << no_file.output;
    EXPECT_NE(no_file.output.find("cannot write the store " + missing + ": Permission denied\n"),
              std::string::npos)
        << no_file.output;

    // A read-only file system, where one can be mounted (root, mount namespaces allowed).
    const std::string mount_point = dir.File("ro");
    ::mkdir(mount_point.c_str(), 0755);
    // The paths go to the shell as its arguments ($1 the mount point, $2 the service): a
    // checkout's path may hold spaces.
    const std::string mount = "mount -t tmpfs -o ro,size=64k tmpfs \"$1\"";
    if (ChildProcess({"/usr/bin/unshare", "--mount", "/bin/sh", "-c", mount, "sh", mount_point},
                     true)
            .Wait() != 0) {
        std::printf("no read-only mount here (not root, or no mount namespaces): case left out\n");
    } else {
        ChildProcess ro_mount(
            {"/usr/bin/unshare", "--mount", "/bin/sh", "-c",
             mount + " && exec \"$2\" --port 0 --db \"$1/scores.db\"", "sh", mount_point, kBinary},
            ChildOptions{.stderr_to_stdout = true});
        std::string ro_output;
        while (auto line = ro_mount.ReadLine(10s)) ro_output += *line + "\n";
        const int ro_status = ro_mount.Wait();
        EXPECT_TRUE(WIFEXITED(ro_status) && WEXITSTATUS(ro_status) == 1) << ro_output;
        EXPECT_NE(ro_output.find("cannot write the store " + mount_point +
                                 "/scores.db: Read-only file system\n"),
                  std::string::npos)
            << ro_output;
    }

    // The same file made writable (SQLite gave its log files the file's mode: they go too).
    // The check leaves nothing behind.
    ::chmod(db.c_str(), 0666);
    std::filesystem::remove(db + "-wal");
    std::filesystem::remove(db + "-shm");
    const ServiceRun writable = RunService(binary, {"--db", db}, {.unprivileged = true});
    EXPECT_TRUE(writable.listened) << writable.output;
    EXPECT_EQ(writable.status, 0) << writable.output;
    SqliteScoreStore store(db, 1);
    EXPECT_TRUE(store.Top("", 10).empty());
}

// A disk that fills up while uploads come in: past that point uploads are answered 503, never
// 200, and every upload answered 200 is in the file when the service starts again.
TEST(StoreFailureTest, AFullDiskGets503AndNothingAnsweredIsLost) {
    ASSERT_EQ(::access(kBinary.c_str(), X_OK), 0) << kBinary << " is not built";
    TempDir dir;
    const std::string db = dir.File("full.db");
    ChildProcess service(
        {kBinary, "--port", "0", "--db", db, "--upload-rate", "0", "--threads", "4"},
        ChildOptions{.quiet_stderr = true, .max_file_bytes = 512 * 1024});
    const auto line = service.ReadLine(10s);
    ASSERT_TRUE(line) << "no startup line";
    const int port = std::stoi(line->substr(line->rfind(':') + 1));

    std::mutex mutex;
    std::vector<std::string> answered;
    std::atomic<int> refused{0}, other{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(10s);
            for (int i = 0; i < 20000 && refused < 100; ++i) {
                const std::string name =
                    "disk-" + std::to_string(t) + "-" + std::to_string(i) + std::string(16, 'x');
                auto reply = Upload(client, name, std::to_string(i));
                if (!reply) {
                    ++other;
                    continue;
                }
                if (reply->status == 200) {
                    std::lock_guard lock(mutex);
                    answered.push_back(name);
                } else if (reply->status == 503 &&
                           reply->body == "storage unavailable, try again later") {
                    ++refused;
                } else {
                    ++other;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    service.Kill(SIGKILL);
    service.Wait();
    EXPECT_GE(refused, 100) << "the disk never filled";
    EXPECT_EQ(other, 0) << "answers other than 200 and 503";
    ASSERT_GT(answered.size(), 100u);

    SqliteScoreStore store(db, 1);
    std::set<std::string> stored;
    for (const ScoreEntry& entry : store.Top("HS_Volterin", 1000000)) stored.insert(entry.name);
    size_t lost = 0;
    for (const std::string& name : answered) lost += stored.count(name) == 0;
    EXPECT_EQ(lost, 0u) << "of " << answered.size() << " answered uploads";
}

}  // namespace
}  // namespace upend::leaderboard::testing
