/*
 * Turns script text into a list of checked commands, so that mistakes show before anything is
 * played. Load reads a file and hands its text to Parse, which cuts it into lines and gives each
 * one to ParseLine. The helpers below ParseLine's level report a problem by throwing through Fail;
 * Parse catches it, adds the source name and line number, and gives up on the whole script at the
 * first one. Times become whole frames here, so the player counts frames and never seconds.
 */
#include "app/AutomationScript.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {
namespace {

using Command = AutomationScript::Command;
using Kind = Command::Kind;

// A day of real time: longer waits are surely a typo, and the frame count stays small.
constexpr double kMaxSeconds = 86400;
// 86400 s at 60 frames a second is 5,184,000 frames, which fits even a 32-bit long.
constexpr long kMaxFrames = static_cast<long>(kMaxSeconds * 60);

// The cast matters: std::isspace is undefined for negative values, which a plain char holding a
// UTF-8 byte can have.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Returns a view into the same text, without a copy. A carriage return counts as blank, so files
// with CRLF line ends parse alike.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The views point into `text`, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        // Blanks at the end leave an empty stretch, which is not a word.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Thrown inside the parser only; Parse turns it into the error text.
struct ParseProblem {
    std::string message;
};

// Marked noreturn so that callers need no return after it.
[[noreturn]] void Fail(std::string message) { throw ParseProblem{std::move(message)}; }

double Number(std::string_view command, std::string_view word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so `1.5s` is refused. from_chars also accepts `inf` and
    // `nan`, hence the finite test.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        Fail(fmt::format("{}: '{}' is not a number", command, word));
    return value;
}

// The message follows the count: `run` alone gives "run: expected a number (SECONDS), got 0
// arguments".
void ExpectArgumentCount(std::string_view command, const std::vector<std::string_view>& args,
                         size_t count, std::string_view usage) {
    if (args.size() == count) return;
    const std::string wanted = count == 0   ? std::string("no arguments")
                               : count == 1 ? fmt::format("a number ({})", usage)
                                            : fmt::format("{} numbers ({})", count, usage);
    Fail(fmt::format("{}: expected {}, got {} argument{}", command, wanted, args.size(),
                     args.size() == 1 ? "" : "s"));
}

long Seconds(std::string_view command, std::string_view word) {
    double seconds = Number(command, word);
    if (seconds < 0) Fail(fmt::format("{}: SECONDS must be 0 or more, got {}", command, word));
    if (seconds > kMaxSeconds)
        Fail(fmt::format("{}: SECONDS must be at most {}, got {}", command, kMaxSeconds, word));
    return AutomationScript::SecondsToFrames(seconds);
}

// -1 is kept when nothing can be read. `1.5` stops at the point and is refused for its leftover,
// and a value too big for long fails through ec.
long FrameCount(std::string_view command, std::string_view word) {
    long frames = -1;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), frames);
    if (ec != std::errc() || end != word.data() + word.size() || frames < 0)
        Fail(fmt::format("{}: N must be a whole number of frames, 0 or more, got '{}'", command,
                         word));
    if (frames > kMaxFrames)
        Fail(fmt::format("{}: N must be at most {} frames, got {}", command, kMaxFrames, word));
    return frames;
}

void ParseExpect(std::string_view rest, Command& c) {
    size_t split = 0;
    while (split < rest.size() && !IsBlank(rest[split])) ++split;
    c.key = std::string(rest.substr(0, split));
    // Blanks inside the value are kept; only those around it go.
    c.text = std::string(Trim(rest.substr(split)));
    static const char* const kKeys[] = {"scene", "screen", "points", "held"};
    // `texts.` is 6 characters long, so a name must follow it.
    bool known = c.key.starts_with("texts.") && c.key.size() > 6;
    for (const char* k : kKeys) known = known || c.key == k;
    // Tested before `known`, so a bare `expect` is told what it lacks instead of being given an
    // unknown empty key.
    if (c.key.empty() || c.text.empty())
        Fail("expect: needs a KEY and a VALUE (expect screen Options)");
    if (!known)
        Fail(fmt::format("expect: unknown KEY '{}' (scene, screen, points, held or texts.NAME)",
                         c.key));
}

Command ParseLine(std::string_view line) {
    size_t split = 0;
    while (split < line.size() && !IsBlank(line[split])) ++split;
    const std::string_view name = line.substr(0, split);
    const std::string_view rest = Trim(line.substr(split));
    // Used by the commands that count their arguments. Those that take free text use `rest`, so
    // `type a  b` keeps both blanks.
    const std::vector<std::string_view> args = Words(rest);
    Command c;
    if (name == "run" || name == "wait") {
        ExpectArgumentCount(name, args, 1, "SECONDS");
        c.kind = Kind::Frames;
        c.frames = Seconds(name, args[0]);
    } else if (name == "frames") {
        ExpectArgumentCount(name, args, 1, "N");
        c.kind = Kind::Frames;
        c.frames = FrameCount(name, args[0]);
    } else if (name == "press" || name == "move") {
        ExpectArgumentCount(name, args, 2, "X Y");
        c.kind = name == "press" ? Kind::Press : Kind::Move;
        c.x = static_cast<float>(Number(name, args[0]));
        c.y = static_cast<float>(Number(name, args[1]));
    } else if (name == "flick") {
        ExpectArgumentCount(name, args, 3, "DX DY SECONDS");
        c.kind = Kind::Flick;
        c.x = static_cast<float>(Number(name, args[0]));
        c.y = static_cast<float>(Number(name, args[1]));
        // At least one move frame, even for 0 seconds; otherwise the player would press and
        // release at the cap without ever applying the offset.
        c.frames = std::max(1L, Seconds(name, args[2]));
    } else if (name == "release" || name == "state" || name == "submit" || name == "backspace" ||
               name == "start") {
        ExpectArgumentCount(name, args, 0, "");
        c.kind = name == "release"  ? Kind::Release
                 : name == "state"  ? Kind::State
                 : name == "submit" ? Kind::Submit
                 : name == "start"  ? Kind::Start
                                    : Kind::Backspace;
    } else if (name == "tap" || name == "type") {
        if (rest.empty())
            Fail(name == "tap" ? "tap: needs the NAME of a UI element"
                               : "type: needs the TEXT to type");
        c.kind = name == "tap" ? Kind::Tap : Kind::Type;
        c.text = std::string(rest);
    } else if (name == "log") {
        c.kind = Kind::Log;
        // Unlike `tap` and `type`, an empty text is accepted here.
        c.text = std::string(rest);
    } else if (name == "ad") {
        if (args.size() != 1 || (args[0] != "wait" && args[0] != "close"))
            Fail(fmt::format("ad: expected 'wait' or 'close', got '{}'", rest));
        c.kind = args[0] == "wait" ? Kind::AdWait : Kind::AdClose;
    } else if (name == "expect") {
        c.kind = Kind::Expect;
        ParseExpect(rest, c);
    } else {
        Fail(fmt::format("unknown command '{}'", name));
    }
    return c;
}

}  // namespace

// Rounds to the nearest frame: 0.5 s gives 30, 0.01 s (0.6 frames) gives 1, and 0.008 s (0.48)
// gives 0.
long AutomationScript::SecondsToFrames(double seconds) {
    return static_cast<long>(std::llround(seconds * 60.0));
}

std::optional<AutomationScript> AutomationScript::Parse(std::string_view source,
                                                        const std::string& sourceName,
                                                        std::string& error) {
    AutomationScript script;
    int number = 0;
    while (!source.empty()) {
        // Counted before blank lines and comments are skipped, so the numbers match those in an
        // editor.
        ++number;
        size_t end = source.find('\n');
        std::string_view raw = source.substr(0, end);
        // The last line may lack a newline; the rest of the source is then used up, which ends the
        // loop.
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        std::string_view line = Trim(raw);
        // `#` starts a comment only as the first non-blank character; further on it is part of the
        // command's text.
        if (line.empty() || line.front() == '#') continue;
        try {
            Command command = ParseLine(line);
            command.line = number;
            script.commands_.push_back(std::move(command));
        } catch (const ParseProblem& problem) {
            error = fmt::format("{}:{}: {}", sourceName, number, problem.message);
            return std::nullopt;
        }
    }
    return script;
}

std::optional<AutomationScript> AutomationScript::Load(const std::string& path,
                                                       std::string& error) {
    std::error_code ec;
    std::ifstream file;
    // Some platforms let a directory be opened and fail only at the read, so it is ruled out
    // first. The overload with `ec` keeps a path that cannot be examined from throwing.
    if (!std::filesystem::is_directory(path, ec)) file.open(path, std::ios::binary);
    if (!file.is_open()) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        error = "reading the script " + path + " failed";
        return std::nullopt;
    }
    return Parse(text.str(), path, error);
}

}  // namespace app
