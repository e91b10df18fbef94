// The HTTP side of the service, on SQLite: methods and paths, body and rate limits, slow and
// idle clients, pipelining, TLS and the access log.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "Backends.h"
#include "RawSocket.h"

namespace upend::leaderboard::testing {
namespace {

using TransportTest = BackendTest<SqliteBackend>;
using namespace std::chrono_literals;

std::string RawDownload(bool close) {
    const std::string body = "tablaPost=HS_Volterin&cantPost=5";
    return "POST /databases/General/DownloadScoresGeneric.php HTTP/1.1\r\nHost: x\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + (close ? "Connection: close\r\n" : "") + "\r\n" +
           body;
}

std::string RawUpload(const std::string& name, int score) {
    const std::string body = Form({{"tablaPost", "HS_Volterin"},
                                   {"usernamePost", name},
                                   {"scorePost", std::to_string(score)},
                                   {"extraPost", ""}});
    return "POST /databases/General/UpdateScoresGeneric.php HTTP/1.1\r\nHost: x\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The status of one request sent on a new connection from address `from`, 0 for none.
int StatusFrom(int port, const char* from, const std::string& request) {
    RawSocket raw(port, from);
    if (!raw.Send(request)) return 0;
    const std::string reply = raw.ReceiveUntilClosed(std::chrono::seconds(5));
    return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(reply.substr(9, 3)) : 0;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(TransportTest, WrongMethodPathOrBodyTypeIsRefused) {
    auto client = ClientFor(Serve());
    auto get = client.Get(LeaderboardServer::kUploadPath);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
    EXPECT_EQ(get->get_header_value("Allow"), "POST");
    EXPECT_EQ(client.Put(LeaderboardServer::kDownloadPath, "", "text/plain")->status, 405);

    auto unknown =
        client.Post("/databases/General/Other.php", "a=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(unknown->body, "not found");

    auto json = client.Post(LeaderboardServer::kDownloadPath, "{}", "application/json");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->status, 415);
}

TEST_F(TransportTest, BodiesOver8KiBAreRefused) {
    auto client = ClientFor(Serve());
    const std::string head = Form({{"tablaPost", "HS_Volterin"},
                                   {"usernamePost", "Big"},
                                   {"scorePost", "1"},
                                   {"extraPost", ""}});
    const std::string fits = head + std::string(8192 - head.size(), 'x');
    auto at_limit =
        client.Post(LeaderboardServer::kUploadPath, fits, "application/x-www-form-urlencoded");
    ASSERT_TRUE(at_limit);
    EXPECT_EQ(at_limit->status, 200) << at_limit->body;

    auto over = client.Post(LeaderboardServer::kUploadPath, fits + "x",
                            "application/x-www-form-urlencoded");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 413);
    EXPECT_EQ(over->body, "request body too large (limit 8192 bytes)");

    // A body announced far beyond the limit is refused without reading all of it.
    RawSocket raw(servers_.back()->port());
    ASSERT_TRUE(raw.Send(
        "POST /databases/General/UpdateScoresGeneric.php HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 1000000000\r\n\r\n" +
        std::string(100 * 1024, 'x')));
    const std::string reply = raw.ReceiveUntilClosed(5s);
    EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply;
}

TEST_F(TransportTest, UploadsPastTheRateAreRefusedPerAddress) {
    ServerConfig config = TestConfig();
    config.upload_rate = 0.5;  // one token every 2 s: none comes back during the test
    config.upload_burst = 3;
    auto client = ClientFor(Serve(config));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Upload(client, "R", std::to_string(i))->status, 200);
    auto refused = Upload(client, "R", "100");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_FALSE(refused->get_header_value("Retry-After").empty());
    // Downloads are not limited, and the refused upload was not kept.
    EXPECT_EQ(Download(client, "5")->body, "R:2");

    // Every address has a bucket of its own.
    const int port = servers_.back()->port();
    for (const char* from : {"127.0.0.2", "127.0.0.3"}) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(StatusFrom(port, from, RawUpload(from, 10 + i)), 200) << from << " " << i;
        }
        EXPECT_EQ(StatusFrom(port, from, RawUpload(from, 100)), 429) << from;
    }
    const auto table = ParseReply(Download(client, "5")->body);
    EXPECT_EQ(table, (std::map<std::string, int>{{"R", 2}, {"127.0.0.2", 12}, {"127.0.0.3", 12}}));
}

// Regression: nothing limited the connections of one address, or all of them, below the
// descriptor limit: 24,000 idle connections from one host left a normal client 22 requests in
// 20 s. Past a cap the oldest idle connection (of that address, or of anyone at the total cap)
// now gives way; connections in the middle of a request do not, and the newcomer is refused.
TEST_F(TransportTest, ConnectionCapsShedTheOldestIdleConnectionFirst) {
    ServerConfig config = TestConfig();
    config.limits.max_connections_per_address = 10;
    config.limits.max_connections = 22;
    config.limits.keep_alive_timeout = 30s;  // nothing closes for idling during the test
    LeaderboardServer& server = Serve(config);
    const auto open = [&](const char* from, int count, const std::string& send) {
        std::vector<std::unique_ptr<RawSocket>> sockets;
        for (int i = 0; i < count; ++i) {
            sockets.push_back(std::make_unique<RawSocket>(server.port(), from));
            if (send.empty()) {
                // An idle connection is one the service has answered and that then says nothing:
                // waiting for the answer makes sure the service took it before the next one.
                sockets.back()->Send(RawDownload(false));
                sockets.back()->ReceiveAtLeast(12, 2s);
            } else {
                sockets.back()->Send(send);
                std::this_thread::sleep_for(2ms);
            }
        }
        std::this_thread::sleep_for(200ms);  // what is shed has been closed by now
        return sockets;
    };
    const auto closed_by_server = [](RawSocket& socket) {
        bool closed = false;
        socket.ReceiveUntilClosed(10ms, &closed);
        return closed;
    };

    // One address at its cap: each new connection sheds its oldest idle one.
    auto first = open("127.0.0.2", 10, "");
    auto more = open("127.0.0.2", 4, "");
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(closed_by_server(*first[i]), i < 4) << "connection " << i;
    }
    for (auto& socket : more) EXPECT_FALSE(closed_by_server(*socket));
    // Others are served meanwhile, and the newest connections of the capped address too.
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(2s);
    client.set_keep_alive(true);  // and holds one connection open
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Download(client, "5")->status, 200);
    ASSERT_TRUE(more.back()->Send(RawDownload(true)));
    EXPECT_EQ(more.back()->ReceiveUntilClosed(2s).rfind("HTTP/1.1 200", 0), 0u);

    // Connections in the middle of a request are not shed: a newcomer past the cap is refused.
    auto sending = open("127.0.0.3", 10, "POST /databases/General/");
    RawSocket refused(server.port(), "127.0.0.3");
    bool refused_closed = false;
    refused.ReceiveUntilClosed(1s, &refused_closed);
    EXPECT_TRUE(refused_closed);
    for (auto& socket : sending) EXPECT_FALSE(closed_by_server(*socket));

    // At the total cap (127.0.0.2's 9, the keep-alive client, 127.0.0.3's 10 and these 2),
    // the oldest idle connection of anyone gives way: the oldest of 127.0.0.2's still open.
    auto others = open("127.0.0.4", 2, "");
    EXPECT_FALSE(closed_by_server(*first[4]));
    RawSocket newcomer(server.port(), "127.0.0.5");
    ASSERT_TRUE(newcomer.Send(RawDownload(true)));
    EXPECT_EQ(newcomer.ReceiveUntilClosed(2s).rfind("HTTP/1.1 200", 0), 0u);
    bool oldest_closed = false;
    first[4]->ReceiveUntilClosed(1s, &oldest_closed);
    EXPECT_TRUE(oldest_closed);
    EXPECT_FALSE(closed_by_server(*first[5]));
}

TEST_F(TransportTest, ATricklingClientIsCutOff) {
    ServerConfig config = TestConfig();
    config.limits.read_timeout = 800ms;
    config.limits.request_timeout = 1s;
    RawSocket raw(Serve(config).port());
    ASSERT_TRUE(raw.connected());
    const std::string request = RawDownload(false);
    // One byte every 100 ms: well within the read time-out, far beyond the request's bound.
    const auto start = std::chrono::steady_clock::now();
    size_t sent = 0;
    while (sent < request.size() && raw.Send(request.substr(sent, 1))) {
        ++sent;
        bool closed = false;
        raw.ReceiveUntilClosed(100ms, &closed);
        if (closed) break;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(sent, request.size()) << "the whole request got through";
    EXPECT_LT(took, 3s);
    EXPECT_GT(took, 700ms);  // not before the request's bound (nor a byte's time-out)
}

TEST_F(TransportTest, IdleConnectionsDoNotHoldTheWorkers) {
    ServerConfig config = TestConfig();
    config.threads = 2;
    LeaderboardServer& server = Serve(config);
    std::vector<std::unique_ptr<RawSocket>> idle;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(std::make_unique<RawSocket>(server.port()));
        ASSERT_TRUE(idle.back()->connected());
        if (i % 2 == 0) idle.back()->Send("POST /databases/General/");  // half a request
    }
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(2s);
    auto reply = Download(client, "5");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
}

// Regression: a request the HTTP layer reads further than the framing waited for (a second
// Content-Length, a spaced or signed one, none at all, a body refused unread) held a worker
// until the client's time-outs, and so did chunked and "Expect: 100-continue" bodies still
// on their way: as many such clients as workers stopped the service for everyone.
TEST_F(TransportTest, RequestsReadPastTheirFramingDoNotHoldTheWorkers) {
    ServerConfig config = TestConfig();
    config.threads = 2;
    LeaderboardServer& server = Serve(config);
    const std::string head =
        "POST /databases/General/DownloadScoresGeneric.php HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string form = "tablaPost=HS_Volterin&cantPost=5";  // 32 bytes
    struct Case {
        std::string sent;
        std::string rest;        // sent once the others have been served
        std::string reply;       // how the reply starts
        std::string early = "";  // what arrives before the rest is sent
    };
    const Case cases[] = {
        {"Content-Length: 100\r\nContent-Length: 5\r\n\r\n12345", "", "HTTP/1.1 400"},
        {"Content-Length : 5\r\n\r\n12345", "", "HTTP/1.1 400"},
        {"Content-Length: +5\r\n\r\n", "", "HTTP/1.1 400"},
        {"\r\n", "", "HTTP/1.1 400"},  // no length: no body, so no form
        {"Content-Length: 9000\r\n\r\n", "", "HTTP/1.1 413"},
        {"Transfer-Encoding: chunked\r\n\r\n20\r\ntablaPost", form.substr(9) + "\r\n0\r\n\r\n",
         "HTTP/1.1 200"},
        // The interim reply comes while the body is awaited, never after it.
        {"Expect: 100-continue\r\nContent-Length: 32\r\n\r\n", form, "HTTP/1.1 200",
         "HTTP/1.1 100 Continue\r\n\r\n"},
    };
    std::vector<std::unique_ptr<RawSocket>> sockets;
    for (const Case& c : cases) {
        for (size_t i = 0; i < config.threads; ++i) {
            sockets.push_back(std::make_unique<RawSocket>(server.port()));
            ASSERT_TRUE(sockets.back()->Send(head + c.sent));
        }
    }
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(2s);
    auto reply = Download(client, "5");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);

    for (size_t i = 0; i < sockets.size(); ++i) {
        const Case& c = cases[i / config.threads];
        RawSocket& socket = *sockets[i];
        if (!c.rest.empty()) {
            // Still arriving: no thread waits for it.
            EXPECT_EQ(socket.ReceiveUntilClosed(100ms), c.early) << c.sent;
            ASSERT_TRUE(socket.Send(c.rest));
        }
        const std::string got = socket.ReceiveAtLeast(c.reply.size(), 2s);
        EXPECT_EQ(got.substr(0, c.reply.size()), c.reply) << c.sent;
    }
}

// Regression: a worker waited (up to the write time-out) for its client to take the reply,
// so as many clients as workers pipelining downloads and never reading stopped the service.
// The reactor now sends what the socket does not take at once, and every reply still arrives
// whole and in order once the client reads.
TEST_F(TransportTest, ClientsThatDoNotReadTheirRepliesDoNotHoldTheWorkers) {
    ServerConfig config = TestConfig();
    config.threads = 2;
    LeaderboardServer& server = Serve(config);
    for (int i = 0; i < 1000; ++i) {  // a full reply is then about 40 KB
        server.store().Submit("HS_Volterin", std::string(26, 'n') + std::to_string(100000 + i), i);
    }
    const std::string body = "tablaPost=HS_Volterin&cantPost=1000";
    const std::string head =
        "POST /databases/General/DownloadScoresGeneric.php HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(body.size());
    constexpr int kPipelined = 300;  // about 12 MB of replies each, far beyond socket buffers
    std::string requests;
    for (int i = 0; i < kPipelined - 1; ++i) requests += head + "\r\n\r\n" + body;
    requests += head + "\r\nConnection: close\r\n\r\n" + body;  // then the server closes
    std::vector<std::unique_ptr<RawSocket>> readers;
    for (size_t i = 0; i < config.threads; ++i) {
        readers.push_back(std::make_unique<RawSocket>(server.port()));
        ASSERT_TRUE(readers.back()->Send(requests));
    }
    std::this_thread::sleep_for(200ms);  // the workers have filled the sockets by now

    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(2s);
    auto reply = Download(client, "1");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->body, std::string(26, 'n') + "100999:999");

    const std::string last = std::string(26, 'n') + "100000:0";
    bool closed = false;
    const std::string replies = readers.front()->ReceiveUntilClosed(10s, &closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(Count(replies, "HTTP/1.1 200 OK"), static_cast<size_t>(kPipelined));
    EXPECT_EQ(Count(replies, last), static_cast<size_t>(kPipelined));  // each reply's end
}

// Regression: a head the HTTP layer could not read was answered 400 and the connection kept,
// so every later line was read as a new request (6 KB of junk lines made 1,000 replies); two
// differing Content-Lengths waited for the read time-out or were served by the first; bare LF
// line ends got no reply at all. Each now gets one 400 at once and the connection closes.
TEST_F(TransportTest, HeadsThatCannotBeFramedGetOne400AndClose) {
    LeaderboardServer& server = Serve();
    const std::string line = "POST /databases/General/DownloadScoresGeneric.php HTTP/1.1\r\n";
    const std::string fields = "Host: x\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    const std::string form = "tablaPost=HS_Volterin&cantPost=5";  // 32 bytes
    struct Case {
        const char* what;
        std::string sent;
    };
    std::string junk;
    for (int i = 0; i < 2000; ++i) junk += "x\r\n";
    const Case cases[] = {
        {"junk lines", junk + "\r\n"},
        {"bad version", "POST /databases/General/DownloadScoresGeneric.php HTTP/9.9\r\n" + fields +
                            "Content-Length: 32\r\n\r\n" + form},
        {"NUL in the request line", std::string("POST /data\0bases HTTP/1.1\r\n", 27)},
        {"NUL in a header", line + std::string("Host: x\0y\r\n", 11)},
        {"lengths 32 and 40",
         line + fields + "Content-Length: 32\r\nContent-Length: 40\r\n\r\n" + form},
        {"lengths 32 and 5",
         line + fields + "Content-Length: 32\r\nContent-Length: 5\r\n\r\n" + form},
        {"space before the colon", line + fields + "Content-Length : 32\r\n\r\n" + form},
        {"bare LF", "POST /databases/General/DownloadScoresGeneric.php HTTP/1.1\nHost: x\n"},
        {"a second request after a bad one",
         "GET\r\n\r\n" + line + fields + "Content-Length: 32\r\n\r\n" + form},
    };
    for (const Case& c : cases) {
        RawSocket raw(server.port());
        ASSERT_TRUE(raw.Send(c.sent)) << c.what;
        bool closed = false;
        const auto start = std::chrono::steady_clock::now();
        const std::string reply = raw.ReceiveUntilClosed(2s, &closed);
        EXPECT_TRUE(closed) << c.what << ": still open after 2 s";
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << c.what;
        EXPECT_EQ(Count(reply, "HTTP/1.1 "), 1u) << c.what << ": " << reply.substr(0, 200);
        EXPECT_EQ(reply.rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u) << c.what << ": " << reply;
        EXPECT_NE(reply.find("\r\n\r\nbad request"), std::string::npos) << c.what;
    }
    // The same length given twice is one framing, and is served.
    RawSocket twice(server.port());
    ASSERT_TRUE(twice.Send(line + fields +
                           "Content-Length: 32\r\nContent-Length: 32\r\n"
                           "Connection: close\r\n\r\n" +
                           form));
    EXPECT_EQ(twice.ReceiveUntilClosed(2s).rfind("HTTP/1.1 200", 0), 0u);
}

// Regression: a GET with a body was answered 405 and its body left unread, so the next request
// on the connection was read from the middle of it and got no reply until the time-out.
TEST_F(TransportTest, TheBodyOfAnyMethodIsSkippedAsFramed) {
    LeaderboardServer& server = Serve();
    const std::string form = "tablaPost=HS_Volterin&cantPost=5";
    RawSocket raw(server.port());
    for (const char* method : {"GET", "DELETE", "OPTIONS"}) {
        ASSERT_TRUE(raw.Send(std::string(method) +
                             " /databases/General/DownloadScoresGeneric.php HTTP/1.1\r\nHost: x\r\n"
                             "Content-Length: 32\r\n\r\n" +
                             form));
    }
    ASSERT_TRUE(raw.Send(RawDownload(true)));
    bool closed = false;
    const std::string replies = raw.ReceiveUntilClosed(2s, &closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(Count(replies, "HTTP/1.1 405"), 3u) << replies;
    EXPECT_EQ(Count(replies, "HTTP/1.1 200"), 1u) << replies;
}

TEST_F(TransportTest, PipelinedRequestsAreAnsweredInOrder) {
    LeaderboardServer& server = Serve();
    auto client = ClientFor(server);
    ASSERT_EQ(Upload(client, "Pipe", "7")->status, 200);
    RawSocket raw(server.port());
    ASSERT_TRUE(raw.Send(RawDownload(false) + RawDownload(false) + RawDownload(true)));
    bool closed = false;
    const std::string replies = raw.ReceiveUntilClosed(5s, &closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(Count(replies, "HTTP/1.1 200 OK"), 3u) << replies;
    EXPECT_EQ(Count(replies, "Pipe:7"), 3u);
}

TEST_F(TransportTest, ServesTls) {
    TempDir dir;
    ServerConfig config = TestConfig();
    config.cert_file = dir.File("cert.pem");
    config.key_file = dir.File("key.pem");
    WriteSelfSignedCertificate(config.cert_file, config.key_file);
    LeaderboardServer& server = Serve(config);

    httplib::Client tls("https://127.0.0.1:" + std::to_string(server.port()));
    tls.set_ca_cert_path(config.cert_file.c_str());
    tls.enable_server_certificate_verification(true);
    ASSERT_EQ(Upload(tls, "Secure", "12")->status, 200);
    auto reply = Download(tls, "5");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->body, "Secure:12");

    httplib::Client plain("127.0.0.1", server.port());
    plain.set_read_timeout(2s);
    auto refused = Download(plain, "5");
    EXPECT_FALSE(refused && refused->status == 200);
}

TEST_F(TransportTest, LogsOneLinePerRequestWithoutTheBody) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* log = open_memstream(&buffer, &size);
    ServerConfig config = TestConfig();
    config.access_log = log;
    {
        auto client = ClientFor(Serve(config));
        ASSERT_EQ(Upload(client, "SecretNick", "3")->status, 200);
        ASSERT_EQ(Download(client, "0")->status, 400);
        servers_.clear();
    }
    std::fclose(log);
    const std::string lines(buffer, size);
    std::free(buffer);
    EXPECT_EQ(Count(lines, "\n"), 2u) << lines;
    EXPECT_NE(lines.find(" 127.0.0.1 POST /databases/General/UpdateScoresGeneric.php 200 2 "),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find(" 127.0.0.1 POST /databases/General/DownloadScoresGeneric.php 400 "),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("us\n"), std::string::npos);
    EXPECT_EQ(lines.find("SecretNick"), std::string::npos) << "the body was logged";
}

// Regression: the log's clock started when the service read a whole request, so time a request
// spent arriving, or waiting unread, was not counted (the log said 1.3-3.5 ms where clients saw
// 9-33 ms).
TEST_F(TransportTest, TheLogTimesARequestFromItsFirstByte) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* log = open_memstream(&buffer, &size);
    ServerConfig config = TestConfig();
    config.access_log = log;
    {
        RawSocket raw(Serve(config).port());
        const std::string request = RawDownload(true);
        ASSERT_TRUE(raw.Send(request.substr(0, 20)));
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(raw.Send(request.substr(20)));
        EXPECT_EQ(raw.ReceiveUntilClosed(2s).rfind("HTTP/1.1 200", 0), 0u);
        servers_.clear();
    }
    std::fclose(log);
    const std::string line(buffer, size);
    std::free(buffer);
    const size_t end = line.rfind("us\n");
    ASSERT_NE(end, std::string::npos) << line;
    const long micros = std::stol(line.substr(line.rfind(' ', end) + 1));
    // Timed from the request's head (about 300 ms before its end), not from its last byte (about
    // 0); the service may read the first bytes a little late on a loaded machine.
    EXPECT_GE(micros, 150000) << line;
    EXPECT_LT(micros, 2000000) << line;
}

}  // namespace
}  // namespace upend::leaderboard::testing
