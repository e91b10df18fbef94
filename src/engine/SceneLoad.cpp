/*
 * Maps preparation onto 0 to 0.9 and leaves the last tenth to MarkDone.
 */
#include "engine/SceneLoad.h"

#include <algorithm>

namespace engine {

void SceneLoad::ReportPreparation(float fraction) {
    float p = std::clamp(fraction, 0.0f, 1.0f) * 0.9f;
    // Progress only moves forward.
    float seen = progress_.load();
    // A failed exchange refreshes seen, so a lower report gives up.
    while (p > seen && !progress_.compare_exchange_weak(seen, p)) {
    }
}

void SceneLoad::MarkPrepared() {
    ReportPreparation(1.0f);
    prepared_.store(true);
}

void SceneLoad::MarkDone() {
    progress_.store(1.0f);
    done_.store(true);
}

}  // namespace engine
