// The leaderboard client in the real game scene against hosts that fail in every way we could
// think of: down, hanging, slow, answering garbage, too much, invalid UTF-8, an error status, a
// certificate that does not verify. For each, a table is first fetched and shown from a good
// host; then a fetch and an upload run against the faulty one while frames are paced at 60 a
// second and each frame's wall time is measured. Play must go on (no frame held up by the
// network), the scores screen must keep its lines, and the log must say what went wrong.
// The figures are printed as a table (docs/robustness.md quotes them).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SelfSignedCertificate.h"
#include "engine/UiText.h"
#include "game/FaultyLeaderboard.h"
#include "game/NetworkFrames.h"
#include "game/online/HighscoreManager.h"
#include "game/online/HighscoresDisplay.h"
#include "scenes/GameScene.h"
#include "tests/support/SilentListener.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_support::FaultyLeaderboard;
using Reply = FaultyLeaderboard::Reply;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr double kSlowFrameMs = 2 * kBudgetMs;
// A frame that waited on an exchange lasts as long as the exchange: seconds for the hanging and
// slow hosts. No frame of a game that does not block comes near this, however busy the machine.
constexpr double kBlockedFrameMs = 250;
constexpr const char* kFetchError = "Error descargando scores: ";
constexpr const char* kGoodTable = "AAA:57|BBB:31";

// Wall times of frames paced like a display's refresh: a frame starts every 1/60 s (or at once
// when the last one ran late), Step() is timed, the rest of the period is slept.
struct FrameTimes {
    std::vector<double> ms;

    double Max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    double P99() const {
        if (ms.empty()) return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<size_t>(std::ceil(0.99 * sorted.size())) - 1];
    }
    size_t Over(double limitMs) const {
        return static_cast<size_t>(
            std::count_if(ms.begin(), ms.end(), [&](double t) { return t > limitMs; }));
    }
};

FrameTimes RunPaced(engine::Runtime& runtime, const std::function<bool()>& done,
                    Clock::duration limit) {
    FrameTimes times;
    const auto period = std::chrono::nanoseconds(16'666'667);
    const auto end = Clock::now() + limit;
    auto next = Clock::now();
    while (!done() && Clock::now() < end) {
        const auto start = Clock::now();
        runtime.Step(kFrame);
        times.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        next = std::max(next + period, Clock::now() - period);
        std::this_thread::sleep_until(next);
    }
    return times;
}

// A loopback port with nothing listening on it: connections are refused.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

std::vector<std::string> FetchErrors(const engine::testing::LogCapture& log) {
    std::vector<std::string> found;
    for (const std::string& e : log.errors())
        if (e.starts_with(kFetchError)) found.push_back(e);
    return found;
}

// The game scene with its leaderboard client, a `timeout` for every exchange (the game's own is
// the HTTP client's 30 s default; a short one keeps the hanging cases short).
class OnlineGame {
public:
    OnlineGame(const std::string& host, std::chrono::milliseconds timeout, std::string caFile)
        : runtime_(Options(timeout, std::move(caFile))) {
        runtime_.settings().Set("leaderboard.host", host);
        runtime_.store().SetInt("PrivacyPolicy", 1);  // accepted at the intro: scores may leave
        scenes::RegisterGame(runtime_);
        runtime_.LoadSceneNow(scenes::kGameSceneName);
        for (engine::Object* o : runtime_.scene()->objects())
            if (auto* found = o->Get<HighscoresDisplay>()) view_ = found;
    }

    engine::Runtime& runtime() { return runtime_; }
    HighscoreManager& client() { return *HighscoreManager::_instance; }
    bool hasView() const { return view_ != nullptr; }

    // Shows the scores screen as the menu does: every object above the list becomes active.
    void ShowScores() {
        std::vector<engine::Object*> chain;
        for (engine::Object* o = &view_->object(); o != nullptr; o = o->parent())
            chain.push_back(o);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SetActive(true);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const engine::UiText* line : view_->entradas) lines.push_back(line->text);
        return lines;
    }
    bool Idle() {
        return !client().uploading && !client().downloading && runtime_.http().active() == 0;
    }
    // Points both exchanges at another host, as a changed setting would on the next start.
    void PointAt(const std::string& host) {
        client().uploadUrl = host + HighscoreManager::kUploadPath;
        client().downloadUrl = host + HighscoreManager::kDownloadPath;
    }

private:
    static engine::RuntimeOptions Options(std::chrono::milliseconds timeout, std::string caFile) {
        engine::RuntimeOptions options;
        options.http.totalTimeout = timeout;
        options.http.caFile = std::move(caFile);
        return options;
    }

    engine::Runtime runtime_;
    HighscoresDisplay* view_ = nullptr;
};

// What the scores screen must show once the faulty exchanges are over, when the host answered.
struct Shown {
    std::vector<std::string> lines;  // the first lines, in order; the others unchanged
    size_t entries = 0;              // entries in the held table; 0: not checked (every one 0)
};

using StartHost = std::function<std::string(std::vector<std::shared_ptr<void>>& keep)>;

struct Fault {
    std::string name;
    // Starts the faulty host; returns its address. `keep` holds whatever must outlive the game.
    StartHost start;
    std::chrono::milliseconds timeout{2000};
    std::string caFile;
    // The fetch failures' description after "Error descargando scores: "; empty: they succeed.
    std::string error;
    bool errorVaries = false;  // libcurl words it by version: `error` is a part of it
    Shown shown;
};

// A host whose exchanges fail with `error`.
Fault Failing(std::string name, StartHost start, std::string error,
              std::chrono::milliseconds timeout = 2000ms) {
    Fault fault;
    fault.name = std::move(name);
    fault.start = std::move(start);
    fault.timeout = timeout;
    fault.error = std::move(error);
    return fault;
}

// A host that answers: the reply is read as a table.
Fault Answered(std::string name, StartHost start, Shown shown,
               std::chrono::milliseconds timeout = 2000ms, std::string caFile = "") {
    Fault fault;
    fault.name = std::move(name);
    fault.start = std::move(start);
    fault.timeout = timeout;
    fault.caFile = std::move(caFile);
    fault.shown = std::move(shown);
    return fault;
}

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// Hosts that answer both paths with `reply` (an upload's reply is never read).
StartHost Answering(Reply reply) {
    return [reply](std::vector<std::shared_ptr<void>>& keep) {
        auto server =
            std::make_shared<FaultyLeaderboard>([reply](const std::string&) { return reply; });
        keep.push_back(server);
        return server->host();
    };
}

std::string NoDigits(size_t n) {
    std::mt19937 random(11);
    std::string bytes(n, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
        if (c >= '0' && c <= '9') c = 'x';  // so no score can be read: every entry scores 0
    }
    return bytes;
}

// 1000 entries named AAA..., BBB..., 1000 bytes each, scored 1000 down to 1: just under the
// client's 1 MiB cap. The body, and the lines the list shows of it.
constexpr int kHugeEntries = 1000;
constexpr size_t kHugeName = 1000;
std::string HugeName(int i) { return Repeat(static_cast<char>('A' + i % 26), kHugeName); }
std::string HugeNames() {
    std::string body;
    for (int i = 0; i < kHugeEntries; ++i)
        body += HugeName(i) + ":" + std::to_string(kHugeEntries - i) + "|";
    return body;
}
std::vector<std::string> HugeNameLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < kHugeEntries; ++i)
        lines.push_back(std::to_string(kHugeEntries - i) + " - " + HugeName(i));
    return lines;
}

std::vector<Fault> Faults(const fs::path& certDir) {
    const std::string cert = (certDir / "cert.pem").string();
    const std::string key = (certDir / "key.pem").string();
    const std::string invalidUtf8 =
        "\xff\xfe"
        "AAA:90|B\xc3(:80|\xc0\xaf:70";
    auto tls = [cert, key](std::vector<std::shared_ptr<void>>& keep) {
        auto server = std::make_shared<FaultyLeaderboard>(
            [](const std::string&) {
                return Reply{200, "TLS:88"};
            },
            cert, key);
        keep.push_back(server);
        return server->host();
    };
    // Answers a fetch 10 s late (the upload at once, so that the fetch after it starts at once).
    auto slow = [](std::vector<std::shared_ptr<void>>& keep) {
        auto server = std::make_shared<FaultyLeaderboard>([](const std::string& path) {
            if (path == HighscoreManager::kUploadPath) return Reply{200, "ok"};
            return Reply{200, "ZZZ:99|AAA:57", false, 10s};
        });
        keep.push_back(server);
        return server->host();
    };
    Fault untrusted = Failing("TLS, self-signed certificate", tls, "certificate");
    untrusted.errorVaries = true;
    return {
        Failing(
            "service down (connection refused)",
            [](auto&) { return "http://127.0.0.1:" + std::to_string(FreePort()); },
            "Couldn't connect to server"),
        // ".invalid" never resolves; libcurl resolves names on a thread of its own.
        Failing(
            "host name that does not resolve",
            [](auto&) { return std::string("http://upend.invalid"); },
            "Couldn't resolve host name"),
        Failing(
            "accepts, never answers",
            [](std::vector<std::shared_ptr<void>>& keep) {
                auto silent = std::make_shared<testing_support::SilentListener>();
                keep.push_back(silent);
                return silent->host();
            },
            "Timeout was reached"),
        Failing("answers after 10 s, time-out 2 s", slow, "Timeout was reached"),
        Answered("answers after 10 s, time-out 12 s", slow, {{"99 - ZZZ", "57 - AAA"}, 2}, 12000ms),
        Answered("garbage: 4 KiB of random bytes", Answering({200, NoDigits(4096)}), {}),
        Answered("garbage: no ':' nor '|'",
                 Answering({200, "<html><body>Service Unavailable</body></html>"}), {}),
        Answered("garbage: 1000 entries, 1000-byte names", Answering({200, HugeNames()}),
                 {HugeNameLines(), kHugeEntries}),
        Failing("10 MB body, declared length", Answering({200, Repeat('x', 10 << 20)}),
                "reply too large"),
        Failing("10 MB body, chunked", Answering({200, Repeat('x', 10 << 20), true}),
                "reply too large"),
        Answered("invalid UTF-8 in names", Answering({200, invalidUtf8}),
                 {{"90 - \xff\xfe"
                   "AAA",
                   "80 - B\xc3(", "70 - \xc0\xaf"},
                  3}),
        Failing("HTTP 500", Answering({500, "AAA:1000"}), "HTTP 500"),
        untrusted,
        Answered("TLS, the same certificate trusted", tls, {{"88 - TLS"}, 1}, 2000ms, cert),
    };
}

class NetworkFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "upend-net-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(testing_support::WriteSelfSignedCertificate((dir_ / "cert.pem").string(),
                                                                (dir_ / "key.pem").string()));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        HighscoreManager::hsNames.clear();
        HighscoreManager::hsScores.clear();
    }
    fs::path dir_;
};

struct Row {
    std::string fault;
    FrameTimes frames;
    double seconds = 0;
    std::string result;
};

void PrintTable(const std::vector<Row>& rows) {
    std::printf("\n%-40s %7s %8s %8s %8s %8s  %s\n", "fault", "frames", "max ms", "p99 ms",
                ">33 ms", "took s", "result");
    for (const Row& r : rows) {
        std::printf("%-40s %7zu %8.2f %8.2f %8zu %8.2f  %s\n", r.fault.c_str(), r.frames.ms.size(),
                    r.frames.Max(), r.frames.P99(), r.frames.Over(kSlowFrameMs), r.seconds,
                    r.result.c_str());
    }
    std::fflush(stdout);
}

TEST_F(NetworkFaultTest, EveryFaultLetsPlayGoOnKeepsTheScoresScreenAndIsLogged) {
    FaultyLeaderboard good([](const std::string&) { return Reply{200, kGoodTable}; });
    ASSERT_TRUE(good.running());
    std::vector<Row> rows;

    // The same frames with no exchange in flight: what this machine's noise looks like.
    FrameTimes baseline;
    {
        engine::testing::LogCapture quiet;
        HighscoreManager::hsNames = {"AAA", "BBB"};
        HighscoreManager::hsScores = {57, 31};
        OnlineGame game(good.host(), 2000ms, "");
        ASSERT_TRUE(game.hasView());
        game.ShowScores();
        size_t frames = 0;
        baseline = RunPaced(
            game.runtime(), [&] { return frames++ >= 180; }, 10s);
        EXPECT_EQ(game.runtime().http().active(), 0u) << "a held table is shown without a fetch";
        rows.push_back({"(no network: baseline)", baseline, 3, "-"});
    }
    const double baselineRate =
        static_cast<double>(baseline.Over(kSlowFrameMs)) / static_cast<double>(baseline.ms.size());

    for (const Fault& fault : Faults(dir_)) {
        SCOPED_TRACE(fault.name);
        HighscoreManager::hsNames.clear();
        HighscoreManager::hsScores.clear();
        std::vector<std::shared_ptr<void>> keep;  // the faulty host, destroyed after the game
        const std::string host = fault.start(keep);
        engine::testing::LogCapture log;
        OnlineGame game(good.host(), fault.timeout, fault.caFile);
        ASSERT_TRUE(game.hasView());

        // A table fetched from the good host and shown.
        game.ShowScores();
        RunPaced(
            game.runtime(), [&] { return game.Idle(); }, 5s);
        const std::vector<std::string> before = game.Lines();
        ASSERT_GE(before.size(), 3u);
        ASSERT_EQ(before[0], "57 - AAA");
        ASSERT_EQ(before[1], "31 - BBB");
        ASSERT_TRUE(FetchErrors(log).empty());

        // Three minutes later the scores screen fetches again and a finished run is published,
        // both to the faulty host; the upload's end starts one more fetch.
        testing_support::AdvanceRealTime(game.runtime(), 181);
        game.PointAt(host);
        const auto began = Clock::now();
        game.client().DownloadScores();
        game.client().UploadScore("Vorezid", 5, "");
        ASSERT_TRUE(game.client().downloading);
        ASSERT_TRUE(game.client().uploading);
        const double gameTimeBefore = game.runtime().time().gameTime();
        Row row;
        row.fault = fault.name;
        row.frames = RunPaced(
            game.runtime(), [&] { return game.Idle(); }, fault.timeout + 8s);
        row.seconds = std::chrono::duration<double>(Clock::now() - began).count();

        // Play went on: every frame ran in time and game time moved at the frames' pace.
        EXPECT_TRUE(game.Idle()) << "the exchanges ended";
        const FrameTimes& frames = row.frames;
        EXPECT_LT(frames.Max(), kBlockedFrameMs) << "a frame waited on the network";
        // Slow frames are allowed only as often as the machine shows them without any network
        // (twice the baseline's rate) and 1 in 100 for a busy machine's stray pauses.
        const size_t allowed = frames.ms.size() / 100 +
                               static_cast<size_t>(std::ceil(2 * baselineRate * frames.ms.size()));
        EXPECT_LE(frames.Over(kSlowFrameMs), allowed)
            << "frames over twice the budget (the baseline had " << baseline.Over(kSlowFrameMs)
            << " in " << baseline.ms.size() << ")";
        EXPECT_NEAR(game.runtime().time().gameTime() - gameTimeBefore,
                    1.8 * kFrame * static_cast<double>(frames.ms.size()), 1e-3);

        const std::vector<std::string> errors = FetchErrors(log);
        if (!fault.error.empty()) {
            // Both fetches failed and said why; the table and the screen are as they were.
            ASSERT_EQ(errors.size(), 2u);
            for (const std::string& e : errors) {
                if (fault.errorVaries)
                    EXPECT_NE(e.find(fault.error), std::string::npos) << e;
                else
                    EXPECT_EQ(e, kFetchError + fault.error);
            }
            EXPECT_EQ(game.Lines(), before);
            EXPECT_EQ(HighscoreManager::hsNames, (std::vector<std::string>{"AAA", "BBB"}));
            EXPECT_EQ(HighscoreManager::hsScores, (std::vector<int32_t>{57, 31}));
            row.result = errors[0];
        } else {
            // The host answered: its reply is the table now, read by the reply grammar.
            EXPECT_TRUE(errors.empty()) << errors[0];
            if (fault.shown.entries > 0) {
                EXPECT_EQ(HighscoreManager::hsNames.size(), fault.shown.entries);
            } else {
                EXPECT_FALSE(HighscoreManager::hsNames.empty());
                for (int32_t score : HighscoreManager::hsScores) EXPECT_EQ(score, 0);
            }
            std::vector<std::string> expected = before;
            for (size_t i = 0; i < std::min(fault.shown.lines.size(), expected.size()); ++i)
                expected[i] = fault.shown.lines[i];
            EXPECT_EQ(game.Lines(), expected)
                << (fault.shown.lines.empty() ? "no score above 0: the lines are not touched" : "");
            row.result = "no error; table of " + std::to_string(HighscoreManager::hsNames.size()) +
                         (fault.shown.lines.empty() ? " (all 0: lines kept)" : " shown");
        }
        EXPECT_FALSE(game.client().uploading) << "the next run can be published";
        rows.push_back(std::move(row));
    }
    PrintTable(rows);
}

}  // namespace
