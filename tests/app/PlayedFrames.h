// Test support: an automation script played on a drawn game as the headless runner plays it, one
// frame at a time, with a look at the game after every frame (where the bottle and the camera
// are, what a frame draws).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "DrawnGame.h"
#include "app/AutomationPlayer.h"
#include "app/AutomationScript.h"
#include "app/GameSetup.h"
#include "app/UiRenderer.h"
#include "scenes/BottleShape.h"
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

// The screen pixels the bottle's outline covers (its body's width, base to cap), as drawn: a
// picture that stands facing the camera, turned by the roll angle.
inline SDL_FRect BottleOnScreen(DrawnGame& game) {
    const engine::Object& bottle = game.Find("Botella");
    const engine::Camera& camera = *game.scene().mainCamera();
    const float roll = bottle.eulerAngles().z * 3.14159265f / 180;
    const float c = std::cos(roll), s = std::sin(roll);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (float x : {-scenes::bottle::kBodyHalfWidth, scenes::bottle::kBodyHalfWidth})
        for (float y : {-scenes::bottle::kBodyHeight, scenes::bottle::kCapHeight}) {
            const engine::Vec3 p = game.Project(
                camera.FacingPoint(bottle.position(), {x * c - y * s, x * s + y * c, 0}));
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    return {left, top, right - left, bottom - top};
}

// Where a UI element is drawn, in screen pixels.
inline SDL_FRect OnScreen(DrawnGame& game, const std::string& element) {
    return UiRenderer::ScreenRect(game.Find(element), game.width(), game.height());
}

inline bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What `element` adds to the frame as it is now.
inline Difference DrawnBy(DrawnGame& game, engine::Object& element) {
    const engine::Image with = game.Draw();
    const bool active = element.activeSelf();
    element.SetActive(!active);
    const engine::Image without = game.Draw();
    element.SetActive(active);
    return active ? Compare(with, without) : Compare(without, with);
}

}  // namespace app::testing
