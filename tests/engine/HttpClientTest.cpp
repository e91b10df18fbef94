/*
 * Runs the HTTP client against real listeners on the loopback address: a server in a thread of its
 * own, one that never answers, a port nobody listens on and a TLS server with a self-signed
 * certificate. PostForm only begins an exchange; the test thread then has to call Poll repeatedly
 * until the shared exchange is marked done, and its ok, status, body and error are read after
 * that. What the server received is kept under a mutex, because its handlers run on other threads.
 * The last test times the Poll calls themselves, since one slow call would hold up a frame of the
 * game.
 */
#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/SelfSignedCertificate.h"
#include "tests/support/SilentListener.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Polls like the main loop does, a bounded number of times, until `done` holds.
bool PollUntil(HttpClient& client, const std::function<bool()>& done) {
    // A thousand rounds with 5 ms sleeps give at least five seconds, so an exchange that never
    // finishes fails its test instead of hanging it.
    for (int i = 0; i < 1000 && !done(); ++i) {
        client.Poll();
        std::this_thread::sleep_for(5ms);
    }
    // Asked once more, because the last Poll may be the one that finished the work.
    return done();
}

bool PollUntilDone(HttpClient& client, const std::shared_ptr<const HttpExchange>& exchange) {
    return PollUntil(client, [&] { return exchange->done; });
}

using testing_support::SilentListener;

// The form the server received, as sent and as the server decoded it.
struct Received {
    // The body is kept raw to check the exact encoding and the order of the fields; the decoded
    // params show that another implementation reads the same values back.
    std::string body;
    std::string contentType;
    httplib::Params params;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Handlers run on the server's threads while the test reads from its own, hence the lock.
        // It is released before the reply is composed.
        server_.Post("/echo", [this](const httplib::Request& request, httplib::Response& reply) {
            {
                std::lock_guard lock(mutex_);
                received_.push_back(
                    {request.body, request.get_header_value("Content-Type"), request.params});
            }
            reply.set_content("AAA:57|Vorezid:31", "text/plain");
        });
        server_.Post("/fail", [](const httplib::Request&, httplib::Response& reply) {
            reply.status = 500;
            reply.set_content("server exploded", "text/plain");
        });
        server_.Post("/redirect", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_redirect("/echo");
        });
        server_.Post(
            R"(/bytes/(\d+))", [](const httplib::Request& request, httplib::Response& reply) {
                reply.set_content(std::string(std::stoul(request.matches[1]), 'x'), "text/plain");
            });
        // No Content-Length: only the client's own byte count can stop it.
        server_.Post(R"(/chunked/(\d+))",
                     [](const httplib::Request& request, httplib::Response& reply) {
                         size_t size = std::stoul(request.matches[1]);
                         // The size is captured by value because the provider runs after this
                         // handler has returned, when its locals are gone.
                         reply.set_chunked_content_provider(
                             "text/plain", [size](size_t, httplib::DataSink& sink) {
                                 sink.write(std::string(size, 'x').data(), size);
                                 sink.done();
                                 return true;
                             });
                     });
        // Binding to any free port before the thread starts makes the number known here and lets
        // several test processes run at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits up to about two seconds for the server's loop; a server that does not come up then
        // fails the check below rather than blocking.
        for (int i = 0; i < 400 && !server_.is_running(); ++i) std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(server_.is_running());
    }

    void TearDown() override {
        server_.stop();
        // TearDown also runs when a check in SetUp failed before the thread was started, hence the
        // test for joinable. A thread that is running has to be joined, since destroying it
        // unjoined ends the process.
        if (thread_.joinable()) thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Returns a copy made under the lock, so the caller can look through it while the server may
    // still be adding entries.
    std::vector<Received> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<Received> received_;
};

TEST(HttpClientEncodeForm, PercentEncodesEverythingButUnreservedBytes) {
    struct Case {
        FormFields fields;
        const char* encoded;
    };
    // Encoding goes byte by byte over the UTF-8 text: Ñ is the two bytes C3 91 and becomes %C3%91.
    // A space becomes %20, not a plus sign, and a real plus becomes %2B, so a decoder cannot
    // confuse the two. An empty value keeps its equals sign, and no fields at all give an empty
    // string.
    const std::vector<Case> cases = {
        {{}, ""},
        {{{"tablaPost", "HS_Volterin"}, {"cantPost", "100"}}, "tablaPost=HS_Volterin&cantPost=100"},
        {{{"a b", "c d"}}, "a%20b=c%20d"},
        {{{"k&=", "v&w=x"}}, "k%26%3D=v%26w%3Dx"},
        {{{"extraPost", ""}}, "extraPost="},
        {{{"n", "Ñandú"}}, "n=%C3%91and%C3%BA"},
        {{{"n", "🍾"}}, "n=%F0%9F%8D%BE"},
        {{{"s", "+%/?#:;'\"\\"}}, "s=%2B%25%2F%3F%23%3A%3B%27%22%5C"},
        {{{"kept", "AZaz09-._~"}}, "kept=AZaz09-._~"},
        {{{"line", "a\r\nb"}}, "line=a%0D%0Ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HttpClient::EncodeForm(c.fields), c.encoded);
    }
}

TEST_F(HttpClientTest, PostsTheFormInOrderAndReturnsTheReply) {
    const FormFields fields = {{"tablaPost", "HS_Volterin"},
                               {"user name", "Ana & Bo = 2"},
                               {"scorePost", "-12"},
                               {"ñandú", "🍾 +100% ¿sí?"},
                               {"extraPost", ""}};
    HttpClient client;
    auto exchange = client.PostForm(Url("/echo"), fields);
    ASSERT_TRUE(PollUntilDone(client, exchange));

    EXPECT_TRUE(exchange->ok);
    EXPECT_EQ(exchange->status, 200);
    EXPECT_EQ(exchange->body, "AAA:57|Vorezid:31");
    EXPECT_EQ(exchange->error, "");
    // A finished exchange no longer counts as active, though the test still holds it.
    EXPECT_EQ(client.active(), 0u);

    std::vector<Received> got = received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
    // Compared as raw text because this is what pins the order of the fields; the lookups by name
    // below say nothing about order.
    EXPECT_EQ(got[0].body,
              "tablaPost=HS_Volterin&user%20name=Ana%20%26%20Bo%20%3D%202&scorePost=-12"
              "&%C3%B1and%C3%BA=%F0%9F%8D%BE%20%2B100%25%20%C2%BFs%C3%AD%3F&extraPost=");
    // A real form decoder gets every field back unchanged.
    ASSERT_EQ(got[0].params.size(), fields.size());
    for (const auto& [name, value] : fields) {
        auto it = got[0].params.find(name);
        ASSERT_NE(it, got[0].params.end()) << name;
        EXPECT_EQ(it->second, value);
    }
}

TEST_F(HttpClientTest, NonSuccessStatusIsAFailureAndRedirectsAreNotFollowed) {
    struct Case {
        const char* path;
        long status;
        const char* error;
    };
    HttpClient client;
    // Both replies arrive intact, yet neither counts as ok. One client serves both, so a failed
    // exchange must not spoil the next.
    for (const Case& c : {Case{"/fail", 500, "HTTP 500"}, Case{"/redirect", 302, "HTTP 302"}}) {
        SCOPED_TRACE(c.path);
        auto exchange = client.PostForm(Url(c.path), {{"tablaPost", "HS_Volterin"}});
        ASSERT_TRUE(PollUntilDone(client, exchange));
        EXPECT_FALSE(exchange->ok);
        EXPECT_EQ(exchange->status, c.status);
        EXPECT_EQ(exchange->error, c.error);
    }
    EXPECT_TRUE(received().empty()) << "the redirect to /echo was followed";
}

TEST_F(HttpClientTest, ReplyLongerThanTheCapFails) {
    struct Case {
        const char* path;
        bool ok;
    };
    HttpClient::Options options;
    // The limit is inclusive: 16 bytes pass and 17 fail, whether the length is announced up front
    // or the body comes in chunks without one.
    options.maxBodyBytes = 16;
    HttpClient client(options);
    for (const Case& c :
         {Case{"/bytes/16", true}, Case{"/bytes/17", false}, Case{"/bytes/100000", false},
          Case{"/chunked/16", true}, Case{"/chunked/17", false}}) {
        SCOPED_TRACE(c.path);
        auto exchange = client.PostForm(Url(c.path), {});
        ASSERT_TRUE(PollUntilDone(client, exchange));
        EXPECT_EQ(exchange->ok, c.ok);
        EXPECT_EQ(exchange->error, c.ok ? "" : "reply too large");
        // A reply that is too long leaves the body empty, not cut off at the first 16 bytes, so a
        // caller cannot take a part for the whole.
        EXPECT_EQ(exchange->body, c.ok ? std::string(16, 'x') : "");
    }
}

TEST(HttpClientFailures, RefusedConnectionFails) {
    int port;
    {
        SilentListener closedSoon;  // a port that was free a moment ago and now has no listener
        port = closedSoon.port();
    }
    HttpClient client;
    auto exchange = client.PostForm("http://127.0.0.1:" + std::to_string(port) + "/x", {});
    ASSERT_TRUE(PollUntilDone(client, exchange));
    EXPECT_FALSE(exchange->ok);
    // No reply came, so there is no HTTP status and the field stays 0. The error text is libcurl's
    // own wording, as it is for the timeout in the next test.
    EXPECT_EQ(exchange->status, 0);
    EXPECT_EQ(exchange->error, "Couldn't connect to server");
}

TEST(HttpClientFailures, SilentServerIsFailedByTheTotalTimeout) {
    SilentListener silent;
    HttpClient::Options options;
    // Much shorter than the five seconds or so that PollUntilDone allows, so the client's own
    // limit is what ends the exchange.
    options.totalTimeout = 300ms;
    HttpClient client(options);
    auto exchange = client.PostForm("http://127.0.0.1:" + std::to_string(silent.port()) + "/x",
                                    {{"cantPost", "100"}});
    ASSERT_TRUE(PollUntilDone(client, exchange));
    EXPECT_FALSE(exchange->ok);
    EXPECT_EQ(exchange->error, "Timeout was reached");
}

TEST(HttpClientFailures, UnsupportedSchemeFailsWithoutFetching) {
    HttpClient client;
    // libcurl itself can read file URLs, so the refusal has to come from how the client sets it
    // up. The empty body shows that nothing was read; the wording of the error is left open.
    auto exchange = client.PostForm("file:///etc/passwd", {});
    ASSERT_TRUE(PollUntilDone(client, exchange));
    EXPECT_FALSE(exchange->ok);
    EXPECT_EQ(exchange->body, "");
    EXPECT_FALSE(exchange->error.empty());
}

// An upload whose routine ended with its scene still reaches the server.
TEST_F(HttpClientTest, ExchangeNobodyHoldsStillCompletes) {
    HttpClient client;
    // The returned pointer is dropped at once, so only the client can keep the exchange alive.
    // With nothing to watch, the test waits for the active count to fall to zero instead.
    client.PostForm(Url("/echo"), {{"scorePost", "31"}});
    EXPECT_EQ(client.active(), 1u);
    ASSERT_TRUE(PollUntil(client, [&] { return client.active() == 0; }));
    std::vector<Received> got = received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].body, "scorePost=31");
}

TEST(HttpClientFailures, DestroyingTheClientEndsWhatIsStillRunning) {
    SilentListener silent;
    // Declared outside the inner block so that it outlives the client and can be read after the
    // client's destructor has marked it done.
    std::shared_ptr<const HttpExchange> exchange;
    {
        HttpClient client;
        exchange = client.PostForm("http://127.0.0.1:" + std::to_string(silent.port()) + "/x", {});
        // A few polls let the transfer get under way first, so that the destructor has a running
        // exchange to end rather than one just queued.
        for (int i = 0; i < 5; ++i) client.Poll();
        ASSERT_FALSE(exchange->done);
    }
    EXPECT_TRUE(exchange->done);
    EXPECT_FALSE(exchange->ok);
    EXPECT_EQ(exchange->error, "cancelled");
}

// libcurl's default CA bundle, or empty.
std::string DefaultCaBundle() {
    std::string bundle;
    CURL* probe = curl_easy_init();
    char* path = nullptr;
    // The path is copied into the string before the handle is cleaned up, and a null path leaves
    // the result empty.
    if (probe && curl_easy_getinfo(probe, CURLINFO_CAINFO, &path) == CURLE_OK && path)
        bundle = path;
    if (probe) curl_easy_cleanup(probe);
    return bundle;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Regression: with libcurl's default CA bundle every HTTPS connection parsed all of the bundle's
// certificates (144 on Debian) inside Poll(), on the main loop: 30 to 60 ms of a frame for every
// leaderboard exchange. Measured against this machine's own time to parse the bundle, so the test
// means the same on fast and slow machines; the best of three exchanges, so that a busy machine's
// stray pause is not taken for the fault.
TEST(HttpClientTls, HandshakeDoesNotParseTheWholeCaBundleInsideAPoll) {
    namespace fs = std::filesystem;
    const std::string bundle = DefaultCaBundle();
    if (bundle.empty() || !fs::exists(bundle)) GTEST_SKIP() << "libcurl has no CA bundle here";
    double parseMs = 1e9;
    for (int i = 0; i < 3; ++i) {
        X509_STORE* store = X509_STORE_new();
        // Only the loading is timed, not the creation or freeing of the store. The smallest of the
        // three times is kept, as other work on the machine can only make a run longer.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(X509_STORE_load_file(store, bundle.c_str()), 1);
        parseMs = std::min(parseMs, Milliseconds(std::chrono::steady_clock::now() - start));
        X509_STORE_free(store);
    }
    // The limit at the end is half of this time; below 4 ms it would be under 2 ms, where ordinary
    // delays in a Poll could pass for parsing.
    if (parseMs < 4) GTEST_SKIP() << "the bundle parses in " << parseMs << " ms: nothing to see";

    const fs::path dir = fs::path(::testing::TempDir()) / ("upend-tls-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string();
    const std::string key = (dir / "key.pem").string();
    ASSERT_TRUE(testing_support::WriteSelfSignedCertificate(cert, key));
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Post("/x", [](const httplib::Request&, httplib::Response& reply) {
        reply.set_content("ok", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    // The thread uses the local server by reference, so it has to be stopped and joined, as done
    // below, before the server goes out of scope.
    std::thread serving([&] { server.listen_after_bind(); });
    for (int i = 0; i < 400 && !server.is_running(); ++i) std::this_thread::sleep_for(5ms);

    HttpClient client;  // the game's settings: verification on, the system's authorities
    double bestWorstPollMs = 1e9;
    for (int i = 0; i < 3; ++i) {
        auto exchange = client.PostForm("https://127.0.0.1:" + std::to_string(port) + "/x", {});
        double worstPollMs = 0;
        for (int polls = 0; polls < 1000 && !exchange->done; ++polls) {
            const auto start = std::chrono::steady_clock::now();
            client.Poll();
            // Keeps the longest single Poll, not the sum, as one call is what a frame waits for;
            // the sleep is left out of the timing. If the three exchanges have worst polls of 30,
            // 6 and 5 ms, 5 is kept, and a parse time of 40 ms would set the limit at 20.
            worstPollMs =
                std::max(worstPollMs, Milliseconds(std::chrono::steady_clock::now() - start));
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_TRUE(exchange->done);
        // The failure is wanted: it shows that the certificate really was checked during the polls
        // that were timed. Looking for "certificate" in the error rules out a refused connection
        // or a timeout, which would make the timing meaningless.
        EXPECT_FALSE(exchange->ok) << "no authority of the system signed the certificate";
        EXPECT_NE(exchange->error.find("certificate"), std::string::npos) << exchange->error;
        bestWorstPollMs = std::min(bestWorstPollMs, worstPollMs);
    }
    server.stop();
    serving.join();
    std::error_code ignored;
    // The error code overload keeps a failed clean-up from throwing and so from failing the test.
    fs::remove_all(dir, ignored);
    EXPECT_LT(bestWorstPollMs, parseMs / 2)
        << "a Poll() took as long as parsing the CA bundle (" << parseMs << " ms)";
}

}  // namespace
}  // namespace engine
