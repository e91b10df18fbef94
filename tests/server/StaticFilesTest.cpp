// The web game's files served beside the leaderboard (--web): only the game's own files, with
// their web types, compressed copies for clients that take them, revalidation by ETag, and
// nothing else from the disk however the path is spelled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "LeaderboardServer.h"
#include "RawSocket.h"
#include "ServerTestSupport.h"
#include "SqliteScoreStore.h"

namespace upend::leaderboard::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given. The stream is a temporary, so the file is flushed and
// closed when the statement ends, before a server is asked for it.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A built game in site/, and beside it (outside the served folder) a secret.
class StaticFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(dir.File("site"));
        fs::create_directory(dir.File("site/sub"));
        Write(dir.File("secret.txt"), "SECRET outside");
        Write(Site("index.html"), "<!doctype html>game page");
        // The length is given because the bytes begin with a NUL: built from the bare literal, the
        // string would be empty.
        Write(Site("upend.wasm"), std::string("\0asm\1\0\0\0", 8));
        // The .gz files hold plain marker text, not gzip data, so a test can tell from the body
        // which copy was sent.
        Write(Site("upend.wasm.gz"), "GZIP-OF-WASM");
        Write(Site("page.js"), "console.log('page')");
        Write(Site("page.js.gz"), "GZIP-OF-PAGE");
        Write(Site("notes.txt"), "SECRET notes");  // a type the game never serves
        Write(Site(".hidden.js"), "SECRET hidden");
        Write(Site("sub/inner.js"), "SECRET inner");
        // The link's name has a served type and lies in the site, but its target is the secret
        // outside it.
        fs::create_symlink(dir.File("secret.txt"), Site("link.js"));
        StartServer(TestConfig().threads);
    }

    // (Re)starts the service on the site as it is now.
    void StartServer(size_t threads) {
        // The old client and server go first. Assigning over them would build the new server while
        // the old one still had scores.db open.
        client.reset();
        server.reset();
        ServerConfig config = TestConfig();
        config.threads = threads;
        config.web_dir = dir.File("site");
        server = std::make_unique<LeaderboardServer>(
            config, std::make_unique<SqliteScoreStore>(dir.File("scores.db"), 2));
        // Start() gives the port to connect to. It may differ after a restart, so the client is
        // made anew each time.
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Start());
        client->set_decompress(false);  // the bytes as sent
    }

    std::string Site(const std::string& name) const { return dir.File("site/" + name); }

    // The result is empty when the exchange itself failed, so it has to be checked before it is
    // dereferenced.
    httplib::Result Get(const std::string& path, httplib::Headers headers = {}) {
        return client->Get(path, headers);
    }

    // Members are destroyed in reverse order: the client, then the server, and last the folder the
    // server works in.
    TempDir dir;
    std::unique_ptr<LeaderboardServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(StaticFilesTest, ServesTheGamesFilesWithTheirWebTypes) {
    const struct {
        const char* path;
        const char* type;
        // A std::string and not a char pointer, since the wasm body holds NULs at which a C string
        // comparison would stop.
        std::string body;
    } cases[] = {
        {"/", "text/html; charset=utf-8", "<!doctype html>game page"},
        {"/index.html", "text/html; charset=utf-8", "<!doctype html>game page"},
        {"/upend.wasm", "application/wasm", std::string("\0asm\1\0\0\0", 8)},
        {"/page.js", "text/javascript; charset=utf-8", "console.log('page')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto reply = Get(c.path);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->get_header_value("Content-Type"), c.type);
        EXPECT_EQ(reply->body, c.body);
        EXPECT_EQ(reply->get_header_value("Cache-Control"), "no-cache");
        EXPECT_EQ(reply->get_header_value("X-Content-Type-Options"), "nosniff");
    }
}

TEST_F(StaticFilesTest, NothingOutsideTheGamesFilesIsReachable) {
    // The paths cover climbing out of the folder, plain and %-encoded (%2E%2E%2F is ../), a
    // subfolder, an unserved type, a hidden file, a symlink, the .gz copy asked for by name, a
    // doubled or trailing slash and an encoded NUL.
    for (const char* path :
         {"/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/%2E%2E%2Fsecret.txt",
          "/sub/inner.js", "/sub/", "/sub", "/notes.txt", "/.hidden.js", "/link.js",
          "/upend.wasm.gz", "/missing.js", "//etc/passwd", "/index.html/", "/%00index.html"}) {
        SCOPED_TRACE(path);
        auto reply = Get(path);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 404);
        EXPECT_EQ(reply->body.find("SECRET"), std::string::npos);
        EXPECT_EQ(reply->body.find("game page"), std::string::npos);  // no listing either
    }
}

TEST_F(StaticFilesTest, SendsTheCompressedCopyOnlyToClientsThatTakeIt) {
    const struct {
        const char* acceptEncoding;
        bool gzip;
    } cases[] = {
        {"gzip, deflate, br", true},
        {"br;q=1.0, GZIP;q=0.5", true},
        {"gzip;q=0", false},
        {"deflate", false},
        {"", false},
    };
    // Coding names match in any case, and gzip is expected even where br is preferred, while q=0
    // refuses it outright.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.acceptEncoding);
        httplib::Headers headers;
        // The empty case sends no Accept-Encoding header at all, rather than an empty one.
        if (*c.acceptEncoding) headers.emplace("Accept-Encoding", c.acceptEncoding);
        auto reply = Get("/upend.wasm", headers);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->get_header_value("Content-Type"), "application/wasm");
        // Vary is expected on the uncompressed replies too, or a shared cache could hand one
        // client's form to another.
        EXPECT_EQ(reply->get_header_value("Vary"), "Accept-Encoding");
        // A missing header reads as "", so this also checks that plain replies name no encoding.
        EXPECT_EQ(reply->get_header_value("Content-Encoding"), c.gzip ? "gzip" : "");
        EXPECT_EQ(reply->body,
                  c.gzip ? std::string("GZIP-OF-WASM") : std::string("\0asm\1\0\0\0", 8));
    }
    // A text file goes compressed once, whatever copies lie beside it.
    client->set_decompress(true);
    // The client now undoes one layer of gzip. Getting the script back shows real compression of
    // page.js: the marker text in page.js.gz would not decode, and a doubly compressed body would
    // still be gzip.
    auto page = Get("/page.js", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(page->body, "console.log('page')");
}

TEST_F(StaticFilesTest, AnUnchangedFileIsRevalidatedWithoutItsBytes) {
    auto first = Get("/page.js");
    ASSERT_TRUE(first);
    const std::string etag = first->get_header_value("ETag");
    ASSERT_FALSE(etag.empty());
    auto again = Get("/page.js", {{"If-None-Match", etag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());
    // The tag of one file must not validate another, so index.html comes back in full.
    auto other = Get("/index.html", {{"If-None-Match", etag}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);
}

// Regression: every Range got 206 with the whole file and no Content-Range, one past the end
// too, and an unknown unit 416.
TEST_F(StaticFilesTest, RangesAreAnsweredByTheRules) {
    const std::string page = "console.log('page')";  // 19 bytes, sent as they are
    // Kept in a variable that outlives the table, because the last case stores its c_str().
    const std::string etag = Get("/page.js")->get_header_value("ETag");
    const struct {
        const char* range;
        const char* if_range;
        int status;
        // An absent header reads as "", so such cases also require that no Content-Range is sent.
        const char* content_range;  // "" for none
        std::string body;
    } cases[] = {
        {"bytes=0-6", "", 206, "bytes 0-6/19", "console"},
        {"bytes=8-", "", 206, "bytes 8-18/19", "log('page')"},
        {"bytes=-6", "", 206, "bytes 13-18/19", "page')"},
        {"bytes=12-1000", "", 206, "bytes 12-18/19", "'page')"},
        {"BYTES = 0-0", "", 206, "bytes 0-0/19", "c"},
        {"bytes=19-", "", 416, "bytes */19", "range not satisfiable"},
        {"bytes=-0", "", 416, "bytes */19", "range not satisfiable"},
        {"items=0-3", "", 200, "", page},
        {"bytes=0-1,4-5", "", 200, "", page},
        {"bytes=5-2", "", 200, "", page},
        {"bytes=x-2", "", 200, "", page},
        {"bytes=0-6", "\"stale\"", 200, "", page},
        {"bytes=0-6", etag.c_str(), 206, "bytes 0-6/19", "console"},
    };
    // With 19 bytes the last offset is 18: "-6" starts at 19 - 6 = 13, and 12-1000 is cut to
    // 12-18. A start at 19 or a suffix of 0 selects nothing and gets 416. Unknown units, several
    // ranges, malformed ranges and a stale If-Range get the whole file with 200.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.range) + " / If-Range " + c.if_range);
        httplib::Headers headers{{"Range", c.range}};
        if (*c.if_range) headers.emplace("If-Range", c.if_range);
        auto reply = Get("/page.js", headers);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(reply->get_header_value("Content-Range"), c.content_range);
        EXPECT_EQ(reply->body, c.body);
    }
}

TEST_F(StaticFilesTest, IfNoneMatchComparesWeaklyAndReadsLists) {
    const std::string etag = Get("/page.js")->get_header_value("ETag");
    const struct {
        std::string if_none_match;
        int status;
    } cases[] = {
        {etag, 304}, {"W/" + etag, 304}, {"\"other\", " + etag, 304},
        {"*", 304},  {"\"other\"", 200}, {etag.substr(0, etag.size() - 2) + "\"", 200},
    };
    // The last case drops the tag's final character and closes the quote again, so a match on a
    // mere prefix would show up as a 304.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.if_none_match);
        auto reply = Get("/page.js", {{"If-None-Match", c.if_none_match}});
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
    }
    // The compressed copy is another representation, with a tag of its own.
    auto gzip = Get("/page.js", {{"Accept-Encoding", "gzip"}, {"If-None-Match", etag}});
    ASSERT_TRUE(gzip);
    EXPECT_EQ(gzip->status, 200);
    EXPECT_NE(gzip->get_header_value("ETag"), etag);
}

// The game's megabytes go out as the client takes them: a phone slow to read them holds up no
// other client on the same serving thread, and still gets every byte.
TEST_F(StaticFilesTest, ALargeFileLeftUnreadHoldsUpNoOtherClient) {
    // More than loopback's socket buffers take, of bytes that do not compress.
    std::string big(24u << 20, '\0');
    // A fixed seed gives the same bytes each run. The top byte of the state is used because the
    // low byte of such a generator repeats within 256 steps, which would compress well.
    uint32_t seed = 12345;
    for (char& c : big) c = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
    Write(Site("big.wasm"), big);
    // With a single serving thread both clients must share it; with more, the second could be
    // answered elsewhere and the test would prove nothing.
    StartServer(1);

    RawSocket slow(server->port());
    ASSERT_TRUE(slow.Send("GET /big.wasm HTTP/1.1\r\nHost: x\r\n\r\n"));
    // One byte is enough to show the reply is under way. Nothing more is read from this socket
    // until the other client has its answer.
    std::string reply = slow.ReceiveAtLeast(1, std::chrono::seconds(5));
    ASSERT_FALSE(reply.empty()) << "no reply began";
    httplib::Client other("127.0.0.1", server->port());
    other.set_read_timeout(std::chrono::seconds(2));  // well under the write time-out
    auto scores = Download(other, "10");
    ASSERT_TRUE(scores) << "the leaderboard waited for the slow reader";
    EXPECT_EQ(scores->status, 200);

    // The count includes the response head, so this read can end short of the body by up to the
    // head's length; the rest is fetched below.
    reply += slow.ReceiveAtLeast(big.size(), std::chrono::seconds(30));
    const size_t head = reply.find("\r\n\r\n");
    ASSERT_NE(head, std::string::npos);
    // The 4 is the blank line, \r\n\r\n, between head and body.
    const size_t whole = head + 4 + big.size();
    if (reply.size() < whole) {
        reply += slow.ReceiveAtLeast(whole - reply.size(), std::chrono::seconds(30));
    }
    EXPECT_NE(reply.find("Content-Length: " + std::to_string(big.size())), std::string::npos);
    // Exact equality also catches surplus bytes after the body.
    ASSERT_EQ(reply.size(), whole);
    // Compared inside EXPECT_TRUE, since a failing EXPECT_EQ would print both 24 MiB strings.
    EXPECT_TRUE(reply.compare(head + 4, std::string::npos, big) == 0);
}

TEST_F(StaticFilesTest, TheLeaderboardAnswersBesideTheGame) {
    auto uploaded = Upload(*client, "Ana", "12");
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->status, 200);
    auto scores = Download(*client, "10");
    ASSERT_TRUE(scores);
    EXPECT_EQ(ParseReply(scores->body).at("Ana"), 12);
    // The upload path still belongs to the leaderboard: a GET there is a wrong method, 405, and
    // not a missing file, 404.
    auto get = Get(LeaderboardServer::kUploadPath);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
}

TEST(StaticFilesFolderTest, AFolderThatIsNoBuiltGameIsRefusedAtStart) {
    TempDir dir;
    // Three refusals follow: a folder with a script but no index.html, a path that is a file, and
    // a path that does not exist.
    Write(dir.File("page.js"), "no index");
    EXPECT_THROW(StaticFiles(dir.path()), std::invalid_argument);
    EXPECT_THROW(StaticFiles(dir.File("page.js")), std::invalid_argument);
    EXPECT_THROW(StaticFiles(dir.File("absent")), std::invalid_argument);
}

}  // namespace
}  // namespace upend::leaderboard::testing
