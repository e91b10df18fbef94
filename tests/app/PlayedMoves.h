// Test support: the moves a player makes on this bottle, as automation script lines, each ending
// once the landing has been judged. Every move is a flick measured on the real game headless; it
// lands the same way each time from the pose its own landing leaves (and from the standing bottle
// at the start), so a move repeated N times gives N landings of its kind.
#pragma once

#include <string>

namespace testing_support {

// Enough real seconds after a flick for the flight, the 0.5 s of rest and the judgement.
inline constexpr const char* kUntilJudged = "run 4\n";

// A flip onto the base: 1 point and a blue mark (from the standing bottle).
inline const std::string kNormalLanding = std::string("flick 100 -700 0.05\n") + kUntilJudged;
// A slow sideways drag that lays the bottle down: the run ends and a red mark stays (from standing or
// from the side).
inline const std::string kFailLanding = std::string("flick 300 -100 0.4\n") + kUntilJudged;
// A throw (a release faster than 3) that lands standing without turning over: counted among the
// day's throws, no points, no mark (from the standing bottle).
inline const std::string kNotLoopedThrow = std::string("flick 0 -500 0.1\n") + kUntilJudged;

// Epic landings: a flip onto the cap, 5 points and a golden mark. Each flick below is measured
// for the pose the landing before it leaves, so they are played in the order given.
inline const std::string kEpicLanding = std::string("flick -100 -300 0.1\n") + kUntilJudged;
// The second and third epic landings in a row, each from the cap where the last one left it.
inline const std::string kSecondEpicInARow = std::string("flick -100 -500 0.18\n") + kUntilJudged;
inline const std::string kThirdEpicInARow = std::string("flick 100 -500 0.18\n") + kUntilJudged;
// An epic landing right after kNormalLanding from the standing bottle.
inline const std::string kEpicAfterNormal = std::string("flick 100 -300 0.08\n") + kUntilJudged;
// kEpicLanding, a normal landing from the cap, and an epic landing from the standing bottle.
inline const std::string kEpicNormalEpic = kEpicLanding +
                                           std::string("flick -100 -300 0.1\n") + kUntilJudged +
                                           std::string("flick 50 -900 0.08\n") + kUntilJudged;

// The bottle flung high enough to stay 6 to 7 seconds of game time in the air, and its landing.
inline constexpr const char* kSixSecondsInTheAir = "flick -600 -1600 0.0167\nrun 8\n";

// Opens the cleaning box from the Game screen, lets it slide in and sweeps the floor.
inline constexpr const char* kSweepTheFloor =
    "tap MinimenuBorrar\n"
    "run 1\n"
    "tap BtnBorrar\n"
    "run 0.5\n";
// Ends the game from the Game screen and opens the missions screen of the reloaded scene.
inline constexpr const char* kEndAndOpenMissions =
    "tap AcabarJuego\n"
    "run 0.5\n"
    "tap BotonMisions\n"
    "run 0.5\n";

inline std::string Times(int n, const std::string& move) {
    std::string script;
    for (int i = 0; i < n; ++i) script += move;
    return script;
}

// Lets the game run `seconds` of game time (the game runs 1.8 times faster than the script).
inline std::string GameSeconds(double seconds) {
    return "run " + std::to_string(seconds / 1.8) + "\n";
}

}  // namespace testing_support
