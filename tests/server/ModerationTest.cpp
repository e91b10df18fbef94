// Moderation with the real executable's admin commands, on both stores, while a service
// serves the same store: the removal shows in its downloads at once (Redis) or within a
// checkpoint pass (SQLite, another process's commit), and bad commands change nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Backends.h"
#include "RedisProcesses.h"

namespace upend::leaderboard::testing {
namespace {

using namespace std::chrono_literals;

const std::string kBinary = std::string(UPEND_BINARY_DIR) + "/server/upend-leaderboard";

// One overload for each backend, so a typed test can pass its own backend_ and get the flags that
// point the executable at the store its service is using.
std::vector<std::string> StoreArgs(const SqliteBackend& backend) {
    return {"--db", backend.dir.File("scores.db")};
}
std::vector<std::string> StoreArgs(const RedisBackend& backend) {
    return {"--redis", "127.0.0.1:" + std::to_string(backend.redis->port())};
}

// A status of -1 means that the process did not exit by itself, for instance because a signal
// ended it.
struct Run {
    int status = -1;  // the exit status
    std::string out;  // stdout, lines joined by '\n'
};

// Runs the executable as "admin", then the command's arguments, then the store flags. The output
// is read to its end before Wait, so a child with much to print is not left blocked on a full pipe
// while the parent waits for it.
Run Admin(std::vector<std::string> args, const std::vector<std::string>& store) {
    args.insert(args.begin(), {kBinary, "admin"});
    args.insert(args.end(), store.begin(), store.end());
    ChildProcess child(args, /*quiet_stderr=*/true);
    Run run;
    while (auto line = child.ReadLine(10s)) run.out += *line + "\n";
    const int status = child.Wait();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

template <typename Backend>
class ModerationTest : public BackendTest<Backend> {};
TYPED_TEST_SUITE(ModerationTest, Backends, BackendNames);

TYPED_TEST(ModerationTest, TopAndRemoveWhileTheServiceServes) {
    ASSERT_EQ(::access(kBinary.c_str(), X_OK), 0) << kBinary << " is not built";
    auto client = this->ClientFor(this->Serve());
    // Only the first element names std::pair; the list takes its type from that one and the other
    // braces convert to it.
    for (const auto& [name, score] : {std::pair{"Rude name", "50"}, {"B", "40"}, {"C", "30"}}) {
        ASSERT_EQ(Upload(client, name, score)->status, 200);
    }
    ASSERT_EQ(Download(client, "10")->body, "Rude name:50|B:40|C:30");  // now in the cache
    const auto store = StoreArgs(this->backend_);

    const Run top = Admin({"top", "--table", "HS_Volterin", "--count", "2"}, store);
    EXPECT_EQ(top.status, 0);
    // Each line holds rank, score and name, separated by tabs. The count of 2 leaves C out.
    EXPECT_EQ(top.out, "1\t50\tRude name\n2\t40\tB\n");

    const Run removed = Admin({"remove", "--table", "HS_Volterin", "--name", "Rude name"}, store);
    EXPECT_EQ(removed.status, 0);
    EXPECT_EQ(removed.out, "removed 'Rude name' from HS_Volterin\n");
    // Polls, because the service may go on serving its cached reply for a moment after another
    // process has changed the store.
    EXPECT_TRUE(WaitFor([&] { return Download(client, "10")->body == "B:40|C:30"; }, 2s))
        << Download(client, "10")->body;

    // Status 2 tells a name that was not found from the 1 that an unreachable store gives in
    // NoStoreNoChange.
    EXPECT_EQ(Admin({"remove", "--name", "Rude name"}, store).status, 2);  // nothing left
    EXPECT_EQ(Admin({"top", "--table", "Other"}, store).out, "");
    // Names can come back, and rank anew.
    ASSERT_EQ(Upload(client, "Rude name", "10")->status, 200);
    // The new 10 is below the removed 50. Had the old best survived anywhere, it would have won
    // and put the name first again.
    EXPECT_EQ(Download(client, "10")->body, "B:40|C:30|Rude name:10");
}

TYPED_TEST(ModerationTest, BadCommandsChangeNothing) {
    ASSERT_EQ(::access(kBinary.c_str(), X_OK), 0) << kBinary << " is not built";
    auto client = this->ClientFor(this->Serve());
    ASSERT_EQ(Upload(client, "Keep", "5")->status, 200);
    const auto store = StoreArgs(this->backend_);
    // The remove rows with a bad table name an entry that does exist, so a command that fell back
    // to the real table would delete it and fail the download below. The last row runs "admin"
    // with nothing but the store flags.
    const std::vector<std::vector<std::string>> bad = {
        {"remove"},                                      // no name
        {"remove", "--name", "Keep", "--table", "a:b"},  // no table name
        {"remove", "--name", "Keep", "--table", ""},
        {"top", "--count", "0"},
        {"top", "--count", "ten"},
        {"frobnicate"},
        {},
    };
    for (const auto& args : bad) {
        EXPECT_NE(Admin(args, store).status, 0) << ::testing::PrintToString(args);
    }
    EXPECT_EQ(Download(client, "10")->body, "Keep:5");
}

TEST(ModerationStoreTest, NoStoreNoChange) {
    ASSERT_EQ(::access(kBinary.c_str(), X_OK), 0) << kBinary << " is not built";
    TempDir dir;
    // The directory exists but the file does not, so opening the store in a mode that creates it
    // would leave a file for the access check to find.
    const std::string missing = dir.File("missing.db");
    EXPECT_EQ(Admin({"top"}, {"--db", missing}).status, 1);
    EXPECT_NE(::access(missing.c_str(), F_OK), 0) << "the admin command made a store";
    // The port was free a moment ago and nothing is started on it, so the connection is expected
    // to fail.
    EXPECT_EQ(
        Admin({"remove", "--name", "X"}, {"--redis", "127.0.0.1:" + std::to_string(FreePort())})
            .status,
        1);
    EXPECT_NE(Admin({"top"}, {"--redis", "no-port"}).status, 0);
}

}  // namespace
}  // namespace upend::leaderboard::testing
