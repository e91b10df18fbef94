// The leaderboard over real HTTP, on both stores: best scores, ordering and ties, cantPost,
// refusals, and concurrent uploads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Backends.h"

namespace upend::leaderboard::testing {
namespace {

// An alias is enough because these tests add nothing to the fixture. As the base class depends on
// the type parameter, the test bodies must reach its members through this->.
template <typename Backend>
using LeaderboardTest = BackendTest<Backend>;
TYPED_TEST_SUITE(LeaderboardTest, Backends, BackendNames);

// ASSERT_TRUE needs a function returning void and leaves only this helper, so after a failed
// request the calling test is marked failed but runs on.
void ExpectUploaded(httplib::Client& client, const std::string& name, int score) {
    auto reply = Upload(client, name, std::to_string(score));
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200) << name << " " << score << ": " << reply->body;
}

// Returns the downloaded body for whole-table comparisons. ASSERT cannot be used in a function
// that returns a string, so a transport error comes back as text in angle brackets, which matches
// no expected table and shows the cause in the failure message.
std::string Table(httplib::Client& client, int count = 1000) {
    auto reply = Download(client, std::to_string(count));
    if (!reply) return "<" + httplib::to_string(reply.error()) + ">";
    EXPECT_EQ(reply->status, 200) << reply->body;
    EXPECT_EQ(reply->get_header_value("Content-Type").rfind("text/plain", 0), 0u);
    return reply->body;
}

// Uploads 10, 30 and then 20 for one name: the 20 is answered with 200 like the others but must
// not lower the stored 30. The empty name is an ordinary entry and appears as ":5".
TYPED_TEST(LeaderboardTest, KeepsEachNamesBestScore) {
    auto client = this->ClientFor(this->Serve());
    EXPECT_EQ(Table(client), "");  // an empty table is an empty body
    ExpectUploaded(client, "AAA", 10);
    ExpectUploaded(client, "AAA", 30);
    ExpectUploaded(client, "AAA", 20);
    ExpectUploaded(client, "", 5);  // the game may publish under an empty nickname
    EXPECT_EQ(Table(client), "AAA:30|:5");
}

TYPED_TEST(LeaderboardTest, OrdersByScoreThenByWhenTheScoreWasFirstReached) {
    auto client = this->ClientFor(this->Serve());
    ExpectUploaded(client, "A", 50);
    ExpectUploaded(client, "B", 70);
    ExpectUploaded(client, "C", 50);
    ExpectUploaded(client, "D", 60);
    // A and C tie at 50, and A comes first because it got there first.
    EXPECT_EQ(Table(client), "B:70|D:60|A:50|C:50");

    ExpectUploaded(client, "A", 50);  // equalling its best keeps A's earlier place
    EXPECT_EQ(Table(client), "B:70|D:60|A:50|C:50");
    ExpectUploaded(client, "C", 70);  // C reaches 70 after B did
    // E joins at 50 after A, so it goes last although A repeated its 50 in between.
    ExpectUploaded(client, "E", 50);
    EXPECT_EQ(Table(client), "B:70|C:70|D:60|A:50|E:50");
}

TYPED_TEST(LeaderboardTest, CantPostLimitsTheEntries) {
    auto client = this->ClientFor(this->Serve());
    // Gives P1 to P5 the scores 10 to 50, so the best entry is the one uploaded last and upload
    // order cannot pass for rank order.
    for (int i = 1; i <= 5; ++i) ExpectUploaded(client, "P" + std::to_string(i), i * 10);
    EXPECT_EQ(Table(client, 1), "P5:50");
    EXPECT_EQ(Table(client, 3), "P5:50|P4:40|P3:30");
    EXPECT_EQ(Table(client, 1000), "P5:50|P4:40|P3:30|P2:20|P1:10");
    // A shorter reply asked for after a change reflects the change.
    ExpectUploaded(client, "P1", 99);
    // P1 rises from last to first with 99. A reply cut from the earlier table would still begin
    // with P5:50.
    EXPECT_EQ(Table(client, 2), "P1:99|P5:50");
}

TYPED_TEST(LeaderboardTest, RefusesWhatTheGameCouldNotHaveSent) {
    auto client = this->ClientFor(this->Serve());
    // The form is the raw request body, and the reason must equal the whole reply body, so
    // changing the wording of a refusal in the service breaks its row.
    struct Case {
        std::string form;
        const char* path;
        int status;
        std::string reason;
    };
    const char* up = LeaderboardServer::kUploadPath;
    const char* down = LeaderboardServer::kDownloadPath;
    const auto upload = [](const std::string& name, const std::string& score) {
        return Form({{"tablaPost", "HS_Volterin"},
                     {"usernamePost", name},
                     {"scorePost", score},
                     {"extraPost", ""}});
    };
    const auto download = [](const std::string& table, const std::string& count) {
        return Form({{"tablaPost", table}, {"cantPost", count}});
    };
    // Numbers and lengths sit one step outside their range: 33 bytes, -1, 2147483648, and counts 0
    // and 1001. The bytes E2 80 AE encode U+202E, a bidi override, and C3 opens a two-byte
    // sequence that "(" cannot continue. The last two rows write the body by hand, for a bad
    // percent escape and a repeated field.
    const std::vector<Case> cases = {
        {download("HS_Other", "10"), down, 400, "unknown table"},
        {Form({{"tablaPost", "HS_Other"}, {"usernamePost", "A"}, {"scorePost", "1"}}), up, 400,
         "unknown table"},
        {Form({{"cantPost", "10"}}), down, 400, "unknown table"},
        {upload("a:b", "1"), up, 400, "usernamePost must not contain ':' or '|'"},
        {upload("a|b", "1"), up, 400, "usernamePost must not contain ':' or '|'"},
        {upload("\xE2\x80\xAE"
                "nimda",
                "1"),
         up, 400, "usernamePost must not contain bidi controls or zero-width characters"},
        {upload("a\nb", "1"), up, 400, "usernamePost must not contain control characters"},
        {upload("a\x7f", "1"), up, 400, "usernamePost must not contain control characters"},
        {upload("\xC3(", "1"), up, 400, "usernamePost is not valid UTF-8"},
        {upload(std::string(33, 'x'), "1"), up, 400, "usernamePost is longer than 32 bytes"},
        {upload("A", "-1"), up, 400, "scorePost must be a decimal integer from 0 to 2147483647"},
        {upload("A", "2147483648"), up, 400,
         "scorePost must be a decimal integer from 0 to 2147483647"},
        {upload("A", "12abc"), up, 400, "scorePost must be a decimal integer from 0 to 2147483647"},
        {upload("A", ""), up, 400, "scorePost must be a decimal integer from 0 to 2147483647"},
        {Form({{"tablaPost", "HS_Volterin"}, {"scorePost", "1"}}), up, 400, "missing usernamePost"},
        {download("HS_Volterin", "0"), down, 400,
         "cantPost must be a decimal integer from 1 to 1000"},
        {download("HS_Volterin", "1001"), down, 400,
         "cantPost must be a decimal integer from 1 to 1000"},
        {download("HS_Volterin", "ten"), down, 400,
         "cantPost must be a decimal integer from 1 to 1000"},
        {"tablaPost=HS_Volterin&cantPost=%zz", down, 400, "malformed form body"},
        {"tablaPost=HS_Volterin&tablaPost=HS_Volterin&cantPost=1", down, 400,
         "a form field is given twice"},
    };
    for (const Case& c : cases) {
        // One client sends all the rows, so the service must still be answering after each
        // refusal.
        auto reply = client.Post(c.path, c.form, "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply) << c.form;
        EXPECT_EQ(reply->status, c.status) << c.form;
        EXPECT_EQ(reply->body, c.reason) << c.form;
        EXPECT_EQ(reply->get_header_value("Content-Type").rfind("text/plain", 0), 0u);
    }
    // The edges that are allowed, and nothing refused reached the table.
    ExpectUploaded(client, std::string(32, 'x'), 2147483647);
    ExpectUploaded(client, "\xE6\x97\xA5\xE6\x9C\xAC", 0);  // "日本"
    // Comparing the whole table also shows that no refused name, such as the "A" of the bad
    // scores, left an entry behind.
    EXPECT_EQ(Table(client), std::string(32, 'x') + ":2147483647|\xE6\x97\xA5\xE6\x9C\xAC:0");
}

TYPED_TEST(LeaderboardTest, ConcurrentUploadsLoseNothing) {
    ServerConfig config = TestConfig();
    // Sixteen uploading clients and one reader meet eight server threads, so there are more
    // clients than threads to serve them.
    config.threads = 8;
    LeaderboardServer& server = this->Serve(config);
    // The checks below need kNamesPerThread to be a multiple of 5 and to divide kUploads. Then i %
    // 5 and (i % 25) % 5 are zero together, so a name number divisible by 5 is never used, and
    // each name in use gets 200 / 25 = 8 uploads.
    constexpr int kThreads = 16, kUploads = 200, kNamesPerThread = 25;
    std::atomic<int> accepted{0};
    std::atomic<bool> reading{true};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it; the rest is captured by reference
        // and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            auto client = this->ClientFor(server);
            for (int i = 0; i < kUploads; ++i) {
                // Every thread also fights over one shared name.
                const std::string name = i % 5 == 0 ? "shared"
                                                    : "p" + std::to_string(t) + "_" +
                                                          std::to_string(i % kNamesPerThread);
                // Shared scores differ for every upload: thread t sends t * 200 + i. A thread's
                // own names get i, which rises with each round, so p0_1 receives 1, 26, 51 and so
                // on up to 176.
                const int score = i % 5 == 0 ? t * kUploads + i : i;
                auto reply = Upload(client, name, std::to_string(score));
                // A lost or refused upload is only left uncounted here; the comparison with 3200
                // after the joins reports it.
                if (reply && reply->status == 200) ++accepted;
            }
        });
    }
    std::thread reader([&] {  // downloads during the uploads exercise the reply cache
        auto client = this->ClientFor(server);
        while (reading) Download(client, "100");
    });
    for (auto& thread : threads) thread.join();
    // The flag must drop before the reader is joined, or its loop would never end and the join
    // would hang. Dropping it after the uploaders' joins keeps downloads running for as long as
    // uploads do.
    reading = false;
    reader.join();
    EXPECT_EQ(accepted, kThreads * kUploads);

    auto client = this->ClientFor(server);
    const auto table = ParseReply(Table(client));
    // Each thread has 25 - 5 = 20 names of its own, so 16 * 20 plus the shared one makes 321
    // entries, well within the 1000 that Table asks for.
    EXPECT_EQ(table.size(), kThreads * (kNamesPerThread - 5) + 1u);
    EXPECT_EQ(table.at("shared"), (kThreads - 1) * kUploads + 195);  // the highest sent
    for (int t = 0; t < kThreads; ++t) {
        for (int n = 0; n < kNamesPerThread; ++n) {
            if (n % 5 == 0) continue;  // those uploads went to "shared"
            // Each name's last upload has i = n + 175, so n = 1 ends at 176 and n = 24 at 199.
            const std::string name = "p" + std::to_string(t) + "_" + std::to_string(n);
            // The last upload of the name had its highest score.
            const int best = n + kUploads - kNamesPerThread;
            ASSERT_TRUE(table.count(name)) << name;
            EXPECT_EQ(table.at(name), best) << name;
        }
    }
}

}  // namespace
}  // namespace upend::leaderboard::testing
