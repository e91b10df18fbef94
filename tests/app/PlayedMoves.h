// Test support: the moves a player makes on this bottle, as automation script lines, each ending
// once the landing has been judged. Every move is a flick measured on the real game headless (the
// game is deterministic: a script lands the same way on every run). The three plain moves land
// the same way each time from the pose their own landing leaves and from the standing bottle at
// a game's start, so a move repeated N times gives N landings of its kind.
#pragma once

#include <string>

namespace testing_support {

// Enough real seconds after a flick for the flight, the 0.5 s of rest and the judgement.
inline constexpr const char* kUntilJudged = "run 4\n";

// A flip onto the base: 1 point and a blue mark (from the standing bottle).
inline const std::string kNormalLanding = std::string("flick -411 -151 0.15\n") + kUntilJudged;
// A slow drag to the right that tips the bottle onto its side: the run ends and a red mark stays
// (from standing, after normal landings, or from the side).
inline const std::string kFailLanding = std::string("flick 300 0 0.4\n") + kUntilJudged;
// A throw (a release faster than 3) that lands standing without turning over: counted among the
// day's throws, no points, no mark (from the standing bottle).
inline const std::string kNotLoopedThrow = std::string("flick 0 -520 0.1\n") + kUntilJudged;
// Ends the game from the Game screen; the reloaded game starts as a fresh one does, so a script
// goes on with the moves of a game's start.
inline constexpr const char* kEndTheGame = "tap AcabarJuego\nrun 0.2\n";

// Epic landings: a flip onto the cap, 5 points and a golden mark. The landing depends finely on
// the spin at release, so each flick below is measured for the pose (and the wait) that the
// moves before it leave, and they are played in the order given.
inline constexpr const char* kWaitForALongFlip = "run 12\n";
// The first throw of a game.
inline const std::string kEpicLanding = std::string("flick -225 -490 0.1\n") + kWaitForALongFlip;
// The second and third epic landings in a row after kEpicLanding, each from the cap.
inline const std::string kSecondEpicInARow =
    std::string("flick 475 -500 0.1\n") + kWaitForALongFlip;
inline const std::string kThirdEpicInARow =
    std::string("flick 300 -825 0.05\n") + kWaitForALongFlip;
// kEpicLanding, a normal landing from the cap, and an epic landing from the standing bottle.
inline const std::string kEpicNormalEpic = kEpicLanding + "flick 475 -200 0.1\n" +
                                           kWaitForALongFlip + "flick 400 -800 0.05\n" +
                                           kWaitForALongFlip;
// A normal landing and then an epic one, from the start of a game.
inline const std::string kNormalThenEpic = std::string("flick -411 -151 0.05\n") +
                                           kWaitForALongFlip + "flick 400 -800 0.05\n" +
                                           kWaitForALongFlip;
// kEpicLanding in one game, the game ended, and kEpicLanding again as the next game's first throw.
inline const std::string kEpicsInTwoGames = kEpicLanding + kEndTheGame + kEpicLanding;

// Straight up, fast: the bottle stays over 6 s of game time in the air (6.9 s, through the 6 to
// 7 s window), then lands without turning over; the swipes from 1100 to 1400 long at this speed
// all pass 6 s.
inline constexpr const char* kSixSecondsInTheAir = "flick 0 -1300 0.08\nrun 8\n";
// Straight up, fast and far (a swipe over two thirds of the screen in two frames): more than 10 s
// of game time in the air (11.8 s); the swipes from 1100 to 1500 long at this speed all reach it.
inline constexpr const char* kTenSecondsInTheAir = "flick 0 -1300 0.03\nrun 8\n";

// The run's points as the Game screen shows them (an `expect` line: a move that stops landing as
// measured fails the script there).
inline std::string ExpectPoints(int points) {
    return "expect points " + std::to_string(points) + "\n";
}

// Opens the cleaning box from the Game screen, checks the counts it shows, sweeps the floor and
// closes the box again (open, it covers the Game screen's keys).
inline std::string SweepTheFloor(int golden, int blue, int red) {
    return "tap MinimenuBorrar\n"
           "run 1\n"
           "expect texts.TextoContadorDorados Goldenspots: " +
           std::to_string(golden) +
           "\nexpect texts.TextoContadorAzules Bluespots: " + std::to_string(blue) +
           "\nexpect texts.TextoContadorRojos Redspots: " + std::to_string(red) +
           "\n"
           "tap BtnBorrar\n"
           "run 0.5\n"
           "tap MinimenuBorrar\n"
           "run 0.5\n";
}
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
