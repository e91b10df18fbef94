// The operator's flags of the real executable: what does not fit is refused at start, with a
// line that says what was wrong, and the service never listens.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ServerTestSupport.h"

namespace upend::leaderboard::testing {
namespace {

using namespace std::chrono_literals;

const std::string kBinary = std::string(UPEND_BINARY_DIR) + "/server/upend-leaderboard";

TEST(OperatorFlagsTest, WhatDoesNotFitIsRefusedAtStart) {
    ASSERT_EQ(::access(kBinary.c_str(), X_OK), 0) << kBinary << " is not built";
    // An address with no service behind it. The sentinel row needs that to reach its "no sentinel
    // named" message, and the other rows need only its HOST:PORT form.
    const std::string dead = "127.0.0.1:" + std::to_string(FreePort());
    // says is a fragment to be found anywhere in the output, not a whole line.
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // 33 is one bit more than an IPv4 prefix can have, and 2147483648 is one above the largest
    // 32-bit signed integer. In the rows with a comma the first item is good, so the message must
    // pick out the second one.
    const Case cases[] = {
        {{"--admin-from", "10.0.0.0/33"}, "--admin-from wants CIDR blocks"},
        {{"--admin-from", "127.0.0.1,localhost"}, "got 'localhost'"},
        {{"--max-score", "-1"}, "--max-score"},
        {{"--max-score", "2147483648"}, "--max-score"},
        {{"--redis-sentinel", dead}, "--redis-sentinel requires --redis-master"},
        {{"--redis-master", "upend"}, "--redis-master requires --redis-sentinel"},
        {{"--redis-sentinel", dead, "--redis-master", "upend", "--redis", dead}, "excludes"},
        {{"--redis-sentinel", dead + ",nope", "--redis-master", "upend"},
         "--redis-sentinel wants HOST:PORT, got 'nope'"},
        {{"--redis-sentinel", dead, "--redis-master", "upend"},
         "no sentinel named a reachable primary 'upend'; sentinel " + dead},
        {{"--redis", dead, "--redis-replicas-ack", "17"}, "--redis-replicas-ack"},
    };
    for (const Case& c : cases) {
        // These flags are the same for every row. Port 0 lets the system pick a port, so a busy
        // one cannot be the reason for a refusal.
        std::vector<std::string> argv{kBinary, "--port", "0", "--threads", "2"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Merging stderr into stdout lets one loop collect the whole output, whichever stream the
        // complaint went to.
        ChildProcess child(argv, ChildOptions{.stderr_to_stdout = true});
        std::string output;
        while (auto line = child.ReadLine(10s)) output += *line + "\n";
        const int status = child.Wait();
        const std::string what = ::testing::PrintToString(c.args);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << what << "\n" << output;
        // Together with the failing exit status, this rules out a service that began to listen and
        // gave up only afterwards.
        EXPECT_EQ(output.find("listening"), std::string::npos) << what << "\n" << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << what << "\n" << output;
    }
}

}  // namespace
}  // namespace upend::leaderboard::testing
