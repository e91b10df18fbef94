/*
 * Each frame, measures how far the bottle's lowest corner is above the table and, while the bottle
 * is in flight and high enough, shows that height in metres on a label beside it. The height
 * decides first whether the label is active; only then is its text set and its place worked out.
 * The bottle's corners are turned by its roll both for the height and for the label's distance.
 */
#include "scenes/feedback/HeightMarker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Object.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "game/ControlBotella.h"
#include "scenes/BottleShape.h"
#include "scenes/feedback/CanvasPoint.h"
#include "scenes/feedback/FeedbackTexts.h"

namespace scenes::feedback {
namespace {

constexpr float kFloorTop = -6;  // world units
constexpr float kGap = 40;       // canvas units between the bottle's outline and the label
constexpr float kEdge = 24;      // canvas units kept from the canvas's edges

}  // namespace

float HeightMarker::HeightOverTable() const {
    const engine::Object& body = *bottle->botella;
    const float roll = body.eulerAngles().z * std::numbers::pi_v<float> / 180;
    const float c = std::cos(roll), s = std::sin(roll);
    float lowest = 1e9f;
    // Only the turned corner's y matters here: at a roll of 90 degrees the lowest corner is
    // kBodyHalfWidth below the body's position.
    for (float x : {-bottle::kBodyHalfWidth, bottle::kBodyHalfWidth})
        for (float y : {-bottle::kBodyHeight, bottle::kCapHeight})
            lowest = std::min(lowest, body.position().y + x * s + y * c);
    return lowest - kFloorTop;
}

void HeightMarker::Update() {
    engine::Object& shown = label->object();
    const float height = HeightOverTable();
    const bool flying = bottle->touchBlocked && !bottle->botellaAgarrada;
    // Strictly above the threshold: a lowest point at y = 2 gives 2 - (-6) = 8 and stays hidden.
    shown.SetActive(flying && height > kShownFrom);
    if (!shown.activeSelf()) return;
    label->text = HeightText(height * kMetresPerUnit);
    // Level with the bottle's middle, beside its outline on the side with more room.
    const engine::Object& body = *bottle->botella;
    const engine::Vec2 middle = WorldToCanvas(scene(), runtime(), body.position());
    float reach = 0;  // the outline's half width on the canvas, whichever way the bottle turns
    for (float x : {-bottle::kBodyHalfWidth, bottle::kBodyHalfWidth})
        for (float y : {-bottle::kBodyHeight, bottle::kCapHeight}) {
            const float roll = body.eulerAngles().z * std::numbers::pi_v<float> / 180;
            const engine::Vec3 corner =
                body.position() + engine::Vec3{x * std::cos(roll) - y * std::sin(roll),
                                               x * std::sin(roll) + y * std::cos(roll), 0};
            reach =
                std::max(reach, std::abs(WorldToCanvas(scene(), runtime(), corner).x - middle.x));
        }
    const engine::Vec2 box = shown.Get<engine::UiRect>()->size;
    const float side = middle.x > 0 ? -1.0f : 1.0f;
    // The position is the label's middle, hence half its width on top of the gap.
    float x = middle.x + side * (reach + kGap + box.x / 2);
    const float most = engine::kCanvasWidth / 2 - kEdge - box.x / 2;
    // The clamp needs a label no wider than the canvas less both margins, or its bounds would
    // cross.
    x = std::clamp(x, -most, most);
    const float highest = engine::kCanvasHeight / 2 - kEdge - box.y / 2;
    shown.SetLocalPosition({x, std::clamp(middle.y, -highest, highest), 0});
}

}  // namespace scenes::feedback
