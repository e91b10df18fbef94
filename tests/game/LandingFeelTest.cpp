// The landing is the game: a sweep of finger flicks from the standing bottle, judged by the real
// game, must give every outcome in proportions that feel right, the same on every run.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "tests/game/FlickSweep.h"

namespace {

using landing::Outcome;
using testing_support::FlickResult;

TEST(LandingFeel, FingerFlicksGiveEveryOutcomeInPlayableProportions) {
    std::map<Outcome, int> counts;
    int judged = 0;
    std::printf("%8s %7s %7s  %s\n", "dir(deg)", "length", "secs", "outcome");
    for (const auto& flick : testing_support::FingerFlickGrid()) {
        FlickResult r = testing_support::PlayFlick(flick);
        std::printf("%8.0f %7.1f %7.2f  %s\n", flick.directionDegrees, flick.lengthUnits,
                    flick.seconds, testing_support::OutcomeName(r.outcome).c_str());
        ++counts[r.outcome];
        if (r.judged) ++judged;
    }
    std::printf("normal %d, epic %d, not-looped %d, fail %d, unjudged %d of %zu\n",
                counts[Outcome::Normal], counts[Outcome::Epic], counts[Outcome::NotLooped],
                counts[Outcome::Fail], counts[Outcome::None], testing_support::FingerFlickGrid().size());
    ASSERT_GT(judged, 0);
    EXPECT_GT(counts[Outcome::Normal], 0);
    EXPECT_GT(counts[Outcome::Epic], 0);
    EXPECT_GT(counts[Outcome::NotLooped], 0);
    EXPECT_GT(counts[Outcome::Fail], 0);
    const double normalShare = static_cast<double>(counts[Outcome::Normal]) / judged;
    EXPECT_GE(normalShare, 0.10);
    EXPECT_LE(normalShare, 0.50);
    EXPECT_LT(counts[Outcome::Epic], counts[Outcome::Normal]);
}

TEST(LandingFeel, TheSameFlickAndSeedLandTheSameWay) {
    const testing_support::Flick flick{15, 11, 0.1f};
    FlickResult a = testing_support::PlayFlick(flick, 3);
    FlickResult b = testing_support::PlayFlick(flick, 3);
    EXPECT_EQ(a.outcome, b.outcome);
    EXPECT_FLOAT_EQ(a.secondsToJudgement, b.secondsToJudgement);
}

}  // namespace
