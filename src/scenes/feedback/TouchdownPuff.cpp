#include "scenes/feedback/TouchdownPuff.h"

#include <cmath>
#include <numbers>

#include "engine/GameTime.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/UiImage.h"
#include "game/ControlBotella.h"
#include "scenes/BottleShape.h"
#include "scenes/feedback/CanvasPoint.h"
#include "scenes/feedback/Easing.h"

namespace scenes::feedback {
namespace {

constexpr float kFloorTop = -6;      // world units
constexpr float kRetrigger = 0.15f;  // real seconds: a bounce sooner than this adds no puff
constexpr float kSpread = 150;       // canvas units the dust travels sideways
constexpr float kPuffAlpha = 0.85f;

}  // namespace

void TouchdownPuff::OnContactBegin(const engine::Contact& contact) {
    if (!contact.other || contact.other->name() != "Suelo") return;
    if (!bottle->touchBlocked || clock_ - at_ < kRetrigger) return;  // only a thrown bottle
    at_ = clock_;
    contact_ = ContactPoint();
}

engine::Vec3 TouchdownPuff::ContactPoint() const {
    const engine::Object& body = object();
    const float roll = body.eulerAngles().z * std::numbers::pi_v<float> / 180;
    const float c = std::cos(roll), s = std::sin(roll);
    engine::Vec3 lowest = body.position();
    float lowestY = 1e9f;
    for (float x : {-bottle::kBodyHalfWidth, bottle::kBodyHalfWidth})
        for (float y : {-bottle::kBodyHeight, bottle::kCapHeight}) {
            const engine::Vec3 corner =
                body.position() + engine::Vec3{x * c - y * s, x * s + y * c, 0};
            if (corner.y < lowestY) {
                lowestY = corner.y;
                lowest = corner;
            }
        }
    return {lowest.x, kFloorTop, 0};
}

void TouchdownPuff::Update() {
    if (runtime().time().timeScale() > 0) clock_ += runtime().time().unscaledDeltaTime();
    const float t = (clock_ - at_) / kSeconds;
    const bool running = t >= 0 && t < 1;
    // Followed on the canvas each frame: the view may still be settling.
    const engine::Vec2 from =
        running ? WorldToCanvas(scene(), runtime(), contact_) : engine::Vec2{};
    for (int i = 0; i < kPuffs; ++i) {
        engine::Object& puff = puffs[i]->object();
        puff.SetActive(running);
        if (!running) continue;
        // Three to each side, the nearest slowest, rolling out low along the table.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float row = static_cast<float>(i / 2);
        const float e = EaseOutCubic(t);
        puff.SetLocalPosition({from.x + side * (30 + 35 * row + kSpread * (0.5f + 0.35f * row) * e),
                               from.y + 12 + (20 + 15 * row) * e, 0});
        const float size = (0.7f - 0.12f * row) + 0.7f * e;
        puff.SetScale({size, size, 1});
        puffs[i]->tint.a = kPuffAlpha * (1 - t) * (1 - t);
    }
}

}  // namespace scenes::feedback
