// Saved progress under faults, through the real `upend` executable: killed (SIGKILL) at random
// moments of a session that earns stars, spends them and plays runs; started on a store file that
// is truncated, garbage or of another format; started where no store can be written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Store.h"
#include "tests/app/GameProcess.h"
#include "tests/app/PlayedMoves.h"
#include "tests/engine/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::GameProcess;

// Quick ads and no leaderboard: a rewarded video is ready at once and lasts 3 frames, and with no
// host the runs' uploads fail at once with a log line, so nothing waits on the network.
constexpr const char* kSettings =
    "ads.fill = always\n"
    "ads.init_seconds = 0\n"
    "ads.load_seconds = 0.05\n"
    "ads.rewarded_seconds = 0.05\n"
    "ads.interstitial_seconds = 0.05\n";

// 2 January: slot A "Reach a score of 15pts", B "Stay 10 seconds in the air", C "33% of
// the world's Top1" (33 points). No throw of the session below completes any of them or
// reaches a score goal, however many days' throws pile up, so every star comes from a video.
constexpr const char* kDate = "2026-01-02";

// One star from the missions screen's video, then the main screen's balance: the star is
// committed inside the frame after `ad close`, before the label is updated and this line printed.
constexpr const char* kVideo =
    "tap BotonMisions\n"
    "tap anuncioMisionAd\n"
    "ad wait\n"
    "ad close\n"
    "frames 1\n"
    "tap BotonHome\n"
    "state\n"
    "frames 180\n";  // the video button shows again at the ad check 5 s of game time later

constexpr int kVideosPerCycle = 4;

// A run (one flick, its landing, back to the menus through the scene reload), four videos, then
// the gift when 3 stars are there (written without a commit), then the balance again.
std::string Cycle() {
    std::string cycle =
        "flick 120 -500 0.13\n"
        "frames 400\n"
        "tap AcabarJuego\n"
        "frames 900\n";  // the reloaded scene shows the video button at its first ad check
    for (int i = 0; i < kVideosPerCycle; ++i) cycle += kVideo;
    cycle +=
        "tap BotonOptions\n"
        "tap ComprarRegalo\n"
        "frames 700\n"  // the gift's animation (20 s of game time) holds the screen
        "tap BotonHome\n"
        "state\n";
    return cycle;
}

// Far longer than any kill delay: the game never reaches the end (and its clean close) first.
std::string CrashScript() {
    std::string script = "frames 1\nstate\n";
    for (int i = 0; i < 20; ++i) script += Cycle();
    return script;
}

// The text of the shown label `name` in a state line ("ContadorEstrellas":"3").
std::optional<std::string> LabelText(const std::string& state, const std::string& name) {
    const std::string key = "\"" + name + "\":\"";
    const size_t at = state.find(key);
    if (at == std::string::npos) return std::nullopt;
    const size_t from = at + key.size();
    const size_t end = state.find('"', from);
    if (end == std::string::npos) return std::nullopt;
    return state.substr(from, end - from);
}

std::optional<int> ShownStars(const std::string& state) {
    std::optional<std::string> text = LabelText(state, "ContadorEstrellas");
    if (!text || text->empty() || text->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(*text);
}

std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

std::vector<fs::path> MovedAside(const fs::path& store) {
    std::vector<fs::path> found;
    const std::string prefix = store.filename().string() + ".bad-";
    for (const auto& entry : fs::directory_iterator(store.parent_path()))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class ProgressFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(access(GameProcess::ExecutablePath().c_str(), X_OK), 0)
            << GameProcess::ExecutablePath() << " is not built";
        WriteFile(dir_ / "upend.conf", kSettings);
    }

    std::string WriteScript(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        WriteFile(path, text);
        return path.string();
    }

    std::vector<std::string> Args(const std::string& store, const std::string& script) const {
        return {"--headless", "--scene", "Juego",   "--store",    store,
                "--script",   script,    "--date",  kDate,        "--seed",
                "1",          "--lang",  "English", "--settings", (dir_ / "upend.conf").string()};
    }

    // Plays `script` to its end; the exit code, with the state lines and the log.
    int Play(const std::string& store, const std::string& script, std::vector<std::string>& out,
             std::vector<std::string>& log) {
        const std::string outPath = (dir_ / "out.txt").string();
        const std::string errPath = (dir_ / "err.txt").string();
        GameProcess game(Args(store, script), outPath, errPath);
        EXPECT_TRUE(game.started());
        const int code = game.Wait(60s);
        out = GameProcess::CompleteLines(outPath);
        log = GameProcess::CompleteLines(errPath);
        return code;
    }

    testing_support::TempDir temp_{"upend-crash"};
    const fs::path dir_ = temp_.path();
};

// The crash test. Soundness of the check:
// - With this date the game commits the store only when a video pays its star and when a throw
//   is judged (a gift's spend, like every other write, waits for a later commit), and each
//   commit holds every write so far. A killed game therefore leaves the balance of its last
//   commit that reached the disk.
// - The state lines tell the driver which commits surely happened: a line after a video is
//   printed after that video's commit returned, and, being on disk before the kill, it proves
//   the commit did too. Every video is followed by its line before any later commit, so at most
//   one commit (the next video's) can have happened unseen.
// - Hence after the kill the stored balance B must be either the balance of the last video line
//   (or the balance at start, with none), i.e. no committed star is lost, or the last line's
//   balance (the next run's judged throw committed the gift shown last), or the last line's
//   balance + 1 (the next video's commit made it to disk before its line was printed). A gift
//   bought after the last video is lost unless such a commit followed it, never half-applied.
// - The lines themselves must follow the rules (+1 a video, -3 a gift when 3 are there), and the
//   first line of each run must show the balance the driver read after the previous kill: the
//   game's own recovery of the killed file reads what the check read.
// The driver reads a copy of the file and its log (no -shm: as after a reboot), so the next run
// recovers the original itself. Kill delays are seeded: the same run every time.
TEST_F(ProgressFaultTest, KillsAtRandomMomentsNeverLoseACommittedStarNorCorruptTheStore) {
    constexpr int kKills = 200;
    constexpr uint32_t kSeed = 20260102;
    const std::string script = WriteScript("crash.txt", CrashScript());
    const fs::path store = dir_ / "progress.db";
    const fs::path copyDir = dir_ / "check";
    const fs::path copy = copyDir / "progress.db";
    const std::string outPath = (dir_ / "out.txt").string();
    const std::string errPath = (dir_ / "err.txt").string();

    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delayMs(20, 350);
    int stored = 0;  // the balance on disk after the previous kill
    int startupKills = 0, videosSeen = 0, unseenCommits = 0, spendsLost = 0, spendsKept = 0;
    const auto began = std::chrono::steady_clock::now();

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        const int delay = delayMs(random);
        {
            GameProcess game(Args(store.string(), script), outPath, errPath);
            ASSERT_TRUE(game.started());
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            ASSERT_TRUE(game.Kill()) << "the game ended before the kill after " << delay << " ms";
        }
        const std::vector<std::string> lines = GameProcess::CompleteLines(outPath);
        const std::vector<std::string> log = GameProcess::CompleteLines(errPath);
        EXPECT_TRUE(Matching(log, "[error] Store:").empty()) << Matching(log, "[error] Store:")[0];

        // What the lines show, line by line, against the session's rules.
        int last = stored;       // balance of the last line
        int committed = stored;  // balance of the last line after a video
        bool lastWasSpend = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            const std::optional<int> shown = ShownStars(lines[i]);
            ASSERT_TRUE(shown) << "every line is taken on the main screen";
            const bool video = i > 0 && (i - 1) % (kVideosPerCycle + 1) < kVideosPerCycle;
            if (i == 0) {
                ASSERT_EQ(*shown, stored) << "the game read what the check read";
            } else if (video) {
                ASSERT_EQ(*shown, last + 1) << "a video pays one star";
                committed = *shown;
                ++videosSeen;
            } else {
                ASSERT_EQ(*shown, last >= 3 ? last - 3 : last) << "the gift costs 3 stars";
            }
            lastWasSpend = !video && i > 0 && *shown < last;
            last = *shown;
        }
        if (lines.empty()) ++startupKills;

        // The file as the next start finds it, opened by the game's own store.
        std::error_code ec;
        fs::remove_all(copyDir, ec);
        fs::create_directory(copyDir);
        for (const char* side : {"", "-wal"}) {
            if (fs::exists(store.string() + side))
                fs::copy_file(store.string() + side, copy.string() + side);
        }
        int found = 0;
        {
            engine::testing::LogCapture storeLog;
            engine::Store check(copy.string());
            found = check.GetInt("estrellas", 0);
            EXPECT_TRUE(storeLog.errors().empty()) << storeLog.errors()[0];
        }
        EXPECT_TRUE(MovedAside(copy).empty()) << "the killed file reads as a good store";
        EXPECT_TRUE(MovedAside(store).empty());
        ASSERT_TRUE(found == committed || found == last || found == last + 1)
            << "stored " << found << " stars; the last committed balance seen was " << committed
            << " and the last balance shown " << last << " (killed after " << delay << " ms)";
        if (found != committed) ++unseenCommits;
        if (lastWasSpend) ++(found == committed ? spendsLost : spendsKept);
        stored = found;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    // After all that, a normal start and end: the same balance, a clean store.
    std::vector<std::string> out, log;
    EXPECT_EQ(Play(store.string(), WriteScript("end.txt", "frames 1\nstate\n"), out, log), 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(ShownStars(out[0]), stored);
    EXPECT_TRUE(Matching(log, "[error] Store:").empty());
    // Kills that all land in the start-up would test no commit (a slow machine shifts them).
    EXPECT_GT(videosSeen, kKills / 2) << "runs got as far as earning stars";
    EXPECT_GT(stored, 0);

    std::printf(
        "progress crash test: %d kills (seed %u, delays 20-350 ms) in %.1f s; %d during start-up "
        "(no state line yet); %d video stars seen committed; %d commits on disk after the last "
        "line seen committed; gifts after the last commit: %d lost, %d kept by a later commit; "
        "final balance %d; "
        "0 stars lost, 0 files refused\n",
        kKills, kSeed, seconds, startupKills, videosSeen, unseenCommits, spendsLost, spendsKept,
        stored);
}

// Every judged throw is committed: a game killed at any moment keeps the day's throws of every
// landing it had judged, and at most the throw still in the air is lost. The run's open points
// (shown in each state line, one a landing) count the landings judged before the line was
// printed; each kill starts on a fresh store, 20 to 250 ms after the game's first line (seeded).
TEST_F(ProgressFaultTest, AKilledGameKeepsTheThrowsOfEveryJudgedLanding) {
    constexpr int kKills = 24;
    constexpr uint32_t kSeed = 20260103;
    constexpr int kLandings = 99;  // the stored day's throws stop at 100
    std::string moves = "frames 1\nstate\n";
    for (int i = 0; i < kLandings; ++i) moves += testing_support::kNormalLanding + "state\n";
    const std::string script = WriteScript("landings.txt", moves);
    const std::string outPath = (dir_ / "out.txt").string();
    const std::string errPath = (dir_ / "err.txt").string();
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delayMs(20, 250);
    int killsAfterLandings = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        const fs::path store = dir_ / ("throws-" + std::to_string(kill) + ".db");
        const int delay = delayMs(random);
        {
            GameProcess game(Args(store.string(), script), outPath, errPath);
            ASSERT_TRUE(game.started());
            // Counted from the game's first line, so a slow start (a sanitizer build) still
            // leaves the kill among the landings.
            const auto until = std::chrono::steady_clock::now() + 30s;
            while (GameProcess::CompleteLines(outPath).empty() &&
                   std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(2ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            ASSERT_TRUE(game.Kill()) << "the game ended before the kill after " << delay << " ms";
        }
        const std::vector<std::string> lines = GameProcess::CompleteLines(outPath);
        int judged = 0;
        for (const std::string& line : lines) {
            const size_t at = line.find(R"("points":)");
            ASSERT_NE(at, std::string::npos) << line;
            const int points = std::atoi(line.c_str() + at + 9);
            ASSERT_EQ(points, judged + (line == lines.front() ? 0 : 1)) << "one point a landing";
            judged = points;
        }
        if (judged >= 1) ++killsAfterLandings;
        // The file as the next start finds it, opened by the game's own store.
        const fs::path copyDir = dir_ / ("check-" + std::to_string(kill));
        fs::create_directory(copyDir);
        for (const char* side : {"", "-wal"})
            if (fs::exists(store.string() + side))
                fs::copy_file(store.string() + side, (copyDir / "progress.db").string() + side);
        engine::testing::LogCapture storeLog;
        engine::Store check((copyDir / "progress.db").string());
        const int stored = check.GetInt("contadorLanzamientosDiarios", 0);
        EXPECT_TRUE(storeLog.errors().empty()) << storeLog.errors()[0];
        EXPECT_TRUE(stored == judged || stored == judged + 1)
            << stored << " throws stored after " << judged << " judged landings (killed after "
            << delay << " ms)";
    }
    EXPECT_GT(killsAfterLandings, kKills / 2) << "most kills came after landings were judged";
}

// A store that was good (stars, best score, nickname, the privacy answer) spoilt in several ways:
// the game starts from the defaults, keeps the spoilt bytes aside and says so in its log.
TEST_F(ProgressFaultTest, UnreadableStoreStartsFromTheDefaultsAndIsKeptAside) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    const auto truncateTo = [](uintmax_t size) {
        return [size](const fs::path& p) { fs::resize_file(p, size); };
    };
    std::mt19937 random(7);
    std::string garbage(16384, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    const std::vector<Case> cases = {
        {"truncated inside the header", truncateTo(100)},
        {"truncated to its first page", truncateTo(4096)},
        {"truncated mid-page", truncateTo(10000)},
        {"garbage bytes", [&](const fs::path& p) { WriteFile(p, garbage); }},
        {"a PNG image",
         [](const fs::path& p) {
             WriteFile(
                 p, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06", 26) +
                        std::string(4000, '\x5a'));
         }},
        {"a JSON file", [](const fs::path& p) { WriteFile(p, R"({"estrellas": 7})"); }},
    };
    const std::string script = WriteScript("start.txt", "frames 30\nstate\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        fs::create_directory(folder);
        const fs::path store = folder / "progress.db";
        {
            engine::Store good(store.string());
            good.SetInt("estrellas", 7);
            good.SetInt("LocalHighscore", 12);
            good.SetInt("PrivacyPolicy", 1);
            good.SetString("Nickname", "Ana");
            good.Commit();
        }
        ASSERT_GT(fs::file_size(store), 10000u) << "the good store spans several pages";
        c.spoil(store);
        const std::string spoilt = GameProcess::ReadFile(store.string());

        std::vector<std::string> out, log;
        ASSERT_EQ(Play(store.string(), script, out, log), 0) << "the game starts and plays";
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(ShownStars(out[0]), 0);
        EXPECT_EQ(LabelText(out[0], "LocalHighscore"), "0");
        const std::vector<std::string> errors = Matching(log, "[error] Store: " + store.string());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("moved it to " + store.string() + ".bad-"), std::string::npos)
            << errors[0];

        const std::vector<fs::path> aside = MovedAside(store);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(GameProcess::ReadFile(aside[0].string()) == spoilt) << "kept byte for byte";
        engine::testing::LogCapture storeLog;
        engine::Store fresh(store.string());
        EXPECT_TRUE(storeLog.errors().empty()) << "the new file is a good store";
        EXPECT_EQ(fresh.GetInt("estrellas", -1), -1);
        EXPECT_EQ(fresh.GetInt("PrivacyPolicy", 0), 0) << "the policy is asked for again";
        EXPECT_EQ(fresh.GetString("Nickname", "Vorezid"), "Vorezid");
    }
}

// Nowhere to keep progress: a path below a regular file (no one, root included, can create that
// folder) and a path that names a folder. The game plays on from memory and logs one error.
TEST_F(ProgressFaultTest, StoreThatCannotBeWrittenLetsPlayGoOn) {
    WriteFile(dir_ / "notes.txt", "a file where the folder should be");
    fs::create_directory(dir_ / "Documents");
    WriteFile(dir_ / "Documents" / "letter.txt", "keep me");
    struct Case {
        fs::path store;
        const char* why;
    };
    const std::vector<Case> cases = {
        {dir_ / "notes.txt" / "upend" / "progress.db", "is in a folder that cannot be created"},
        {dir_ / "Documents", "is not a regular file"},
    };
    // A star from a video and a run: both work without a store on disk.
    const std::string script = WriteScript(
        "play.txt", std::string("frames 900\n") + kVideo + "flick 120 -500 0.13\nstate\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store.string());
        std::vector<std::string> out, log;
        ASSERT_EQ(Play(c.store.string(), script, out, log), 0);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(ShownStars(out[0]), 1) << "the star is kept in memory";
        EXPECT_NE(out[1].find(R"("screen":"Game")"), std::string::npos) << "the run started";
        const std::vector<std::string> errors = Matching(log, "[error] Store: ");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("kept in memory only"), std::string::npos) << errors[0];
    }
    EXPECT_EQ(GameProcess::ReadFile((dir_ / "notes.txt").string()),
              "a file where the folder should be");
    EXPECT_EQ(GameProcess::ReadFile((dir_ / "Documents" / "letter.txt").string()), "keep me");
    EXPECT_TRUE(MovedAside(dir_ / "Documents").empty()) << "a folder is never moved aside";
}

}  // namespace
