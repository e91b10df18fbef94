// The SQLite store's write-ahead log under sustained uploads of new names: it is folded back
// into the file while uploads go on, and stays bounded, with every upload kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "ServerTestSupport.h"
#include "SqliteScoreStore.h"

namespace upend::leaderboard::testing {
namespace {

int64_t FileSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_size : 0;
}

// Regression: the checkpointer's connection had never read, so its checkpoints found no log
// and did nothing; the log grew by every page every upload changed (8.3 GB in a minute of
// uploads) until the service stopped.
TEST(SqliteLogTest, TheLogStaysBoundedUnderUploadsOfNewNames) {
    TempDir dir;
    const std::string path = dir.File("log.db");
    SqliteScoreStore store(path, 4);
    constexpr int kThreads = 16;
    constexpr int kPerThread = 4000;  // about 200 MB of log traffic in all
    std::atomic<bool> done{false};
    std::atomic<int64_t> largest{0};
    std::thread watcher([&] {
        while (!done) {
            const int64_t size = FileSize(path + "-wal");
            if (size > largest) largest = size;
            // Downloads meanwhile: readers must not keep the log from starting over.
            store.Top("HS_Volterin", 100);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    std::vector<std::thread> uploaders;
    for (int t = 0; t < kThreads; ++t) {
        uploaders.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const std::string name = std::to_string(t) + "-" + std::to_string(i) + "-" +
                                         std::string(20, static_cast<char>('a' + i % 26));
                store.Submit("HS_Volterin", name, i);
            }
        });
    }
    for (auto& thread : uploaders) thread.join();
    done = true;
    watcher.join();
    // The documented bound (docs/leaderboard.md): the log file never passes 32 MiB.
    EXPECT_LE(largest, 32 * 1024 * 1024) << "largest log: " << largest << " bytes";
    EXPECT_EQ(store.Top("HS_Volterin", 1000000).size(), size_t{kThreads * kPerThread});
}

}  // namespace
}  // namespace upend::leaderboard::testing
