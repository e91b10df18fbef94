// The angle windows and the landing classification of the bottle, and the score-goal bonus:
// pure rules on the roll angle (degrees, any representation) and the flags gathered in flight.
#pragma once

#include <cstdint>

namespace landing {

enum class Outcome { None, Normal, Epic, NotLooped, Fail };

// In flight: upside down (150, 220); upright (300, 360) or (0, 60). Exactly 0 is neither.
bool UpsideDownInFlight(float angle);
bool UprightInFlight(float angle);
// At rest: standing on the base (-15, 15) or (345, 375); on the cap (150, 210), (-210, -150) or
// (510, 570).
bool Standing(float angle);
bool OnCap(float angle);

// The judgement of a rest: the windows tested in their order against what happened since the
// last judgement (was upside down, was upright, was grabbed).
Outcome Classify(float angle, bool estuvoBocaAbajo, bool estuvoBocaArriba, bool recienLanzada);

// Stars paid when a run's points go from `before` to `after`: n for reaching the goal 10 n
// (n = 1..5), at most one goal per step; 0 when no goal is reached.
int32_t GoalBonus(int32_t before, int32_t after);

}  // namespace landing
