#include "scenes/ui/TurnPhoneNotice.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "scenes/ui/UiBuilder.h"
#include "scenes/ui/UiStyle.h"

namespace scenes::ui {
namespace {

constexpr engine::Color kNoticeShade{0.10f, 0.30f, 0.62f, 1};  // the sky's deep blue, opaque
constexpr float kDefaultDpi = 160;

// Pixels per canvas unit: the portrait canvas fitted into the window.
float CanvasScale(int width, int height) {
    return std::min(static_cast<float>(width) / engine::kCanvasWidth,
                    static_cast<float>(height) / engine::kCanvasHeight);
}

float PixelsPerDp(float dpi) { return (dpi > 0 ? dpi : kDefaultDpi) / kDefaultDpi; }

}  // namespace

bool TurnPhoneNotice::Needed(int width, int height, float dpi) {
    if (width <= height) return false;  // upright, or square: the menus fit as they are
    const float keyDp = kButtonHeight * CanvasScale(width, height) / PixelsPerDp(dpi);
    return keyDp < kMinKeyDp;
}

void TurnPhoneNotice::Update() {
    const engine::Device& device = runtime().device();
    const bool needed = Needed(device.screenWidth, device.screenHeight, device.dpi);
    if (notice->activeSelf() != needed) notice->SetActive(needed);
    if (!needed) return;
    // The words in screen terms: kWordsDp high whatever the canvas's scale, across the window.
    const float scale = CanvasScale(device.screenWidth, device.screenHeight);
    const float size = kWordsDp * PixelsPerDp(device.dpi) / scale;
    if (words->fontSize != size) words->fontSize = size;
    auto* rect = words->object().Get<engine::UiRect>();
    const engine::Vec2 room{0.9f * static_cast<float>(device.screenWidth) / scale, size * 4};
    if (rect->size.x != room.x || rect->size.y != room.y) rect->size = room;
}

void BuildTurnPhoneNotice(UiBuilder& ui, engine::Object& canvas) {
    engine::Object& holder = ui.Element("GirarTelefono", &canvas, {0, 0}, {0, 0});
    auto& notice = holder.Add<TurnPhoneNotice>();
    engine::Object& shade = ui.Element("AvisoGirarTelefono", &holder, {0, 0},
                                       {engine::kCanvasWidth * 8, engine::kCanvasHeight * 4});
    shade.Add<engine::UiImage>("", kNoticeShade);
    shade.Add<engine::UiButton>();  // bound to nothing: every tap stops here
    TextStyle style = kSkyStyle;
    style.wrap = true;
    notice.words = &ui.Text("TextoGirarTelefono", &shade, {0, 0}, {1000, 200},
                            ui.Say("Turn your phone upright to play"), style);
    notice.notice = &shade;
    shade.SetActive(false);
}

}  // namespace scenes::ui
