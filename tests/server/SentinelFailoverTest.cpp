// Redis with a replica and three sentinels, as real processes: the service finds the primary
// through the sentinels (passing over dead and lying ones), waits for the replica before it
// answers an upload, and follows a fail-over after the primary is killed: every upload
// answered 200 is on the new primary, and it serves again within the fail-over time.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

#include "Backends.h"
#include "RedisProcesses.h"
#include "SentinelResolver.h"

namespace upend::leaderboard::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kBinary = std::string(UPEND_BINARY_DIR) + "/server/upend-leaderboard";

// A sentinel that lies: it answers every command it is sent with the same bytes.
class FakeSentinel {
public:
    explicit FakeSentinel(std::string answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~FakeSentinel() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }

private:
    void Serve() {
        while (!stop_) {
            pollfd entry{listener_, POLLIN, 0};
            if (::poll(&entry, 1, 50) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            char request[512];
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 1000) > 0 && ::read(client, request, sizeof request) > 0) {
                [[maybe_unused]] auto sent = ::write(client, answer_.data(), answer_.size());
            }
            ::close(client);
        }
    }

    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::string AddressAnswer(int port) {
    const std::string text = std::to_string(port);
    return "*2\r\n$9\r\n127.0.0.1\r\n$" + std::to_string(text.size()) + "\r\n" + text + "\r\n";
}

class SentinelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(set_.Start(why)) << why;
    }
    TempDir dir_;
    SentinelSet set_{dir_.path()};
};

TEST_F(SentinelTest, TheResolverPassesOverDeadAndLyingSentinels) {
    const RedisAddress dead{"127.0.0.1", FreePort()};
    FakeSentinel names_the_replica(AddressAnswer(set_.replica().port()));
    FakeSentinel names_nothing_listening(AddressAnswer(FreePort()));
    FakeSentinel talks_nonsense("+PONG\r\n");
    FakeSentinel bad_port("*2\r\n$9\r\n127.0.0.1\r\n$6\r\n99999x\r\n");
    const RedisAddress truth{"127.0.0.1", set_.sentinels()[1]->port()};
    const auto at = [](const FakeSentinel& fake) { return RedisAddress{"127.0.0.1", fake.port()}; };

    const SentinelResolver resolver({dead, at(names_the_replica), at(names_nothing_listening),
                                     at(talks_nonsense), at(bad_port), truth},
                                    SentinelSet::kMasterName);
    EXPECT_EQ(resolver.Primary(), (RedisAddress{"127.0.0.1", set_.primary().port()}));

    const SentinelResolver only_liars({dead, at(names_the_replica)}, SentinelSet::kMasterName);
    try {
        only_liars.Primary();
        ADD_FAILURE() << "a replica was taken for the primary";
    } catch (const StoreError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(dead.ToString()), std::string::npos) << message;
        EXPECT_NE(message.find("not a primary"), std::string::npos) << message;
    }
    EXPECT_THROW(SentinelResolver({truth}, "no-such-primary").Primary(), StoreError);
}

TEST_F(SentinelTest, AnUploadWaitsForTheReplica) {
    RedisOptions options;
    options.server = {"127.0.0.1", set_.primary().port()};
    options.replicas_ack = 1;
    LeaderboardServer server(TestConfig(), std::make_unique<RedisScoreStore>(options));
    server.Start();
    httplib::Client client("127.0.0.1", server.port());
    ASSERT_EQ(Upload(client, "Copied", "12")->status, 200);
    // Answered only once the replica had it: it is there now, with no waiting.
    EXPECT_EQ(RedisAsk(set_.replica().port(), {"HEXISTS", "upend:{HS_Volterin}:best", "Copied"}),
              "1");

    // No replica to confirm: the upload is not acknowledged.
    options.server = {"127.0.0.1", set_.replica().port()};
    ASSERT_EQ(RedisAsk(set_.replica().port(), {"REPLICAOF", "NO", "ONE"}), "OK");
    options.replicas_timeout = 100ms;
    LeaderboardServer alone(TestConfig(), std::make_unique<RedisScoreStore>(options));
    alone.Start();
    httplib::Client alone_client("127.0.0.1", alone.port());
    auto refused = Upload(alone_client, "Unconfirmed", "5");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(Download(alone_client, "10")->status, 200);  // reads need no replica
}

// An upload that does not beat the stored best vouches for that best: its 200 waits until a
// replica has the best too (it may be another instance's, on no replica yet), or a fail-over
// could lose what the 200 stood for.
TEST_F(SentinelTest, AnUploadBelowTheBestWaitsForTheBestToBeOnAReplica) {
    RedisOptions waiting;
    waiting.server = {"127.0.0.1", set_.primary().port()};
    waiting.replicas_ack = 1;
    waiting.replicas_timeout = 200ms;
    RedisOptions hasty = waiting;
    hasty.replicas_ack = 0;
    LeaderboardServer careful(TestConfig(), std::make_unique<RedisScoreStore>(waiting));
    LeaderboardServer quick(TestConfig(), std::make_unique<RedisScoreStore>(hasty));
    careful.Start();
    quick.Start();
    httplib::Client careful_client("127.0.0.1", careful.port());
    httplib::Client quick_client("127.0.0.1", quick.port());
    ASSERT_EQ(Upload(careful_client, "B", "10")->status, 200);

    // The replica stays connected but takes nothing in: it confirms nothing newer.
    set_.replica().Signal(SIGSTOP);
    ASSERT_EQ(Upload(quick_client, "B", "100")->status, 200);  // on the primary only
    auto lower = Upload(careful_client, "B", "50");
    set_.replica().Signal(SIGCONT);
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->status, 503) << "a 200 for B:50 rested on B:100, which no replica had";
    EXPECT_EQ(Upload(careful_client, "B", "50")->status, 200);  // once the replica has caught up
}

// Uploads of new names from several clients at full speed, each name kept once its upload
// was answered 200; downloads beside them.
class Traffic {
public:
    explicit Traffic(int port) {
        for (int t = 0; t < 4; ++t) {
            threads_.emplace_back([this, port, t] { Uploads(port, t); });
        }
        threads_.emplace_back([this, port] { Downloads(port); });
    }
    ~Traffic() { Stop(); }
    void Stop() {
        stop_ = true;
        for (auto& thread : threads_) {
            if (thread.joinable()) thread.join();
        }
    }
    // The first 200 of each kind after since, or nothing yet.
    std::optional<Clock::time_point> FirstUploadAfter(Clock::time_point since) const {
        return First(upload_times_, since);
    }
    std::optional<Clock::time_point> FirstDownloadAfter(Clock::time_point since) const {
        return First(download_times_, since);
    }
    std::vector<std::string> Answered() const {
        std::lock_guard lock(mutex_);
        return answered_;
    }
    int wrong_replies() const { return wrong_; }

private:
    std::optional<Clock::time_point> First(const std::vector<Clock::time_point>& times,
                                           Clock::time_point since) const {
        std::lock_guard lock(mutex_);
        for (const auto time : times) {
            if (time > since) return time;
        }
        return std::nullopt;
    }
    void Uploads(int port, int thread) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(5s);
        for (int i = 0; !stop_ && i < 200000; ++i) {
            const std::string name = "n" + std::to_string(thread) + "_" + std::to_string(i);
            const auto started = Clock::now();
            auto reply = Upload(client, name, std::to_string(i));
            if (!reply) continue;
            if (reply->status == 200) {
                std::lock_guard lock(mutex_);
                answered_.push_back(name);
                upload_times_.push_back(started);
            } else if (reply->status != 503) {
                ++wrong_;
            }
        }
    }
    void Downloads(int port) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(5s);
        while (!stop_) {
            const auto started = Clock::now();
            auto reply = Download(client, "10");
            if (reply && reply->status == 200) {
                std::lock_guard lock(mutex_);
                download_times_.push_back(started);
            } else if (reply && reply->status != 503) {
                ++wrong_;
            }
            std::this_thread::sleep_for(5ms);
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<int> wrong_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> answered_;
    std::vector<Clock::time_point> upload_times_, download_times_;
    std::vector<std::thread> threads_;
};

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

TEST_F(SentinelTest, AfterThePrimaryIsKilledEveryAnsweredUploadIsOnTheNewOne) {
    ASSERT_EQ(::access(kBinary.c_str(), X_OK), 0) << kBinary << " is not built";
    // The real executable, on the default of one replica to confirm each upload.
    ChildProcess service(
        {kBinary, "--port", "0", "--upload-rate", "0", "--threads", "4", "--redis-sentinel",
         set_.SentinelList(), "--redis-master", SentinelSet::kMasterName},
        /*quiet_stderr=*/true);
    const auto line = service.ReadLine(10s);
    ASSERT_TRUE(line) << "no startup line";
    std::smatch match;
    ASSERT_TRUE(std::regex_match(*line, match, std::regex(R"(.*127\.0\.0\.1:(\d+))"))) << *line;
    const int port = std::stoi(match[1]);
    const int old_primary = set_.primary().port();

    Traffic traffic(port);
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(traffic.FirstUploadAfter(Clock::time_point{})) << "no upload answered before";
    // The replica falls behind (its link cut, and stopped so it cannot reconnect), then the
    // primary dies with writes the replica never got: an upload answered before the replica
    // had it would be lost now.
    set_.replica().Signal(SIGSTOP);
    ASSERT_TRUE(RedisAsk(set_.primary().port(), {"CLIENT", "KILL", "TYPE", "replica"}));
    std::this_thread::sleep_for(300ms);
    set_.primary().Kill(SIGKILL);
    const auto killed = Clock::now();
    set_.replica().Signal(SIGCONT);

    // Once the sentinels agree on a new primary, the old server comes back as its replica
    // (as its supervisor would start it, from the sentinels' answer), so uploads can be
    // confirmed again. Until then every upload waits for a replica there is not: 503.
    ASSERT_TRUE(WaitFor([&] { return set_.PrimaryPort() == set_.replica().port(); }, 15s))
        << "no fail-over within 15 s";
    const auto failed_over = Clock::now();
    ASSERT_TRUE(set_.primary().StartAsReplicaOf(set_.replica().port()))
        << "the old primary did not start again";
    const bool serving = WaitFor(
        [&] { return traffic.FirstDownloadAfter(failed_over) && traffic.FirstUploadAfter(killed); },
        15s);
    std::this_thread::sleep_for(300ms);
    traffic.Stop();
    ASSERT_TRUE(serving) << "the service did not serve again within 15 s of the fail-over";

    const auto first_download = *traffic.FirstDownloadAfter(killed);
    const auto first_upload = *traffic.FirstUploadAfter(killed);
    std::cout << "fail-over: sentinels switched " << Seconds(failed_over - killed)
              << " s after the kill; first download 200 after " << Seconds(first_download - killed)
              << " s, first upload 200 after " << Seconds(first_upload - killed) << " s; "
              << traffic.Answered().size() << " uploads answered 200 in all\n";
    // Within the sentinels' own time (1 s to notice, then the election and promotion): the
    // first download served is at most a moment after the switch.
    EXPECT_LT(Seconds(first_download - failed_over), 2.0);
    EXPECT_EQ(traffic.wrong_replies(), 0);

    const int new_primary = set_.replica().port();
    const auto keys = RedisAsk(new_primary, {"HKEYS", "upend:{HS_Volterin}:best"});
    ASSERT_TRUE(keys);
    std::set<std::string> stored;
    for (size_t start = 0; start < keys->size();) {
        const size_t end = std::min(keys->find(' ', start), keys->size());
        stored.insert(keys->substr(start, end - start));
        start = end + 1;
    }
    const auto answered = traffic.Answered();
    size_t missing = 0;
    for (const std::string& name : answered) missing += stored.count(name) == 0;
    EXPECT_EQ(missing, 0u) << "of " << answered.size() << " uploads answered 200";
    EXPECT_GT(answered.size(), 100u);
    EXPECT_NE(old_primary, new_primary);

    httplib::Client client("127.0.0.1", port);
    const std::string metrics = client.Get("/metrics")->body;
    EXPECT_NE(metrics.find("\nupend_redis_primary_changes_total 1\n"), std::string::npos);
    service.Kill(SIGTERM);
    service.Wait();
}

// A fail-over made by hand breaks no connection: the old primary goes on answering until it
// is turned into the new one's replica, and then answers writes READONLY. The store moves to
// the new primary (on that reply, or on asking the sentinels) and loses nothing: an upload
// written to the old primary after the switch is never confirmed by a replica.
TEST_F(SentinelTest, AFailOverByHandIsFollowedToo) {
    RedisOptions options;
    options.sentinels = {{"127.0.0.1", set_.sentinels()[0]->port()},
                         {"127.0.0.1", set_.sentinels()[1]->port()}};
    options.master_name = SentinelSet::kMasterName;
    options.replicas_ack = 1;
    ServerConfig config = TestConfig();
    LeaderboardServer server(config, std::make_unique<RedisScoreStore>(options));
    server.Start();
    const std::string changes_before = [&] {
        httplib::Client client("127.0.0.1", server.port());
        return client.Get("/metrics")->body;
    }();

    Traffic traffic(server.port());
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(
        RedisAsk(set_.sentinels()[2]->port(), {"SENTINEL", "FAILOVER", SentinelSet::kMasterName}));
    const auto asked = Clock::now();
    ASSERT_TRUE(WaitFor([&] { return set_.PrimaryPort() == set_.replica().port(); }, 15s))
        << "no fail-over within 15 s";
    const auto switched = Clock::now();
    // The sentinels turn the old primary into a replica only some 10 s later; its supervisor
    // may do it at once, as here.
    ASSERT_EQ(RedisAsk(set_.primary().port(),
                       {"REPLICAOF", "127.0.0.1", std::to_string(set_.replica().port())}),
              "OK");
    ASSERT_TRUE(WaitFor([&] { return traffic.FirstUploadAfter(switched).has_value(); }, 10s))
        << "no upload answered on the new primary";
    traffic.Stop();
    std::cout << "fail-over by hand: switched after " << Seconds(switched - asked)
              << " s; first upload 200 after the switch "
              << Seconds(*traffic.FirstUploadAfter(switched) - switched) << " s\n";
    EXPECT_EQ(traffic.wrong_replies(), 0);

    const auto keys = RedisAsk(set_.replica().port(), {"HKEYS", "upend:{HS_Volterin}:best"});
    ASSERT_TRUE(keys);
    size_t missing = 0;
    const auto answered = traffic.Answered();
    for (const std::string& name : answered) {
        missing += (" " + *keys + " ").find(" " + name + " ") == std::string::npos;
    }
    EXPECT_EQ(missing, 0u) << "of " << answered.size() << " uploads answered 200";
    httplib::Client client("127.0.0.1", server.port());
    const std::string changes_after = client.Get("/metrics")->body;
    const auto count = [](const std::string& text) {
        const std::string series = "\nupend_redis_primary_changes_total ";
        return std::stoi(text.substr(text.find(series) + series.size()));
    };
    EXPECT_EQ(count(changes_after) - count(changes_before), 1);
}

}  // namespace
}  // namespace upend::leaderboard::testing
