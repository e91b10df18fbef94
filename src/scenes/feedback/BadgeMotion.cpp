/*
 * Awake records the start position and full size, and each Update then recomputes the sprite's
 * offset and size from those and the age, so nothing accumulates from frame to frame.
 */
#include "scenes/feedback/BadgeMotion.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "scenes/feedback/Easing.h"

namespace scenes::feedback {

void BadgeMotion::Awake() {
    spawn_ = object().position();
    size_ = object().Get<engine::Sprite>()->size;
    Pose();
}

void BadgeMotion::Update() {
    age_ += runtime().time().deltaTime();
    Pose();
}

void BadgeMotion::Pose() {
    auto& sprite = *object().Get<engine::Sprite>();
    const float t = age_ / kLifeSeconds;
    const float startY = std::max(spawn_.y + kClearOfBottle, kLowestStart);
    const engine::Vec3 wanted{spawn_.x, startY + kRise * EaseOutCubic(t), spawn_.z};
    // The picture is placed from the body, wherever the body has got to.
    const engine::Vec3 from = object().position();
    sprite.offset = {wanted.x - from.x, wanted.y - from.y};
    // EaseOutBack clamps its input, so the growth from 0.7 to full size ends at t = 1/8, 0.375 s
    // into the 3 s.
    const float grow = 0.7f + 0.3f * EaseOutBack(t * 8);
    sprite.size = {size_.x * grow, size_.y * grow};
    sprite.tint.a = FadeOutAfter(t, 0.35f);
}

}  // namespace scenes::feedback
