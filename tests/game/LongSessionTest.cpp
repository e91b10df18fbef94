// A long session played as a player plays it: strong flicks to the left, one after another,
// carry the bottle ever farther (speeds to the left are never capped), and the marks pile up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tests/game/GameSceneFixture.h"

namespace {

#ifdef UPEND_SANITIZED
constexpr int kLandings = 1000;  // the sanitizers slow play down several times over
#else
constexpr int kLandings = 10000;
#endif
constexpr int kFramesToJudge = 1200;  // 20 s: a landing is judged within a few seconds
constexpr float kNearOrigin = 2048;   // where single precision is finer than 1/4000 unit

class LongSession : public testing_support::GameSceneFixture {
protected:
    void SetUp() override {
        // Every failed run publishes its score: thousands of client log lines.
        previousSink_ = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        GameSceneFixture::SetUp();
    }
    void TearDown() override { engine::Log::SetSink(std::move(previousSink_)); }

    size_t Marks() {
        return scene().FindAllWithTag("ManchaSueloRoja").size() +
               scene().FindAllWithTag("ManchaSueloAzul").size() +
               scene().FindAllWithTag("ManchaSueloDorada").size();
    }
    // The marks, oldest first.
    std::vector<engine::Object*> MarksInOrder() {
        std::vector<engine::Object*> marks;
        for (engine::Object* o : scene().objects())
            if (o->tag().starts_with("ManchaSuelo")) marks.push_back(o);
        return marks;
    }
    // A player waits for the bottle to lie still (half a second without moving: not the top
    // of a bounce) before reaching for its cap.
    void WaitForStillBottle() {
        int still = 0;
        for (int f = 0; f < kFramesToJudge && still < 30; ++f) {
            still = bottle().rbBotella->velocity().Length() < 0.5f ? still + 1 : 0;
            Frames(1);
        }
    }
    // A strong flick up and to the left, varied from one to the next; whether the press on
    // the cap grabbed the bottle.
    bool FlickLeft(int flick) {
        const engine::Vec2 cap = CapOnScreen();
        Press(cap);
        const bool grabbed = bottle().botellaAgarrada;
        const int moves = 2 + flick % 4;
        const float left = 60.0f + 13.0f * static_cast<float>(flick % 7);
        const float up = 50.0f + 17.0f * static_cast<float>(flick % 5);
        for (int f = 1; f <= moves; ++f) MoveTo({cap.x - left * f, cap.y - up * f});
        Release();
        return grabbed;
    }

private:
    engine::Log::Sink previousSink_;
};

TEST_F(LongSession, FarLeftFlicksAreEveryOneJudgedAndTheWorldStaysNearTheOrigin) {
    Frames(10);
    std::vector<float> gaps;  // each mark's x less the one before, as the game placed them
    engine::Object* lastMark = nullptr;
    int flicks = 0, stayedDown = 0;
    for (int landing = 0; landing < kLandings; ++landing) {
        SCOPED_TRACE("landing " + std::to_string(landing));
        const size_t marksBefore = Marks();
        // A flick of a bottle lying on its side may drag it along the floor without lifting
        // it: then it is not thrown, and the player flicks again.
        bool judgedWhileWaiting = false;
        for (int tries = 0;; ++tries) {
            ASSERT_LT(tries, 3) << "three flicks in a row did not lift the bottle";
            ASSERT_TRUE(FlickLeft(flicks++))
                << "the press on the cap did not grab the bottle; its speed "
                << bottle().rbBotella->velocity().Length() << ", roll "
                << bottleObject().eulerAngles().z;
            if (bottle().touchBlocked) break;
            WaitForStillBottle();
            // Released while still touching the floor, it may have flown and landed after all.
            judgedWhileWaiting = Marks() > marksBefore;
            if (judgedWhileWaiting) break;
            ++stayedDown;
        }
        ASSERT_TRUE(RunUntilJudged(kFramesToJudge))
            << "not judged; the bottle at x " << bottle().botella2->position().x;
        const bool popUp = scene().Find("NotLoopedPopUp") != nullptr;
        ASSERT_TRUE(Marks() == marksBefore + 1 || popUp) << "a mark or the not-looped pop-up";
        if (Marks() > marksBefore) {
            engine::Object* mark = MarksInOrder().back();
            // The water may still slide inside a bottle lying on its side in the frame after.
            if (!judgedWhileWaiting) {
                ASSERT_NEAR(mark->position().x, bottle().botella2->position().x, 0.25f)
                    << "the mark lies where the bottle came to rest";
            }
            if (lastMark) gaps.push_back(mark->position().x - lastMark->position().x);
            lastMark = mark;
        }
        ASSERT_LE(std::abs(scene().mainCamera()->object().position().x), kNearOrigin);
    }
    EXPECT_LT(stayedDown, flicks / 100) << "flicks that did not lift the bottle";
    const float travelled =
        std::abs(scene().recentredBy().x + scene().mainCamera()->object().position().x);
    EXPECT_GT(travelled, 50.0f * kLandings) << "the flicks carried the bottle far";

    // The world moved back many times on the way: the marks still lie as far apart as they
    // were laid, to within the precision of their distance from here.
    const std::vector<engine::Object*> marks = MarksInOrder();
    ASSERT_EQ(marks.size(), gaps.size() + 1);
    for (size_t i = 0; i < gaps.size(); ++i) {
        const float a = marks[i]->position().x, b = marks[i + 1]->position().x;
        const float far = std::max(std::abs(a), std::abs(b));
        const float precision = std::nextafter(far, std::numeric_limits<float>::max()) - far;
        ASSERT_NEAR(b - a, gaps[i], 4 * precision + 1e-3f) << "marks " << i << " and " << i + 1;
    }
}

}  // namespace
