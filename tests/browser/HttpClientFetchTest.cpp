// The browser's HTTP client, compiled natively against a stand-in for the browser's fetch: the
// request it sends, and how each kind of outcome reaches the exchange in the main loop.
#include <gtest/gtest.h>

#include "FakeFetch.h"
#include "engine/HttpClient.h"

namespace engine {
namespace {

using testing::FakeFetch;

// Sets just the two limits these tests vary; the other options keep their defaults.
HttpClient::Options Limits(long timeoutMs, size_t maxBodyBytes) {
    HttpClient::Options options;
    options.totalTimeout = std::chrono::milliseconds(timeoutMs);
    options.maxBodyBytes = maxBodyBytes;
    return options;
}

class BrowserHttp : public ::testing::Test {
protected:
    // Drops the requests and the refusal left by the previous test, since the fake is one static
    // object shared by them all.
    void SetUp() override { browser() = FakeFetch{}; }
    static FakeFetch& browser() { return FakeFetch::Current(); }
    // The newest request. At least one must have been sent: back() on an empty list is undefined,
    // so this can't be used once fetch refuses.
    static FakeFetch::Request& Sent() { return *browser().requests.back(); }
};

TEST_F(BrowserHttp, PostsTheFormWithTheClientsTimeOutAndHandsTheReplyOverAtPoll) {
    HttpClient client(Limits(2500, 1 << 20));
    auto exchange = client.PostForm("https://scores.example/submit", {{"nick", "Ana B"}});
    EXPECT_EQ(Sent().method, "POST");
    // The space in "Ana B" goes out as %20, not as a plus sign.
    EXPECT_EQ(Sent().body, "nick=Ana%20B");
    EXPECT_EQ(Sent().timeoutMs, 2500u);
    FakeFetch::Reply(Sent(), 200, "saved");
    EXPECT_FALSE(exchange->done) << "outcomes reach the game only at Poll";
    client.Poll();
    EXPECT_TRUE(exchange->done);
    EXPECT_TRUE(exchange->ok);
    EXPECT_EQ(exchange->body, "saved");
    EXPECT_TRUE(Sent().closed);
    EXPECT_EQ(client.active(), 0u);
}

// One way a request can fail, and the status and error text the exchange must then show.
struct Failure {
    const char* name;
    unsigned short status;  // 0: no reply
    const char* reply;      // or, with no reply, the browser's status text
    long expectedStatus;
    const char* expectedError;
};

// The cap is 8 bytes, so the nine-character "123456789" is one too many: the exchange fails yet
// keeps status 200. In each row the body must end up empty, even when the browser delivered one,
// as with "busy".
TEST_F(BrowserHttp, EachFailureReachesTheExchangeWithItsReason) {
    const Failure failures[] = {
        {"an error status", 503, "busy", 503, "HTTP 503"},
        {"a reply over the cap", 200, "123456789", 200, "reply too large"},
        {"no reply, with the browser's words", 0, "net::ERR_FAILED", 0,
         "no reply: net::ERR_FAILED"},
        {"no reply at all", 0, "", 0, "no reply (network error or time-out)"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // A new client for each row; earlier rows' requests stay in the fake's list, and Sent()
        // picks the latest.
        HttpClient client(Limits(1000, 8));
        auto exchange = client.PostForm("https://scores.example/submit", {});
        if (failure.status != 0)
            FakeFetch::Reply(Sent(), failure.status, failure.reply);
        else
            FakeFetch::NoReply(Sent(), failure.reply);
        client.Poll();
        EXPECT_TRUE(exchange->done);
        EXPECT_FALSE(exchange->ok);
        EXPECT_EQ(exchange->status, failure.expectedStatus);
        EXPECT_EQ(exchange->error, failure.expectedError);
        EXPECT_TRUE(exchange->body.empty());
    }
}

TEST_F(BrowserHttp, ABrowserWithoutFetchFailsTheExchangeAtOnce) {
    browser().refuse = true;
    HttpClient client;
    auto exchange = client.PostForm("https://scores.example/submit", {});
    // Done without a Poll: with no request started, no callback would ever come to finish the
    // exchange.
    EXPECT_TRUE(exchange->done);
    EXPECT_EQ(exchange->error, "HTTP client unavailable");
    EXPECT_EQ(client.active(), 0u);
}

TEST_F(BrowserHttp, AClientThatGoesFirstCancelsWhatIsInFlightAndIgnoresLateReplies) {
    // Declared outside the block so that the shared exchange outlives the client and can be read
    // after its destructor has run.
    std::shared_ptr<const HttpExchange> exchange;
    {
        HttpClient client;
        exchange = client.PostForm("https://scores.example/submit", {});
    }
    EXPECT_TRUE(exchange->done);
    EXPECT_EQ(exchange->error, "cancelled");
    EXPECT_TRUE(Sent().closed);
    // The success callback runs with the client already destroyed, so it must not depend on it,
    // and the exchange must keep its first outcome.
    FakeFetch::Reply(Sent(), 200, "late");  // the browser's callback after the close
    EXPECT_EQ(exchange->error, "cancelled");
}

}  // namespace
}  // namespace engine
