/*
 * Watches which screens are active and offsets a newly shown one sideways, shrinking the offset to
 * nothing. Start must run while the screens are in their laid-out places, since those become the
 * homes.
 */
#include "scenes/feedback/ScreenTransition.h"

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "scenes/feedback/Easing.h"

namespace scenes::feedback {

void ScreenTransition::Start() {
    for (int i = 0; i < kScreens; ++i) {
        home_[i] = screens[i]->localPosition();
        shown_[i] = screens[i]->activeSelf();
        since_[i] = kSeconds;  // those shown at the start are simply there
    }
}

void ScreenTransition::Update() {
    const float dt = runtime().time().unscaledDeltaTime();
    for (int i = 0; i < kScreens; ++i) {
        engine::Object& screen = *screens[i];
        const bool shown = screen.activeSelf();
        if (shown && !shown_[i]) since_[i] = 0;
        shown_[i] = shown;
        if (!shown) {
            screen.SetLocalPosition(home_[i]);
            continue;
        }
        since_[i] += dt;
        const float from = i == 0 ? -kSlide : kSlide;  // back home from the left, on from the right
        // Halfway, at 0.1 s, 0.125 of the way is left, or 27.5 units. The time keeps growing
        // afterwards, so the ease must stay at 1.
        const float left = 1 - EaseOutCubic(since_[i] / kSeconds);
        screen.SetLocalPosition(home_[i] + engine::Vec3{from * left, 0, 0});
    }
}

}  // namespace scenes::feedback
