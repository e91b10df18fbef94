// HTTP by the rules (RFC 9110 and 9112), one case a row, over raw sockets: how a request may
// be framed, what a reply says about the connection, and that nothing smuggled past one
// request's framing is ever served as another. Also the one-listener rule for the port.
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "Backends.h"
#include "RawSocket.h"

namespace upend::leaderboard::testing {
namespace {

using HttpRulesTest = BackendTest<SqliteBackend>;
using namespace std::chrono_literals;

// The rows below write Content-Length: 32 by hand and cut this string at byte 9, so changing its
// length means changing those rows too.
const std::string kForm = "tablaPost=HS_Volterin&cantPost=5";  // 32 bytes
// Stops before the blank line, so each use appends its own framing headers, the empty line that
// ends the head, and the body.
const std::string kDownloadLine =
    "POST /databases/General/DownloadScoresGeneric.php HTTP/1.1\r\nHost: x\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n";

// Builds a complete upload to place behind another request. Its length is computed from the body,
// so a server that took these bytes for a new request would have what it needs to store Hidden
// with 99, and the download that ends FramingRules would show it.
std::string HiddenUpload() {
    const std::string body = Form({{"tablaPost", "HS_Volterin"},
                                   {"usernamePost", "Hidden"},
                                   {"scorePost", "99"},
                                   {"extraPost", ""}});
    return "POST /databases/General/UpdateScoresGeneric.php HTTP/1.1\r\nHost: x\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Each search resumes one byte after the last match, and the loop ends when find returns npos.
size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

struct Exchange {
    std::string replies;
    bool closed = false;
};

// Writes all the bytes on a fresh connection before reading anything, so several requests in one
// string arrive pipelined. A failed send returns empty replies with closed still false, which the
// callers' checks on the reply text then report. The receive must also return when the server
// keeps the connection open, since some rows expect exactly that.
Exchange Send(int port, const std::string& bytes) {
    RawSocket raw(port);
    Exchange exchange;
    if (!raw.Send(bytes)) return exchange;
    exchange.replies = raw.ReceiveUntilClosed(400ms, &exchange.closed);
    return exchange;
}

TEST_F(HttpRulesTest, FramingRules) {
    const int port = Serve().port();
    std::string many_headers;
    // The lines run from "X-0: y" to "X-9999: y" and come to 108,890 bytes with their line ends,
    // though none is longer than 11 bytes.
    for (int i = 0; i < 10000; ++i) many_headers += "X-" + std::to_string(i) + ": y\r\n";
    struct Case {
        const char* what;
        std::string sent;
        const char* reply;  // how the (first) reply starts
        bool closed;        // the connection is closed after it
        size_t replies = 1;
    };
    // Chunk sizes are hexadecimal: 9 covers tablaPost, 17 covers the other 23 bytes of the form,
    // and 2001 announces 8193 bytes, matching the 0x2001 filler. The keep-alive row sends two 1.0
    // requests; the first asks to stay open and the second does not, hence two replies and then a
    // close.
    const Case cases[] = {
        {"chunked beside a length, a hidden upload after the last chunk",
         kDownloadLine + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" +
             HiddenUpload(),
         "HTTP/1.1 400", true},
        {"a length after chunked",
         kDownloadLine + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n" +
             HiddenUpload(),
         "HTTP/1.1 400", true},
        {"a coding the service does not implement",
         kDownloadLine + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", "HTTP/1.1 501", true},
        {"a coding without chunked", kDownloadLine + "Transfer-Encoding: gzip\r\n\r\n" + kForm,
         "HTTP/1.1 400", true},
        {"a chunked body within the cap",
         kDownloadLine + "Transfer-Encoding: chunked\r\n\r\n9\r\ntablaPost\r\n17\r\n" +
             kForm.substr(9) + "\r\n0\r\n\r\n",
         "HTTP/1.1 200", false},
        {"a chunked body over the cap",
         kDownloadLine + "Transfer-Encoding: chunked\r\n\r\n2001\r\n" + std::string(0x2001, 'x') +
             "\r\n0\r\n\r\n",
         "HTTP/1.1 413", true},
        {"an absolute-form target",
         "POST http://example.test/databases/General/DownloadScoresGeneric.php HTTP/1.1\r\n"
         "Host: example.test\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: 32\r\n\r\n" +
             kForm,
         "HTTP/1.1 200", false},
        {"HTTP/1.0 asking to keep the connection",
         "POST /databases/General/DownloadScoresGeneric.php HTTP/1.0\r\nConnection: keep-alive\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 32\r\n\r\n" +
             kForm + "GET /databases/General/DownloadScoresGeneric.php HTTP/1.0\r\n\r\n",
         "HTTP/1.0 200 OK\r\n", true, 2},
        {"HTTP/1.0 without keep-alive",
         "GET /databases/General/DownloadScoresGeneric.php HTTP/1.0\r\n\r\n", "HTTP/1.0 405", true},
        {"a lower-case method: unknown, but framed",
         "post /databases/General/DownloadScoresGeneric.php HTTP/1.1\r\nHost: x\r\n"
         "Content-Length: 32\r\n\r\n" +
             kForm,
         "HTTP/1.1 501", false},
        {"a malformed request line", "POST  /databases HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 400",
         true},
        {"10,000 small headers", kDownloadLine + many_headers + "\r\n", "HTTP/1.1 431", true},
        {"one header of 20 KB", kDownloadLine + "X: " + std::string(20000, 'y') + "\r\n\r\n",
         "HTTP/1.1 431", true},
        {"Expect: 100-continue with its body already sent",
         kDownloadLine + "Expect: 100-continue\r\nContent-Length: 32\r\n\r\n" + kForm,
         "HTTP/1.1 200", false},
    };
    // The rows share one server but each has its own connection, so the download after the loop
    // covers what all of them sent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Exchange got = Send(port, c.sent);
        // rfind limited to position 0 can match only at the very start, so this is a starts-with
        // test.
        EXPECT_EQ(got.replies.rfind(c.reply, 0), 0u) << got.replies.substr(0, 300);
        // Counts status lines: an answer to the upload hidden behind a refused request would make
        // two here instead of one.
        EXPECT_EQ(Count(got.replies, "HTTP/1."), c.replies) << got.replies.substr(0, 600);
        EXPECT_EQ(got.closed, c.closed);
        // A 1.1 reply says when it closes; a 1.0 one says when it does not.
        if (got.replies.starts_with("HTTP/1.1") && c.closed) {
            EXPECT_NE(got.replies.find("Connection: close\r\n"), std::string::npos);
        }
        if (got.replies.starts_with("HTTP/1.0") && c.replies > 1) {
            EXPECT_NE(got.replies.find("Connection: keep-alive\r\n"), std::string::npos);
        }
        // The search is case-sensitive and includes the colon, so "Connection: keep-alive" does
        // not trip it.
        EXPECT_EQ(got.replies.find("Keep-Alive:"), std::string::npos) << "advertised";
    }
    auto client = ClientFor(*servers_.back());
    EXPECT_EQ(Download(client, "10")->body.find("Hidden"), std::string::npos)
        << "a smuggled upload was stored";
}

TEST_F(HttpRulesTest, TheLastRequestOfAConnectionSaysItCloses) {
    ServerConfig config = TestConfig();
    // Four requests go out in one write against a limit of three, so the fourth must get no reply.
    config.limits.keep_alive_max = 3;
    const int port = Serve(config).port();
    std::string three;
    for (int i = 0; i < 3; ++i) three += kDownloadLine + "Content-Length: 32\r\n\r\n" + kForm;
    const Exchange got = Send(port, three + kDownloadLine + "Content-Length: 32\r\n\r\n" + kForm);
    EXPECT_TRUE(got.closed);
    EXPECT_EQ(Count(got.replies, "HTTP/1.1 200"), 3u) << got.replies;
    // One announcement for three replies: a client told of a close by an earlier reply would give
    // up requests it could still send.
    EXPECT_EQ(Count(got.replies, "Connection: close"), 1u);
    EXPECT_NE(got.replies.rfind("Connection: close"), got.replies.find("HTTP/1.1 200"));
}

// Regression: with SO_REUSEPORT a second service on the same port started silently, and
// requests were split between two builds and two databases.
TEST_F(HttpRulesTest, ASecondServiceOnABusyPortRefusesToStart) {
    const int port = Serve().port();
    ServerConfig config = TestConfig();
    config.port = port;
    // Only Start is expected to throw, so construction stays outside the try block.
    LeaderboardServer second(config, backend_.MakeStore());
    try {
        second.Start();
        ADD_FAILURE() << "a second listener started on port " << port;
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("in use"), std::string::npos) << error.what();
    }

    // The same rule across processes: the executable gets the busy port but a database of its own,
    // so the port is what the two services contend for.
    const std::string binary = std::string(UPEND_BINARY_DIR) + "/server/upend-leaderboard";
    TempDir dir;
    ChildProcess child({binary, "--port", std::to_string(port), "--db", dir.File("other.db")},
                       ChildOptions{.stderr_to_stdout = true});
    // The refusal must be the first line printed. With stderr merged into stdout it is seen
    // whichever stream carries it.
    const auto line = child.ReadLine(10s);
    ASSERT_TRUE(line);
    EXPECT_NE(line->find("in use"), std::string::npos) << *line;
    const int status = child.Wait();
    // WEXITSTATUS has a meaning only for a process that exited by itself, so WIFEXITED is tested
    // first and a death by signal fails here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}

}  // namespace
}  // namespace upend::leaderboard::testing
