// Test fixture for the menus, missions and collection: the real game scene with taps on UI
// elements by name, game-time runs, store access and reloads after preparing the store.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"
#include "engine/UiText.h"
#include "game/CanvasScript.h"
#include "game/GameSceneFixture.h"
#include "game/Misiones.h"
#include "game/progress/SavedProgress.h"

namespace testing_support {

class MenusFixture : public GameSceneFixture {
protected:
    explicit MenusFixture(engine::LocalDate today = {2026, 1, 1}) : GameSceneFixture(today) {}

    CanvasScript& canvas() { return *scene().Find("Canvas")->Get<CanvasScript>(); }
    Misiones& misiones() { return *scene().Find("Misiones")->Get<Misiones>(); }
    progress::SavedProgress saved() { return progress::SavedProgress(runtime.store()); }
    int32_t Stored(const progress::IntKey& key) { return saved().Get(key); }

    // Builds the scene again (every start step runs again), as after preparing the store.
    void Reload() { runtime.LoadSceneNow(scenes::kGameSceneName); }
    void ReloadOn(engine::LocalDate day) {
        runtime.device().FixDate(day);
        Reload();
    }

    // The shown UI element of that name (what the automation's `tap NAME` reaches).
    engine::Object& Shown(const std::string& name) {
        engine::Object* object = scene().Find(name);
        if (!object) ADD_FAILURE() << "no shown element named " << name;
        return *object;
    }
    // Presses the element's centre in one frame and releases it in the next.
    void Tap(const std::string& name) {
        engine::Object* object = scene().Find(name);
        ASSERT_NE(object, nullptr) << "no shown element named " << name;
        const auto* rect = object->Get<engine::UiRect>();
        ASSERT_NE(rect, nullptr) << name << " is no UI element";
        const engine::Vec2 pixel = engine::UiSystem::CanvasToScreen(
            rect->CanvasCentre(), static_cast<float>(runtime.device().screenWidth),
            static_cast<float>(runtime.device().screenHeight));
        runtime.pointer().Feed(true, pixel);
        Frames(1);
        runtime.pointer().Feed(false, pixel);
        Frames(1);
    }
    // Grabs the bottle by its cap (press only; Release() lets go).
    void Grab() { Press(CapOnScreen()); }

    // Runs frames until `seconds` of game time have passed.
    void RunGameSeconds(double seconds) {
        const double end = runtime.time().gameTime() + seconds;
        while (runtime.time().gameTime() < end) Frames(1);
    }
    // Lets the click of the scene's own start (steps 10 and 11 of the set-up) die away.
    void Quiet() {
        while (canvas().clickSFX->IsPlaying()) Frames(1);
    }
    bool Clicked() { return canvas().clickSFX->IsPlaying(); }

    bool IsShown(const engine::Object* object) { return object->activeSelf(); }
    CanvasMenu Screen() { return canvas().currentCanvasMenu; }
    // Which of the five roots are shown, in the order Main, Mission, Scores, Options, Game.
    std::vector<bool> RootsShown() {
        CanvasScript& c = canvas();
        return {c.menuMain->activeSelf(), c.menuMissions->activeSelf(), c.menuScores->activeSelf(),
                c.menuOptions->activeSelf(), c.menuGame->activeSelf()};
    }
};

}  // namespace testing_support
