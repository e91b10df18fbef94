// The landing rules that need no physics: the angle windows, the order of the classification,
// and the score-goal bonus.
#include <gtest/gtest.h>

#include "game/LandingRules.h"

namespace {

using landing::Outcome;

// The two in-flight checks take the angle as given, while Standing and OnCap accept other turns of
// the same pose. So -185, which is 175 after adding 360, is on the cap but not upside down in
// flight.
TEST(AngleWindows, AreOpenIntervalsCoveringEveryRepresentation) {
    struct Case {
        float angle;
        bool upsideDown, upright, standing, onCap;
    };
    // The limits themselves are outside: 15 no longer stands, 60 and 300 are not upright, 150 and
    // 210 are not on the cap. Whole turns are taken off for the resting checks: 374.9 stands as
    // 14.9, and 520 is on the cap as 160, while 570 gives 210 and is not.
    const Case cases[] = {
        {0.0f, false, false, true, false},  // exactly 0 is not "upright in flight"
        {0.5f, false, true, true, false},     {14.9f, false, true, true, false},
        {15.0f, false, true, false, false},   {59.9f, false, true, false, false},
        {60.0f, false, false, false, false},  {90.0f, false, false, false, false},
        {150.0f, false, false, false, false}, {150.1f, true, false, false, true},
        {185.0f, true, false, false, true},   {210.0f, true, false, false, false},
        {215.0f, true, false, false, false},  {220.0f, false, false, false, false},
        {300.0f, false, false, false, false}, {300.1f, false, true, false, false},
        {345.0f, false, true, false, false},  {345.1f, false, true, true, false},
        {360.0f, false, false, true, false},  {374.9f, false, false, true, false},
        {-14.9f, false, false, true, false},  {-185.0f, false, false, false, true},
        {520.0f, false, false, false, true},  {570.0f, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(landing::UpsideDownInFlight(c.angle), c.upsideDown);
        EXPECT_EQ(landing::UprightInFlight(c.angle), c.upright);
        EXPECT_EQ(landing::Standing(c.angle), c.standing);
        EXPECT_EQ(landing::OnCap(c.angle), c.onCap);
    }
}

TEST(Classification, FollowsTheWindowsInTheirOrder) {
    struct Case {
        float angle;
        bool abajo, arriba, recien;
        Outcome expected;
    };
    // The final angle picks the branch and the flags decide inside it. Standing needs abajo for
    // Normal, on the cap needs arriba for Epic, and at 215 or 90 recien alone separates Fail from
    // None. Without its flag a cap rest is NotLooped even when recien is false, whereas a standing
    // one then has no outcome.
    const Case cases[] = {
        {5, true, false, true, Outcome::Normal},
        {5, true, true, true, Outcome::Normal},      // upside down wins over upright
        {5, false, true, true, Outcome::NotLooped},  // upright, no flip, grabbed: a drop
        {5, false, false, true, Outcome::NotLooped},
        {5, false, false, false, Outcome::None},
        {185, false, true, true, Outcome::Epic},
        {185, true, true, false, Outcome::Epic},
        {185, true, false, true, Outcome::NotLooped},  // on the cap without being upright
        {185, false, false, false, Outcome::NotLooped},
        {215, false, true, true, Outcome::Fail},
        {215, false, true, false, Outcome::None},
        {90, false, false, true, Outcome::Fail},
        {90, true, true, false, Outcome::None},
        {-185, false, true, false, Outcome::Epic},
        {355, true, false, false, Outcome::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " abajo=" << c.abajo << " arriba=" << c.arriba
                                        << " recien=" << c.recien);
        EXPECT_EQ(landing::Classify(c.angle, c.abajo, c.arriba, c.recien), c.expected);
    }
}

TEST(GoalBonus, PaysOneGoalPerRunCrossingIt) {
    struct Case {
        int before, add, stars;
    };
    // Reaching a goal counts and starting on it does not: 9 + 1 = 10 pays 1, but 10 + 5 pays 0.
    // The pay grows with the goal, so 19 + 1 pays 2 and 48 + 5 pays 5 for passing 50. Beyond 50
    // nothing is paid, even for 99 + 5.
    const Case cases[] = {
        {8, 5, 1},  {9, 1, 1},  {0, 1, 0},  {5, 5, 1},  {10, 5, 0}, {19, 1, 2}, {15, 5, 2},
        {29, 5, 3}, {39, 1, 4}, {48, 5, 5}, {49, 1, 5}, {50, 1, 0}, {53, 5, 0}, {99, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.add);
        EXPECT_EQ(landing::GoalBonus(c.before, c.before + c.add), c.stars);
    }
}

}  // namespace
