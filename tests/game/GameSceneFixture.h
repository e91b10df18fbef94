// Test fixture: the real game scene "Juego" on a headless runtime, driven frame by frame at
// 60 frames a second with a scripted pointer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/ControlBotella.h"
#include "scenes/GameScene.h"

namespace testing_support {

class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameSceneFixture(engine::LocalDate today = {2026, 1, 1}) : today_(today) {}

    void SetUp() override {
        runtime.device().FixDate(today_);
        runtime.store().SetInt("PrivacyPolicy", 1);  // accepted at the intro: scores may leave
        scenes::RegisterGame(runtime);
        runtime.LoadSceneNow(scenes::kGameSceneName);
    }

    engine::Scene& scene() { return *runtime.scene(); }
    ControlBotella& bottle() { return *scene().Find("Botella")->Get<ControlBotella>(); }
    engine::Object& bottleObject() { return *scene().Find("Botella"); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(kFrame);
    }

    // Screen pixel where a world point is drawn by the main camera.
    engine::Vec2 OnScreen(engine::Vec3 world) {
        engine::Vec3 p = scene().mainCamera()->WorldToScreenPoint(
            world, static_cast<float>(runtime.device().screenWidth),
            static_cast<float>(runtime.device().screenHeight));
        return {p.x, p.y};
    }
    engine::Vec2 CapOnScreen() { return OnScreen(bottleObject().FindChild("Tapon")->position()); }

    void Press(engine::Vec2 pixel) {
        pointer_ = pixel;
        runtime.pointer().Feed(true, pixel);
        Frames(1);
    }
    void MoveTo(engine::Vec2 pixel) {
        pointer_ = pixel;
        runtime.pointer().Feed(true, pixel);
        Frames(1);
    }
    void Release() {
        runtime.pointer().Feed(false, pointer_);
        Frames(1);
    }
    // Grabs the cap, moves the finger by (dx, dy) screen pixels over `frames` frames, lets go.
    void Flick(float dx, float dy, int frames) {
        engine::Vec2 start = CapOnScreen();
        Press(start);
        for (int i = 1; i <= frames; ++i)
            MoveTo({start.x + dx * i / frames, start.y + dy * i / frames});
        Release();
    }
    // Runs until the bottle has been judged and rests again (bounded).
    bool RunUntilJudged(int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            if (bottle().yaColisiono && !bottle().touchBlocked) return true;
        }
        return false;
    }

    engine::Runtime runtime;

private:
    engine::LocalDate today_;
    engine::Vec2 pointer_{};
};

}  // namespace testing_support
