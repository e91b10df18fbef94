/*
 * Decides on each frame whether a pointing hand is visible and, if so, places it above the cap. A
 * grab sets the static yaAgarrada and drops any pending request. After that the hand returns only
 * when Mostrar sets pedida_, and then only while the nickname request is active.
 */
#include "game/ManoTapon.h"

#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"
#include "game/ControlBotella.h"

bool ManoTapon::yaAgarrada = false;

namespace {

constexpr float kGap = 24;  // canvas units between the cap and the fingertip
constexpr float kBob = 18;  // how far the hand bobs
constexpr float kBobsPerSecond = 1.2f;

}  // namespace

void ManoTapon::Update() {
    if (controlBotella->botellaAgarrada) {
        yaAgarrada = true;
        pedida_ = false;
    }
    const bool show = avisoPonerNick->activeSelf() && (!yaAgarrada || pedida_);
    // SetActive is called only when the state changes, not on every frame.
    if (mano->activeSelf() != show) mano->SetActive(show);
    if (show) SeguirTapon();
}

void ManoTapon::Mostrar() { pedida_ = true; }

void ManoTapon::SeguirTapon() {
    const engine::Camera* camera = scene().mainCamera();
    const auto* rect = mano->Get<engine::UiRect>();
    if (!camera || !rect) return;
    const engine::Device& device = runtime().device();
    const auto w = static_cast<float>(device.screenWidth);
    const auto h = static_cast<float>(device.screenHeight);
    // Goes from world to screen pixels and then to canvas units, the units of the gap, the bob and
    // the hand's size.
    const engine::Vec3 pixel = camera->WorldToScreenPoint(tapon->position(), w, h);
    const engine::Vec2 cap = engine::UiSystem::ScreenToCanvas({pixel.x, pixel.y}, w, h);
    // Real time keeps the bobbing rate independent of the game's time scale.
    const double phase = runtime().time().realTimeSinceStartup() * kBobsPerSecond;
    // 1 + sin lies between 0 and 2, so the bob runs from 0 to 18 and the gap never drops below 24.
    const float bob =
        kBob * 0.5f * (1 + static_cast<float>(std::sin(2 * std::numbers::pi * phase)));
    // The picture's fingertip is its bottom edge.
    mano->SetPosition({cap.x, cap.y + kGap + bob + rect->size.y / 2, 0});
}
