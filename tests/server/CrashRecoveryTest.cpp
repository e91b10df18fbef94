// The real executable, killed with SIGKILL while uploads pour in, then restarted on the same
// SQLite file: every upload that was answered is still there.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <regex>
#include <thread>

#include "ServerTestSupport.h"

namespace upend::leaderboard::testing {
namespace {

using namespace std::chrono_literals;

const std::string kBinary = std::string(UPEND_BINARY_DIR) + "/server/upend-leaderboard";

// Starts the service on db; returns its port, or -1 when no startup line came.
int StartService(std::unique_ptr<ChildProcess>& child, const std::string& db) {
    child = std::make_unique<ChildProcess>(
        std::vector<std::string>{kBinary, "--port", "0", "--db", db, "--upload-rate", "0",
                                 "--threads", "4"},
        /*quiet_stderr=*/true);
    const auto line = child->ReadLine(10s);
    if (!line) return -1;
    std::smatch match;
    static const std::regex startup(R"(upend-leaderboard listening on 127\.0\.0\.1:(\d+))");
    if (!std::regex_match(*line, match, startup)) {
        ADD_FAILURE() << "unexpected startup line: " << *line;
        return -1;
    }
    return std::stoi(match[1]);
}

TEST(CrashRecoveryTest, AnsweredUploadsSurviveAKill) {
    ASSERT_EQ(::access(kBinary.c_str(), X_OK), 0) << kBinary << " is not built";
    TempDir dir;
    const std::string db = dir.File("crash.db");
    std::unique_ptr<ChildProcess> service;
    const int port = StartService(service, db);
    ASSERT_GT(port, 0);

    // name -> highest score whose upload got a 200 reply
    std::mutex mutex;
    std::map<std::string, int> answered;
    std::atomic<int> replies{0};
    std::atomic<bool> alive{true};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(2s);
            for (int i = 0; alive; ++i) {
                const std::string name = "k" + std::to_string(t) + "_" + std::to_string(i % 100);
                auto reply = Upload(client, name, std::to_string(i));
                if (!reply) {
                    if (!alive) return;
                    continue;
                }
                if (reply->status != 200) continue;
                ++replies;
                std::lock_guard lock(mutex);
                answered[name] = std::max(answered[name], i);
            }
        });
    }
    const auto give_up = std::chrono::steady_clock::now() + 60s;
    while (replies < 2000 && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_GE(replies, 2000) << "the service answered too few uploads";
    service->Kill(SIGKILL);
    service->Wait();
    alive = false;
    for (auto& thread : threads) thread.join();

    const int restarted = StartService(service, db);
    ASSERT_GT(restarted, 0);
    httplib::Client client("127.0.0.1", restarted);
    auto reply = Download(client, "1000");
    ASSERT_TRUE(reply);
    const auto table = ParseReply(reply->body);
    for (const auto& [name, score] : answered) {
        ASSERT_TRUE(table.count(name)) << name << " is gone";
        // The stored best may be higher: an upload can commit just before its reply is lost.
        EXPECT_GE(table.at(name), score) << name;
    }
    EXPECT_GT(answered.size(), 100u);  // the check above covered many names
    service->Kill(SIGTERM);
    EXPECT_EQ(service->Wait(), 0);
}

}  // namespace
}  // namespace upend::leaderboard::testing
