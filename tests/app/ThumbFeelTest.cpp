// The throw as a thumb meets it, played through the automation script's input path on fresh
// games: epics at a thumb's speeds, an epic flick a player can repeat, normal flicks that survive
// a finger's bow and jitter, the same swipe on three phone shapes, and swipes to the top edge.
// The big sweep behind these floors is scripts/feel-sweep.py (docs/physics.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSetup.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"
#include "game/ControlBotella.h"
#include "tests/app/AppFixture.h"

namespace app::testing {
namespace {

using testing_support::HeadlessOptions;
using testing_support::PlayScript;

struct Landing {
    char letter = '-';  // N normal, E epic, L not looped, F fail, - not judged
    float airSeconds = 0;
};

struct Swipe {
    float length = 0;   // canvas units
    float degrees = 0;  // from straight up, to the right
    float seconds = 0;
    float side = 0;  // canvas units to the swipe's right
};

std::unique_ptr<engine::Runtime> FreshGame(int width, int height) {
    AppOptions options = HeadlessOptions();
    options.width = width;
    options.height = height;
    options.leaderboardHost = "http://127.0.0.1:1";  // refused at once
    auto runtime = GameSetup::CreateRuntime(options);
    PlayScript(*runtime, "run 0.2\n");
    return runtime;
}

size_t Marks(engine::Scene& scene, const char* tag) { return scene.FindAllWithTag(tag).size(); }

// Plays the script's gesture and runs the game until the landing is judged.
Landing Play(engine::Runtime& rt, const std::string& gesture) {
    engine::Scene& scene = *rt.scene();
    PlayScript(rt, gesture);
    auto& bottle = *scene.Find("Botella")->Get<ControlBotella>();
    Landing landing;
    for (int frame = 0; frame < 60 * 12 && landing.letter == '-'; ++frame) {
        rt.Step(1.0f / 60);
        landing.airSeconds = std::max(landing.airSeconds, bottle.contadorAereo);
        if (Marks(scene, "ManchaSueloAzul"))
            landing.letter = 'N';
        else if (Marks(scene, "ManchaSueloDorada"))
            landing.letter = 'E';
        else if (Marks(scene, "ManchaSueloRoja"))
            landing.letter = 'F';
        else if (scene.Find("NotLoopedPopUp"))
            landing.letter = 'L';
    }
    return landing;
}

engine::Vec2 Along(const Swipe& s) {
    const float r = s.degrees * std::numbers::pi_v<float> / 180;
    return {std::sin(r), -std::cos(r)};  // canvas y grows down
}

Landing Flick(const Swipe& s, int width = 540, int height = 960) {
    const engine::Vec2 u = Along(s);
    std::ostringstream script;
    script << "flick " << u.x * s.length - u.y * s.side << " " << u.y * s.length + u.x * s.side
           << " " << s.seconds << "\n";
    auto rt = FreshGame(width, height);
    return Play(*rt, script.str());
}

// The same swipe drawn by a finger: press on the cap, a move a frame along a path bowed
// sideways by `bow` of its length, each point jittered by up to 2 canvas units, release.
Landing Bowed(const Swipe& s, float bow, std::mt19937& random) {
    auto rt = FreshGame(540, 960);
    const float w = 540, h = 960;
    const engine::Vec3 p =
        rt->scene()->mainCamera()->WorldToScreenPoint(rt->scene()->Find("Tapon")->position(), w, h);
    const engine::Vec2 c = engine::UiSystem::ScreenToCanvas({p.x, p.y}, w, h);
    const engine::Vec2 cap{c.x, engine::kCanvasHeight - c.y};
    const engine::Vec2 u = Along(s);
    std::uniform_real_distribution<float> jitter(-2, 2);
    const int moves = std::max(1, static_cast<int>(std::lround(s.seconds * 60)));
    std::ostringstream script;
    script << "press " << cap.x << " " << cap.y << "\n";
    for (int i = 1; i <= moves; ++i) {
        const float f = static_cast<float>(i) / moves;
        const float off = bow * s.length * std::sin(std::numbers::pi_v<float> * f);
        script << "move " << cap.x + u.x * s.length * f - u.y * off + jitter(random) << " "
               << cap.y + u.y * s.length * f + u.x * off + jitter(random) << "\n";
    }
    script << "release\n";
    return Play(*rt, script.str());
}

// The 74 swipes a practised thumb makes around `s`: length and side 2 and 5 canvas units either
// way, 10 ms quicker or slower.
std::vector<Swipe> Neighbours(const Swipe& s) {
    std::vector<Swipe> near;
    for (float dl : {-5.f, -2.f, 0.f, 2.f, 5.f})
        for (float ds : {-5.f, -2.f, 0.f, 2.f, 5.f})
            for (float dt : {-0.01f, 0.f, 0.01f})
                if (dl != 0 || ds != 0 || dt != 0)
                    near.push_back({s.length + dl, s.degrees, s.seconds + dt, s.side + ds});
    return near;
}

int Landed(const std::vector<Swipe>& swipes, char letter) {
    return static_cast<int>(std::count_if(
        swipes.begin(), swipes.end(), [&](const Swipe& s) { return Flick(s).letter == letter; }));
}

TEST(ThumbFeel, EpicsComeFromAThumbsSpeedsAndOneOfThemCanBeRepeated) {
    int flicks = 0, epics = 0;
    for (float degrees = -60; degrees <= 60; degrees += 10)
        for (float length = 300; length <= 1500; length += 300)
            for (float seconds : {0.08f, 0.1f, 0.12f, 0.15f}) {
                ++flicks;
                if (Flick({length, degrees, seconds}).letter == 'E') ++epics;
            }
    std::printf("epics: %d of %d thumb flicks\n", epics, flicks);
    EXPECT_GE(epics, 0.05 * flicks) << epics << " epics of " << flicks << " flicks";

    // An epic flick of the big sweep, and the 74 around it.
    const Swipe epic{750, -40, 0.08f};
    ASSERT_EQ(Flick(epic).letter, 'E');
    const int near = static_cast<int>(Neighbours(epic).size());
    const int nearEpic = Landed(Neighbours(epic), 'E');
    std::printf("epic neighbourhood: %d of %d epic\n", nearEpic, near);
    EXPECT_GE(nearEpic, 0.8 * near) << nearEpic << " of " << near << " neighbours land epic";
}

TEST(ThumbFeel, TheLearntNormalFlickLandsNormalAllAroundIt) {
    // The played moves' normal landing (tests/app/PlayedMoves.h).
    const Swipe normal{std::hypot(411.f, 151.f),
                       -std::atan2(411.f, 151.f) * 180 / std::numbers::pi_v<float>, 0.15f};
    ASSERT_EQ(Flick(normal).letter, 'N');
    const int kept = Landed(Neighbours(normal), 'N');
    std::printf("normal neighbourhood: %d of 74 normal\n", kept);
    EXPECT_GE(kept, 0.95 * 74);
}

TEST(ThumbFeel, NormalFlicksStayNormalWhenTheFingerBowsAndShakes) {
    std::vector<Swipe> normals;
    for (float degrees : {-50.f, -40.f, -30.f, 30.f, 40.f, 50.f})
        for (float length : {600.f, 800.f, 1000.f, 1200.f})
            for (float seconds : {0.08f, 0.1f, 0.12f})
                if (Flick({length, degrees, seconds}).letter == 'N')
                    normals.push_back({length, degrees, seconds});
    ASSERT_GE(normals.size(), 6u);
    std::mt19937 random(7);
    int played = 0, normal = 0;
    for (const Swipe& s : normals)
        for (float bow : {-0.04f, -0.02f, 0.02f, 0.04f}) {
            ++played;
            if (Bowed(s, bow, random).letter == 'N') ++normal;
        }
    std::printf("bowed: %d of %d still normal\n", normal, played);
    // The aim is three in four; the tuned bottle keeps about that (docs/physics.md), and no
    // less than seven in ten of this wider set.
    EXPECT_GE(normal, 0.7 * played) << normal << " of " << played << " bowed swipes";
}

TEST(ThumbFeel, TheSameSwipeLandsTheSameWayOnThreePhoneShapes) {
    int swipes = 0, same = 0;
    for (float degrees = -60; degrees <= 60; degrees += 30)
        for (float length = 300; length <= 1500; length += 300) {
            const Swipe s{length, degrees, 0.1f};
            const char small = Flick(s, 540, 960).letter;
            ++swipes;
            if (small == Flick(s, 720, 1560).letter && small == Flick(s, 1080, 2400).letter) ++same;
        }
    std::printf("three shapes: %d of %d alike\n", same, swipes);
    EXPECT_GE(same, 0.9 * swipes) << same << " of " << swipes << " swipes";
}

TEST(ThumbFeel, ALongerSwipeUpNeverFliesShorterUpToTheTopEdge) {
    // 1589 canvas units from the cap to the canvas's top edge: the top of a 540 x 960 screen; a
    // taller phone shows more above it (where the banner sits), looking past the anchor's limit.
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 2400}})
        for (float seconds : {0.08f, 0.12f}) {
            float before = 0;
            for (float length : {600.f, 1000.f, 1300.f, 1450.f, 1530.f, 1580.f}) {
                const float air = Flick({length, 0, seconds}, width, height).airSeconds;
                EXPECT_GE(air, before - 0.2f)
                    << length << " units in " << seconds << " s on " << width << " x " << height;
                before = air;
            }
        }
}

}  // namespace
}  // namespace app::testing
