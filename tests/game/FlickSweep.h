// A deterministic sweep of finger flicks, each judged by the real game: what the landing feels
// like, as a table of outcomes, with how long the bottle flew and how much of the flight the
// player could watch.
#pragma once

#include <string>
#include <vector>

#include "engine/Vec3.h"
#include "game/LandingRules.h"

namespace testing_support {

struct Flick {
    float directionDegrees;   // from straight up, positive to the right
    float lengthUnits;        // world units the finger travels (at the resting view)
    float seconds;            // how long the flick takes
    bool afterSwing = false;  // the finger first lifts the bottle and swings it to and fro
};

struct FlickResult {
    Flick flick;
    landing::Outcome outcome = landing::Outcome::None;
    bool judged = false;
    float secondsToJudgement = 0;   // game seconds from the release
    float longestAirSeconds = 0;    // the longest air time the game counted (game seconds)
    int airborneFrames = 0;         // frames after the release with the bottle touching nothing
    int inViewFrames = 0;           // of those, frames with the whole bottle inside the view
    int watchableFrames = 0;        // frames in view with the bottle drawn at a readable size
    float widestFovDegrees = 0;     // the main camera's widest vertical field of view
    float highestPitchDegrees = 0;  // how far up it turned the most (degrees above level)
    int fallResets = 0;             // times the bottle fell past the floor and was put back above
};

// A bottle drawn shorter than this share of the view's height is too small to watch.
inline constexpr float kReadableShare = 0.08f;

// The grid from the standing bottle: 7 directions from -45 to 45 degrees, lengths 2 to 26 (the
// cap to the top of the resting view),
// durations 0.05 to 0.3 s; then a smaller grid of the same flicks after a swing.
std::vector<Flick> FingerFlickGrid();
// The flicks of the grid's durations, in the order the table prints them.
std::vector<float> FlickDurations();
// Plays one flick on a freshly loaded scene and returns how it was judged.
FlickResult PlayFlick(const Flick& flick, unsigned seed = 1);
std::string OutcomeName(landing::Outcome outcome);
// One letter for the table: N(ormal), E(pic), L (not looped), F(ail), - (no outcome).
char OutcomeLetter(landing::Outcome outcome);

}  // namespace testing_support
