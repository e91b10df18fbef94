// Test support: an automation script played on a drawn game as the headless runner plays it, one
// frame at a time, with a look at the game after every frame (where the bottle and the camera
// are, what a frame draws).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "DrawnGame.h"
#include "app/AutomationPlayer.h"
#include "app/AutomationScript.h"
#include "app/GameSetup.h"
#include "tests/app/AppFixture.h"

namespace app::testing {

// The game as `upend --headless --scene Juego --size WxH` starts it, drawn on a window that size.
inline DrawnGame StartedGame(int width = kScreenW, int height = kScreenH) {
    AppOptions options = testing_support::HeadlessOptions();
    options.width = width;
    options.height = height;
    return DrawnGame(GameSetup::CreateRuntime(options));
}

// Plays `source` on `game`, calling `afterFrame()` after every frame it takes. Returns the
// number of `expect` lines that did not hold (a script that cannot be parsed fails the test).
template <class AfterFrame>
int PlayFrames(DrawnGame& game, const std::string& source, AfterFrame afterFrame) {
    std::string error;
    auto script = AutomationScript::Parse(source, "test", error);
    EXPECT_TRUE(script) << error;
    if (!script) return 1;
    std::ostringstream out;
    AutomationPlayer player(game.runtime(), std::move(*script), out);
    while (!player.done()) {
        player.BeforeFrame();
        game.Step(1);
        player.AfterFrame();
        afterFrame();
    }
    return player.failedExpectations();
}

inline int PlayFrames(DrawnGame& game, const std::string& source) {
    return PlayFrames(game, source, [] {});
}

}  // namespace app::testing
