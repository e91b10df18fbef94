// Plays a real game scene the way a player does, through whole frames: finger flicks from the
// cap, standing the bottle back up, and waiting for each landing's judgement.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/ControlBotella.h"
#include "game/LandingRules.h"
#include "tests/game/FlickSweep.h"

namespace testing_support {

// A sweep flick, or (standUp) the player lifting the bottle by its cap and setting it down on
// its base.
struct Gesture : Flick {
    bool standUp = false;
};
inline const Gesture kStandUp{{0, 0, 0}, true};
using Gestures = std::vector<Gesture>;

// Plays finger gestures and judgements on a runtime whose game scene is up.
class Player {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit Player(engine::Runtime& runtime) : rt_(runtime) {}

    engine::Scene& scene() { return *rt_.scene(); }
    engine::Object& bottleObject() { return *scene().Find("Botella"); }
    ControlBotella& bottle() { return *bottleObject().Get<ControlBotella>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt_.Step(kFrame);
    }
    engine::Vec2 OnScreen(engine::Vec3 world) {
        const engine::Vec3 p = scene().mainCamera()->WorldToScreenPoint(
            world, static_cast<float>(rt_.device().screenWidth),
            static_cast<float>(rt_.device().screenHeight));
        return {p.x, p.y};
    }
    void Finger(bool down, engine::Vec2 at) {
        rt_.pointer().Feed(down, at);
        Frames(1);
    }
    // The sweep's finger flick from the cap: direction, length in world units, seconds.
    void Flick(const Gesture& g) {
        const engine::Vec3 capWorld = bottleObject().FindChild("Tapon")->position();
        const engine::Vec2 cap = OnScreen(capWorld);
        const float pixelsPerUnit = cap.y - OnScreen(capWorld + engine::Vec3{0, 1, 0}).y;
        const float rad = g.directionDegrees * std::numbers::pi_v<float> / 180.0f;
        const float dx = std::sin(rad) * g.lengthUnits * pixelsPerUnit;
        const float dy = -std::cos(rad) * g.lengthUnits * pixelsPerUnit;
        const int frames = std::max(1, static_cast<int>(std::lround(g.seconds / kFrame)));
        Finger(true, cap);
        engine::Vec2 at = cap;
        for (int i = 1; i <= frames; ++i) {
            at = {cap.x + dx * static_cast<float>(i) / static_cast<float>(frames),
                  cap.y + dy * static_cast<float>(i) / static_cast<float>(frames)};
            Finger(true, at);
        }
        Finger(false, at);
    }
    // Runs until the throw is judged; what the judgement left on the floor (or the pop-up).
    landing::Outcome Land() {
        const size_t blue = Marks("ManchaSueloAzul"), gold = Marks("ManchaSueloDorada"),
                     red = Marks("ManchaSueloRoja");
        const bool hadPopUp = scene().Find("NotLoopedPopUp") != nullptr;
        for (int i = 0; i < 60 * 15; ++i) {
            Frames(1);
            if (Marks("ManchaSueloAzul") > blue) return landing::Outcome::Normal;
            if (Marks("ManchaSueloDorada") > gold) return landing::Outcome::Epic;
            if (Marks("ManchaSueloRoja") > red) return landing::Outcome::Fail;
            if (!hadPopUp && scene().Find("NotLoopedPopUp")) return landing::Outcome::NotLooped;
        }
        return landing::Outcome::None;
    }
    // Lifts the bottle by its cap, lets it hang still a moment and sets it down on its base.
    void StandUp() {
        const engine::Vec2 cap = OnScreen(bottleObject().FindChild("Tapon")->position());
        const float up = 300;  // pixels
        Finger(true, cap);
        for (int i = 1; i <= 60; ++i)
            Finger(true, {cap.x, cap.y - up * static_cast<float>(i) / 60});
        for (int i = 0; i < 180; ++i) Finger(true, {cap.x, cap.y - up});
        for (int i = 1; i <= 90; ++i)
            Finger(true, {cap.x, cap.y - up + (up + 10) * static_cast<float>(i) / 90});
        for (int i = 0; i < 60; ++i) Finger(true, {cap.x, cap.y + 10});
        Finger(false, {cap.x, cap.y + 10});
    }
    // Each gesture played and judged in turn, from the bottle standing at the scene's start.
    std::vector<landing::Outcome> Play(const Gestures& gestures) {
        Frames(10);
        std::vector<landing::Outcome> outcomes;
        for (const Gesture& g : gestures) {
            if (g.standUp)
                StandUp();
            else
                Flick(g);
            outcomes.push_back(Land());
            Frames(30);  // the bottle settles before the next grab
        }
        return outcomes;
    }

private:
    size_t Marks(const char* tag) { return scene().FindAllWithTag(tag).size(); }
    engine::Runtime& rt_;
};

}  // namespace testing_support
