// The landing is the game: a sweep of finger flicks from the standing bottle and after a swing,
// judged by the real game, must give every outcome in proportions that feel right, keep the
// flight in view, allow long flights, and land the same way on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "tests/game/FlickSweep.h"

namespace {

using landing::Outcome;
using testing_support::Flick;
using testing_support::FlickResult;

// Rows are directions, columns lengths, one letter per duration (shortest first).
void PrintTable(const std::vector<FlickResult>& results, bool afterSwing) {
    std::map<float, std::map<float, std::string>> cells;
    for (const FlickResult& r : results)
        if (r.flick.afterSwing == afterSwing)
            cells[r.flick.directionDegrees][r.flick.lengthUnits] +=
                testing_support::OutcomeLetter(r.outcome);
    if (cells.empty()) return;
    std::printf("%s: rows direction (deg), columns length (units), letters per duration",
                afterSwing ? "after a swing" : "from rest");
    for (float s : testing_support::FlickDurations()) std::printf(" %.2f", s);
    std::printf(" s\n%6s", "");
    for (const auto& [length, text] : cells.begin()->second) std::printf(" %6.0f", length);
    std::printf("\n");
    for (const auto& [dir, row] : cells) {
        std::printf("%6.0f", dir);
        for (const auto& [length, text] : row) std::printf(" %6s", text.c_str());
        std::printf("\n");
    }
}

// The share of epic landings among the flick and its eight neighbours: two degrees either way
// and 4 % shorter or longer, as a practised finger repeats a flick.
int EpicNeighbours(const Flick& flick) {
    int epic = 0;
    for (float turn : {-2.f, 0.f, 2.f})
        for (float stretch : {0.96f, 1.f, 1.04f}) {
            Flick near = flick;
            near.directionDegrees += turn;
            near.lengthUnits *= stretch;
            if (testing_support::PlayFlick(near).outcome == Outcome::Epic) ++epic;
        }
    return epic;
}

TEST(LandingFeel, FingerFlicksGiveEveryOutcomeInPlayableProportionsAndStayInView) {
    std::vector<FlickResult> results;
    for (const Flick& flick : testing_support::FingerFlickGrid())
        results.push_back(testing_support::PlayFlick(flick));
    PrintTable(results, false);
    PrintTable(results, true);

    std::map<Outcome, int> counts;
    int judged = 0, airborne = 0, inView = 0, watchable = 0, resets = 0;
    float widestFov = 0, highestPitch = 0;
    for (const FlickResult& r : results) {
        ++counts[r.outcome];
        if (r.judged) ++judged;
        airborne += r.airborneFrames;
        inView += r.inViewFrames;
        watchable += r.watchableFrames;
        widestFov = std::max(widestFov, r.widestFovDegrees);
        highestPitch = std::max(highestPitch, r.highestPitchDegrees);
        resets += r.fallResets;
    }
    const int total = static_cast<int>(results.size());
    // The fastest tenth of the flicks (finger speed: length over duration).
    std::vector<FlickResult> fastest = results;
    std::sort(fastest.begin(), fastest.end(), [](const FlickResult& a, const FlickResult& b) {
        return a.flick.lengthUnits / a.flick.seconds > b.flick.lengthUnits / b.flick.seconds;
    });
    fastest.resize(fastest.size() / 10);
    auto airAtLeast = [](const std::vector<FlickResult>& of, float seconds) {
        return std::count_if(of.begin(), of.end(),
                             [&](const FlickResult& r) { return r.longestAirSeconds >= seconds; });
    };
    float longest = 0;
    for (const FlickResult& r : results) longest = std::max(longest, r.longestAirSeconds);
    std::printf("normal %d, epic %d, not-looped %d, fail %d, unjudged %d of %d\n",
                counts[Outcome::Normal], counts[Outcome::Epic], counts[Outcome::NotLooped],
                counts[Outcome::Fail], counts[Outcome::None], total);
    std::printf("normal %.1f %% of judged, epic %.1f %% of all\n",
                100.0 * counts[Outcome::Normal] / std::max(judged, 1),
                100.0 * counts[Outcome::Epic] / total);
    std::printf(
        "of %d airborne frames: whole bottle in view %.1f %%, in view at a readable size (%.0f %% "
        "of "
        "the view's height) %.1f %%; widest view %.1f deg, turned up at most %.1f deg\n",
        airborne, 100.0 * inView / std::max(airborne, 1), 100 * testing_support::kReadableShare,
        100.0 * watchable / std::max(airborne, 1), widestFov, highestPitch);
    std::printf(
        "air time: longest %.1f s; %ld of the fastest %zu flicks at 6 s or more; %ld flicks at 10 "
        "s "
        "or more\n",
        longest, static_cast<long>(airAtLeast(fastest, 6)), fastest.size(),
        static_cast<long>(airAtLeast(results, 10)));
    std::printf("fall resets %d\n", resets);

    // Epic landings are a skill: around some epic flick from rest, a third of the near ones too.
    int bestNeighbours = 0;
    Flick best{};
    for (const FlickResult& r : results) {
        if (r.outcome != Outcome::Epic || r.flick.afterSwing) continue;
        const int n = EpicNeighbours(r.flick);
        if (n > bestNeighbours) {
            bestNeighbours = n;
            best = r.flick;
        }
    }
    std::printf("best epic neighbourhood: %d of 9 around %.0f deg, %.1f units, %.2f s\n",
                bestNeighbours, best.directionDegrees, best.lengthUnits, best.seconds);

    // A longer swipe straight up in the same time flies longer: nothing under the finger, such as
    // the view widening during the drag, may spoil a strong flick.
    std::map<float, std::map<float, float>> straightUp;  // duration -> length -> air time
    for (const FlickResult& r : results)
        if (r.flick.directionDegrees == 0 && !r.flick.afterSwing)
            straightUp[r.flick.seconds][r.flick.lengthUnits] = r.longestAirSeconds;
    for (const auto& [seconds, byLength] : straightUp) {
        float before = 0;
        for (const auto& [length, air] : byLength) {
            EXPECT_GE(air, before - 0.2f) << length << " units in " << seconds << " s";
            before = air;
        }
    }

    EXPECT_EQ(counts[Outcome::None], 0) << "every flick from rest or a swing is judged";
    EXPECT_GE(bestNeighbours, 3) << "a practised player finds flicks that land epic";
    EXPECT_EQ(resets, 0) << "no flick sends the bottle through the floor";
    EXPECT_GT(counts[Outcome::Normal], 0);
    EXPECT_GT(counts[Outcome::NotLooped], 0);
    EXPECT_GT(counts[Outcome::Fail], 0);
    const double epicShare = static_cast<double>(counts[Outcome::Epic]) / total;
    EXPECT_GE(epicShare, 0.02);
    EXPECT_LE(epicShare, 0.20);
    const double normalShare = static_cast<double>(counts[Outcome::Normal]) / std::max(judged, 1);
    EXPECT_GE(normalShare, 0.15);
    EXPECT_LE(normalShare, 0.55);
    EXPECT_GE(watchable, 0.95 * airborne) << "the player watches the flight";
    EXPECT_GE(airAtLeast(fastest, 6), static_cast<long>(fastest.size() / 10))
        << "a strong flick often stays six seconds in the air";
}

TEST(LandingFeel, TheSameFlickAndSeedLandTheSameWay) {
    const Flick flick{15, 11, 0.1f};
    FlickResult a = testing_support::PlayFlick(flick, 3);
    FlickResult b = testing_support::PlayFlick(flick, 3);
    EXPECT_EQ(a.outcome, b.outcome);
    EXPECT_FLOAT_EQ(a.secondsToJudgement, b.secondsToJudgement);
    EXPECT_FLOAT_EQ(a.longestAirSeconds, b.longestAirSeconds);
}

}  // namespace
