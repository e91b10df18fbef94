// Reading automation scripts: every command, comments and blank lines, and one clear error
// (naming the line) for each kind of mistake.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AutomationScript.h"
#include "tests/support/TempDir.h"

namespace {

using app::AutomationScript;
using Kind = AutomationScript::Command::Kind;

// Failure is recorded with EXPECT because an ASSERT only works in a function returning void. The
// parser's own message is printed, and the caller gets an empty script instead of a dereferenced
// empty optional.
AutomationScript ParseOk(std::string_view source) {
    std::string error;
    auto script = AutomationScript::Parse(source, "test.txt", error);
    EXPECT_TRUE(script.has_value()) << error;
    return script ? *script : AutomationScript{};
}

TEST(AutomationScript, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    const auto script = ParseOk(
        "# a comment\n"
        "\n"
        "run 0.5\n"
        "  wait 1   \r\n"
        "frames 7\n"
        "press 540 960.5\n"
        "move -10 2000\n"
        "release\n"
        "flick 120 -500 0.13\n"
        "tap Main Camera\n"
        "state\n"
        "type Ana #1\n"
        "backspace\n"
        "submit\n"
        "log  hello   world \n"
        "log\n"
        "expect texts.LocalHighscore 12 points\n"
        "\t# an indented comment\n"
        "ad wait\n"
        "ad  close \n"
        "start\n");
    const auto& c = script.commands();
    // The source has 21 lines: two comments and one blank leave 18 commands. This must be an
    // ASSERT, since the checks below index up to c[17].
    ASSERT_EQ(c.size(), 18u);
    EXPECT_EQ(c[0].kind, Kind::Frames);
    // Seconds become frames at 60 a second, so 0.5 gives 30.
    EXPECT_EQ(c[0].frames, 30);
    EXPECT_EQ(c[0].line, 3);
    // `wait` yields the same kind as `run`. Its line also has leading spaces, trailing spaces and
    // a carriage return, none of which may spoil the number.
    EXPECT_EQ(c[1].kind, Kind::Frames);
    EXPECT_EQ(c[1].frames, 60);
    EXPECT_EQ(c[2].frames, 7);
    EXPECT_EQ(c[3].kind, Kind::Press);
    EXPECT_FLOAT_EQ(c[3].x, 540);
    EXPECT_FLOAT_EQ(c[3].y, 960.5f);
    EXPECT_EQ(c[4].kind, Kind::Move);
    // Coordinates are kept as written: a negative x is neither rejected nor clamped.
    EXPECT_FLOAT_EQ(c[4].x, -10);
    EXPECT_EQ(c[5].kind, Kind::Release);
    EXPECT_EQ(c[6].kind, Kind::Flick);
    EXPECT_FLOAT_EQ(c[6].x, 120);
    EXPECT_FLOAT_EQ(c[6].y, -500);
    // 0.13 * 60 is 7.8, so cutting off the fraction would give 7 and fail here.
    EXPECT_EQ(c[6].frames, 8);  // 0.13 s at 60 frames a second, rounded
    EXPECT_EQ(c[7].kind, Kind::Tap);
    // The name is the whole rest of the line, so it may contain spaces.
    EXPECT_EQ(c[7].text, "Main Camera");
    EXPECT_EQ(c[8].kind, Kind::State);
    EXPECT_EQ(c[9].kind, Kind::Type);
    EXPECT_EQ(c[9].text, "Ana #1");  // a '#' inside a line is text, not a comment
    EXPECT_EQ(c[10].kind, Kind::Backspace);
    EXPECT_EQ(c[11].kind, Kind::Submit);
    EXPECT_EQ(c[12].kind, Kind::Log);
    // Only the outer blanks are trimmed; the three spaces between the words survive.
    EXPECT_EQ(c[12].text, "hello   world");
    // A bare `log` is valid and has empty text, whereas a bare `type` or `tap` is an error.
    EXPECT_EQ(c[13].text, "");
    EXPECT_EQ(c[14].kind, Kind::Expect);
    EXPECT_EQ(c[14].key, "texts.LocalHighscore");
    // Only the first word after `expect` is the key. The rest is the value, spaces included.
    EXPECT_EQ(c[14].text, "12 points");
    EXPECT_EQ(c[14].line, 17);
    EXPECT_EQ(c[15].kind, Kind::AdWait);
    EXPECT_EQ(c[16].kind, Kind::AdClose);
    EXPECT_EQ(c[17].kind, Kind::Start);
}

TEST(AutomationScript, AVeryShortFlickStillMovesForOneFrame) {
    // Zero seconds would round to 0 frames, so a flick is raised to 1. The next check shows that
    // this minimum does not apply to `run`, which keeps 0.
    EXPECT_EQ(ParseOk("flick 0 -100 0").commands()[0].frames, 1);
    EXPECT_EQ(ParseOk("run 0").commands()[0].frames, 0);
    // An empty source parses successfully to no commands; ParseOk would record a failure if it
    // were an error.
    EXPECT_EQ(ParseOk("").commands().size(), 0u);
}

TEST(AutomationScript, AMistakeNamesTheLineAndTheProblem) {
    struct Case {
        const char* source;
        const char* error;
    };
    // The whole message is compared, so a change of wording in the parser must be repeated here.
    // The second row shows that blank lines count towards the line number and that command names
    // are case-sensitive.
    const Case cases[] = {
        {"jump 3", "test.txt:1: unknown command 'jump'"},
        {"state\n\nPRESS 1 2", "test.txt:3: unknown command 'PRESS'"},
        {"press 540", "test.txt:1: press: expected 2 numbers (X Y), got 1 argument"},
        {"move 1 2 3", "test.txt:1: move: expected 2 numbers (X Y), got 3 arguments"},
        {"press 540 abc", "test.txt:1: press: 'abc' is not a number"},
        {"press 1e999 0", "test.txt:1: press: '1e999' is not a number"},
        {"press nan 0", "test.txt:1: press: 'nan' is not a number"},
        {"press 5px 0", "test.txt:1: press: '5px' is not a number"},
        {"run", "test.txt:1: run: expected a number (SECONDS), got 0 arguments"},
        {"run -1", "test.txt:1: run: SECONDS must be 0 or more, got -1"},
        {"wait 100000", "test.txt:1: wait: SECONDS must be at most 86400, got 100000"},
        {"frames 2.5",
         "test.txt:1: frames: N must be a whole number of frames, 0 or more, got '2.5'"},
        {"frames -3",
         "test.txt:1: frames: N must be a whole number of frames, 0 or more, got '-3'"},
        {"frames", "test.txt:1: frames: expected a number (N), got 0 arguments"},
        {"flick 1 2", "test.txt:1: flick: expected 3 numbers (DX DY SECONDS), got 2 arguments"},
        {"flick 1 2 -0.1", "test.txt:1: flick: SECONDS must be 0 or more, got -0.1"},
        {"release now", "test.txt:1: release: expected no arguments, got 1 argument"},
        {"state 1", "test.txt:1: state: expected no arguments, got 1 argument"},
        {"start Juego", "test.txt:1: start: expected no arguments, got 1 argument"},
        {"tap", "test.txt:1: tap: needs the NAME of a UI element"},
        {"type   ", "test.txt:1: type: needs the TEXT to type"},
        {"expect screen", "test.txt:1: expect: needs a KEY and a VALUE (expect screen Options)"},
        {"expect colour red",
         "test.txt:1: expect: unknown KEY 'colour' (scene, screen, points, held or texts.NAME)"},
        {"ad", "test.txt:1: ad: expected 'wait' or 'close', got ''"},
        {"ad skip", "test.txt:1: ad: expected 'wait' or 'close', got 'skip'"},
        {"ad wait 5", "test.txt:1: ad: expected 'wait' or 'close', got 'wait 5'"},
        {"expect texts. x",
         "test.txt:1: expect: unknown KEY 'texts.' (scene, screen, points, held or texts.NAME)"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row keeps one row's message from satisfying the next.
        std::string error;
        EXPECT_FALSE(AutomationScript::Parse(c.source, "test.txt", error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
}

TEST(AutomationScript, LoadReadsAFileAndReportsOneThatCannotBeRead) {
    const testing_support::TempDir temp("upend-script-test");
    const std::filesystem::path& dir = temp.path();
    const auto path = (dir / "good.txt").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << "run 1\nstate\n";
    std::string error;
    auto script = AutomationScript::Load(path, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->commands().size(), 2u);

    const auto bad = (dir / "bad.txt").string();
    std::ofstream(bad) << "run 1\nfly\n";
    EXPECT_FALSE(AutomationScript::Load(bad, error));
    // Load puts the path it was given where the Parse tests have "test.txt". `error` is reused
    // from the earlier call, so a failure must replace its contents.
    EXPECT_EQ(error, bad + ":2: unknown command 'fly'");

    // When the file cannot be read there is no line to name, so the message carries only the path.
    EXPECT_FALSE(AutomationScript::Load((dir / "missing.txt").string(), error));
    EXPECT_EQ(error, "cannot read the script " + (dir / "missing.txt").string());
    // On Linux a folder can be opened for reading and fail only at the first read, so checking the
    // open alone may not catch this.
    EXPECT_FALSE(AutomationScript::Load(dir.string(), error));  // a folder is no script
    EXPECT_EQ(error, "cannot read the script " + dir.string());
}

}  // namespace
