#include "game/LandingRules.h"

namespace landing {
namespace {

bool Inside(float a, float low, float high) { return a > low && a < high; }

}  // namespace

bool UpsideDownInFlight(float a) { return Inside(a, 150, 220); }

bool UprightInFlight(float a) { return Inside(a, 300, 360) || Inside(a, 0, 60); }

bool Standing(float a) { return Inside(a, -15, 15) || Inside(a, 345, 375); }

bool OnCap(float a) { return Inside(a, 150, 210) || Inside(a, -210, -150) || Inside(a, 510, 570); }

Outcome Classify(float angle, bool estuvoBocaAbajo, bool estuvoBocaArriba, bool recienLanzada) {
    const bool standing = Standing(angle);
    const bool onCap = OnCap(angle);
    if (estuvoBocaAbajo && standing) return Outcome::Normal;
    if (estuvoBocaArriba && onCap) return Outcome::Epic;
    if (!estuvoBocaArriba && onCap) return Outcome::NotLooped;
    if (!recienLanzada) return Outcome::None;
    return standing ? Outcome::NotLooped : Outcome::Fail;
}

int32_t GoalBonus(int32_t before, int32_t after) {
    // The next goal is the next multiple of ten above the old score, up to 50. Points come in
    // ones and fives, so no goal is ever skipped.
    const int32_t n = before < 10 ? 1 : before / 10 + 1;
    return (n <= 5 && after >= n * 10) ? n : 0;
}

}  // namespace landing
