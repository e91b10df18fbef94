// Plays an automation script against a runtime, frame by frame. The caller owns the runtime and
// the frame loop (headless runner or window), and for every frame calls BeforeFrame(), then
// runtime.Step(1/60 s), then AfterFrame(), until done(). The player owns its script and writes
// `state` lines to the stream it was given, which must outlive it.
#pragma once

#include <iostream>
#include <ostream>

#include "app/AutomationScript.h"
#include "engine/Vec3.h"

namespace engine {
class Runtime;
class SimulatedAdNetwork;
}  // namespace engine

namespace app {

class AutomationPlayer {
public:
    AutomationPlayer(engine::Runtime& runtime, AutomationScript script,
                     std::ostream& out = std::cout);
    AutomationPlayer(const AutomationPlayer&) = delete;
    AutomationPlayer& operator=(const AutomationPlayer&) = delete;

    // Runs the commands that take no frame, up to the next one that does, and feeds the pointer
    // for the coming frame. Once done() it feeds nothing, and the pointer is the window's.
    void BeforeFrame();
    // Counts the frame just run, and runs the commands that follow it and take no frame.
    void AfterFrame();
    // Every command has been played.
    bool done() const;
    // `expect` lines that did not hold (each also logged as an error).
    int failedExpectations() const { return failedExpectations_; }

private:
    using Command = AutomationScript::Command;

    // Starts commands until one needs frames (it becomes the current one) or the script ends.
    void RunInstantCommands();
    // Runs a command that takes no frame; returns false if it needs frames.
    bool RunInstant(const Command& command);
    // Frames the command lasts once started (0: it was skipped).
    long Begin(const Command& command);
    void FeedCurrentFrame();
    void Expect(const Command& command);
    void EditFocusedField(const Command& command);  // type, backspace, submit
    // The simulated network's full-screen ad that is up, or null (logging why for `command`).
    engine::SimulatedAdNetwork* ShownAd(const Command& command) const;
    void CloseAd(const Command& command);
    // Ends an `ad wait` once the countdown is over, or with an error line at its bound.
    void FinishAdWait();
    // `start`: taps the privacy panel's accept key while it is shown.
    void FeedStart();
    // Ends a `start` once the game scene is up, or with an error line at its bound.
    void FinishStart();

    engine::Vec2 ScriptToScreen(float x, float y) const;  // canvas top-left -> screen pixel
    engine::Vec2 CanvasDeltaToScreen(float dx, float dy) const;
    bool CapOnScreen(engine::Vec2& pixel) const;
    bool ShownElementCentre(const std::string& name, engine::Vec2& pixel) const;

    engine::Runtime& runtime_;
    AutomationScript script_;
    std::ostream& out_;
    size_t next_ = 0;                   // index of the next command to start
    const Command* current_ = nullptr;  // the command taking frames now
    long currentFrames_ = 0;            // frames it lasts
    long frame_ = 0;                    // frames of it already run
    bool down_ = false;                 // the pointer as fed
    engine::Vec2 position_{};           // screen pixels
    engine::Vec2 gestureStart_{};       // screen pixel where a flick or tap presses
    bool acceptPressed_ = false;        // `start` pressed the accept key in the last frame
    int failedExpectations_ = 0;
};

}  // namespace app
