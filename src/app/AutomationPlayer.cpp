/*
 * Turns a parsed script into pointer input, text edits, ad closes and checks on a running game.
 * Commands that need no frame run back to back; one that does becomes current_ and holds up the
 * rest until its frames have passed or, for `start` and `ad wait`, its condition is met.
 * BeforeFrame() feeds the pointer, the caller steps the runtime, and AfterFrame() counts that
 * step, so the two must bracket every step. The fed pointer state carries over between commands,
 * which is how a press stays held through a following `run`. Commands that cannot be carried out
 * are logged with their script line and the script goes on.
 */
#include "app/AutomationPlayer.h"

#include <fmt/format.h>

#include <utility>

#include "app/GameState.h"
#include "app/TouchPoints.h"
#include "engine/Camera.h"
#include "engine/GameTime.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SimulatedAdNetwork.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"
#include "scenes/GameScene.h"

namespace app {
namespace {

using Kind = AutomationScript::Command::Kind;

// `ad wait` gives up after this long: ten minutes of frames, far beyond any ad's countdown.
constexpr long kMaxAdWaitFrames = 600L * 60;
// `start` gives up after a minute: the intro takes one frame and 1.5 s once accepted.
constexpr long kMaxStartFrames = 60L * 60;
// The privacy panel's accept key (each language's panel has one of this name).
constexpr const char* kAcceptKey = "AceptarPolitica";

// A runtime without a scene counts as not being in the game scene.
bool InGameScene(const engine::Runtime& runtime) {
    return runtime.scene() && runtime.scene()->name() == scenes::kGameSceneName;
}

void ScriptError(const AutomationScript::Command& command, const std::string& problem) {
    engine::Log::Error(fmt::format("script line {}: {}", command.line, problem));
}

}  // namespace

AutomationPlayer::AutomationPlayer(engine::Runtime& runtime, AutomationScript script,
                                   std::ostream& out)
    : runtime_(runtime), script_(std::move(script)), out_(out) {}

// next_ moves past a command as it starts, so it reaches the end while the last one may still be
// running; current_ has to be checked as well.
bool AutomationPlayer::done() const {
    return current_ == nullptr && next_ >= script_.commands().size();
}

void AutomationPlayer::BeforeFrame() {
    // Needed for the first frame, before any AfterFrame() has started a command.
    if (!current_) RunInstantCommands();
    FeedCurrentFrame();
}

void AutomationPlayer::AfterFrame() {
    // These two kinds end on a condition, with currentFrames_ as a mere upper bound, so they have
    // their own finishing steps. The frame is counted first, so that the bound includes the one
    // just run.
    if (current_ && current_->kind == Kind::AdWait) {
        ++frame_;
        FinishAdWait();
    } else if (current_ && current_->kind == Kind::Start) {
        ++frame_;
        FinishStart();
    } else if (current_ && ++frame_ >= currentFrames_) {
        current_ = nullptr;
    }
    // Run straight after the step, so a `state` or `expect` sees the game as that frame left it,
    // and a script ending in such commands is done without a further frame.
    if (!current_) RunInstantCommands();
}

void AutomationPlayer::RunInstantCommands() {
    while (!current_ && next_ < script_.commands().size()) {
        // Advanced before the command runs, so a skipped or failed command is not tried again.
        const Command& command = script_.commands()[next_++];
        if (RunInstant(command)) continue;
        long frames = Begin(command);
        // Zero frames means there is nothing to wait for, and the loop goes on to the next command
        // within the same call.
        if (frames > 0) {
            // Points into script_'s own list, so that list must not change while a command is
            // current.
            current_ = &command;
            currentFrames_ = frames;
            frame_ = 0;
        }
    }
}

bool AutomationPlayer::RunInstant(const Command& command) {
    switch (command.kind) {
        case Kind::State:
            out_ << GameState::Capture(runtime_).ToJson() << std::endl;
            return true;
        case Kind::Log:
            engine::Log::Info(command.text);
            return true;
        case Kind::Expect:
            Expect(command);
            return true;
        case Kind::Type:
        case Kind::Backspace:
        case Kind::Submit:
            EditFocusedField(command);
            return true;
        case Kind::AdClose:
            CloseAd(command);
            return true;
        default:
            return false;
    }
}

// The pointer form of dynamic_cast gives null for another kind of network, which is reported
// instead of throwing. A caller that gets null has nothing more to log.
engine::SimulatedAdNetwork* AutomationPlayer::ShownAd(const Command& command) const {
    const char* verb = command.kind == Kind::AdWait ? "ad wait" : "ad close";
    auto* network = dynamic_cast<engine::SimulatedAdNetwork*>(&runtime_.ads());
    if (!network) {
        ScriptError(command,
                    fmt::format("{}: the ad network is not the simulated one; skipped", verb));
        return nullptr;
    }
    if (network->showing() == engine::SimulatedAdNetwork::Showing::Nothing) {
        ScriptError(command, fmt::format("{}: no full-screen ad is up; skipped", verb));
        return nullptr;
    }
    return network;
}

// As the player's close button: an interstitial whose countdown runs stays up (Close refuses it).
void AutomationPlayer::CloseAd(const Command& command) {
    if (engine::SimulatedAdNetwork* ad = ShownAd(command)) ad->Close();
}

void AutomationPlayer::FinishAdWait() {
    auto* network = dynamic_cast<engine::SimulatedAdNetwork*>(&runtime_.ads());
    // The ad may also have gone by itself (a scene change): nothing is left to wait for.
    if (!network || network->CountdownOver()) {
        current_ = nullptr;
    } else if (frame_ >= currentFrames_) {
        ScriptError(*current_,
                    fmt::format("ad wait: the countdown was not over after {} s; going on",
                                currentFrames_ / engine::kFramesPerSecond));
        current_ = nullptr;
    }
}

// Alternates press and release over successive frames: one frame presses the key, the next lets
// go. If the key is still shown after that, it is pressed again; while it is not shown, the
// pointer stays as it was.
void AutomationPlayer::FeedStart() {
    engine::Vec2 key{};
    if (acceptPressed_) {
        down_ = false;  // the release of the tap on the accept key
        acceptPressed_ = false;
    } else if (ShownElementCentre(kAcceptKey, key)) {
        down_ = true;
        position_ = key;
        acceptPressed_ = true;
    }
}

void AutomationPlayer::FinishStart() {
    // Checked before the bound, so a scene that comes up on the very last frame counts as success.
    if (InGameScene(runtime_)) {
        current_ = nullptr;
    } else if (frame_ >= currentFrames_) {
        ScriptError(*current_, fmt::format("start: the game scene was not up after {} s; going on",
                                           currentFrames_ / engine::kFramesPerSecond));
        current_ = nullptr;
    }
}

// One focus check serves all three editing commands. The last branch is `submit`, since
// RunInstant() sends just these three kinds here.
void AutomationPlayer::EditFocusedField(const Command& command) {
    engine::Scene* scene = runtime_.scene();
    if (!scene || !runtime_.ui().Focused(*scene)) {
        ScriptError(command, "no text field has the focus (tap one first)");
    } else if (command.kind == Kind::Type) {
        runtime_.ui().TypeText(*scene, command.text);
    } else if (command.kind == Kind::Backspace) {
        runtime_.ui().Backspace(*scene);
    } else {
        runtime_.ui().Submit(*scene);
    }
}

// Also fixes where a gesture presses: gestureStart_ is looked up once here, so the gesture keeps
// its starting point even if the cap or element moves meanwhile.
long AutomationPlayer::Begin(const Command& command) {
    switch (command.kind) {
        case Kind::Frames:
            return command.frames;
        case Kind::Press:
        case Kind::Move:
        case Kind::Release:
            return 1;
        case Kind::Flick:
            if (!CapOnScreen(gestureStart_)) {
                ScriptError(command, "flick: the cap \"Tapon\" is not on screen; skipped");
                return 0;
            }
            // A flick of 12 frames lasts 14: frame 0 presses, frames 1 to 12 move, and frame 13
            // releases.
            return command.frames + 2;  // press, the moves, release
        case Kind::Tap:
            if (!ShownElementCentre(command.text, gestureStart_)) {
                ScriptError(command, fmt::format("tap: no shown UI element named \"{}\"; skipped",
                                                 command.text));
                return 0;
            }
            return 2;  // press, release
        case Kind::Start:
            // An earlier `start` may have ended right after its press, leaving this set; the new
            // one must begin by looking for the key.
            acceptPressed_ = false;
            return InGameScene(runtime_) ? 0 : kMaxStartFrames;
        case Kind::AdWait: {
            // Real time runs on under the ad while game time stands still.
            engine::SimulatedAdNetwork* ad = ShownAd(command);
            // A countdown that is already over takes no frame at all.
            return ad && !ad->CountdownOver() ? kMaxAdWaitFrames : 0;
        }
        default:
            return 0;
    }
}

void AutomationPlayer::FeedCurrentFrame() {
    if (!current_) return;  // the script has ended: the pointer is the window's again
    const Command& c = *current_;
    switch (c.kind) {
        case Kind::Press:
            down_ = true;
            position_ = ScriptToScreen(c.x, c.y);
            break;
        case Kind::Move:
            position_ = ScriptToScreen(c.x, c.y);
            break;
        case Kind::Release:
            down_ = false;
            break;
        case Kind::Flick:
            if (frame_ == 0) {
                down_ = true;
                position_ = gestureStart_;
            } else if (frame_ <= c.frames) {
                // Linear from the cap to the end point, one step per frame.
                const float f = static_cast<float>(frame_) / static_cast<float>(c.frames);
                // Worked out from the start each time rather than added up, so rounding does not
                // build up and the last move has the full offset. With an offset of 300 over 10
                // frames, frame 5 is at 150.
                const engine::Vec2 delta = CanvasDeltaToScreen(c.x * f, c.y * f);
                position_ = {gestureStart_.x + delta.x, gestureStart_.y + delta.y};
            } else {
                // The position is left alone, so the release happens at the flick's end point.
                down_ = false;
            }
            break;
        case Kind::Tap:
            down_ = frame_ == 0;
            position_ = gestureStart_;
            break;
        case Kind::Start:
            FeedStart();
            break;
        // `run` and `ad wait` change nothing, and the last state is fed again below.
        default:
            break;
    }
    // Fed every frame of the script, so a window's own mouse never overrides it.
    runtime_.pointer().Feed(down_, position_);
}

// Compares the whole text exactly against a fresh capture of the game's state. A missing element
// counts as a failure just like a wrong value, and neither stops the script.
void AutomationPlayer::Expect(const Command& command) {
    std::optional<std::string> actual = GameState::Capture(runtime_).Value(command.key);
    if (actual && *actual == command.text) return;
    ++failedExpectations_;
    if (!actual)
        ScriptError(command,
                    fmt::format("expect {}: there is no such shown text element", command.key));
    else
        ScriptError(command, fmt::format("expect {}: wanted \"{}\", got \"{}\"", command.key,
                                         command.text, *actual));
}

// Scripts measure y downwards from the top, while the canvas conversion takes it upwards, hence
// the flip: y = 100 on a canvas 1920 high becomes 1820. The screen size is read on each call, so a
// resized window is followed.
engine::Vec2 AutomationPlayer::ScriptToScreen(float x, float y) const {
    const engine::Device& device = runtime_.device();
    return engine::UiSystem::CanvasToScreen({x, engine::kCanvasHeight - y},
                                            static_cast<float>(device.screenWidth),
                                            static_cast<float>(device.screenHeight));
}

// Converts an offset as the difference of two converted points. Passing the offset through
// ScriptToScreen() alone would give a position, with the place of the canvas origin mixed in.
engine::Vec2 AutomationPlayer::CanvasDeltaToScreen(float dx, float dy) const {
    const engine::Vec2 origin = ScriptToScreen(0, 0);
    const engine::Vec2 moved = ScriptToScreen(dx, dy);
    return {moved.x - origin.x, moved.y - origin.y};
}

// Leaves `pixel` untouched when the cap is not found.
bool AutomationPlayer::CapOnScreen(engine::Vec2& pixel) const {
    const std::optional<engine::Vec2> at = TouchPoints::Cap(runtime_);
    if (at) pixel = *at;
    return at.has_value();
}

// Like CapOnScreen(), writes `pixel` only on success, so callers must check the result before
// using it.
bool AutomationPlayer::ShownElementCentre(const std::string& name, engine::Vec2& pixel) const {
    const std::optional<engine::Vec2> at = TouchPoints::ShownElement(runtime_, name);
    if (at) pixel = *at;
    return at.has_value();
}

}  // namespace app
