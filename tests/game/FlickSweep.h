// A deterministic sweep of finger flicks from the standing bottle, each judged by the real game:
// what the landing feels like, as a table of outcomes.
#pragma once

#include <string>
#include <vector>

#include "engine/Vec3.h"
#include "game/LandingRules.h"

namespace testing_support {

struct Flick {
    float directionDegrees;  // from straight up, positive to the right
    float lengthUnits;       // world units the finger travels
    float seconds;           // how long the flick takes
};

struct FlickResult {
    Flick flick;
    landing::Outcome outcome = landing::Outcome::None;
    bool judged = false;
    float secondsToJudgement = 0;  // game seconds from the release
};

// The grid: 7 directions from -45 to 45 degrees, lengths 2 to 20, durations 0.06 to 0.4 s.
std::vector<Flick> FingerFlickGrid();
// Plays one flick on a freshly loaded scene and returns how it was judged.
FlickResult PlayFlick(const Flick& flick, unsigned seed = 1);
std::string OutcomeName(landing::Outcome outcome);

}  // namespace testing_support
