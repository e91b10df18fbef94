/*
 * Does one of two jobs depending on the scene's name: loading the game scene behind a progress
 * bar, or playing the logo animation and then destroying its own object.
 */
#include "game/intro/CargarJuego.h"

#include "engine/Animator.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {
constexpr const char* kGameScene = "Juego";
// The held-back load stops at 0.9; the bar shows that as 0.8 and jumps to 0.95 on release.
constexpr float kHeldBackProgress = 0.9f;
}  // namespace

void CargarJuego::Start() {
    if (scene().name() != kGameScene)
        StartRoutine(CargarAsyncJuego());
    else
        Invoke(&CargarJuego::PlayIntroAnim, "PlayIntroAnim", 0.5f);
}

void CargarJuego::PlayIntroAnim() {
    if (auto* animator = object().Get<engine::Animator>()) animator->Play("AnimIntroLogo");
    Invoke(&CargarJuego::DestroyOwnObject, "DestroyOwnObject", 0.5f);
}

void CargarJuego::DestroyOwnObject() { scene().Destroy(object()); }

engine::Routine CargarJuego::CargarAsyncJuego() {
    barraDeCarga->fillAmount = 0;
    async = runtime().LoadSceneAsync(kGameScene);
    // Set before the first wait, so the loaded scene cannot take over while the logo is hidden.
    async->SetAllowSceneActivation(false);
    for (;;) {
        if (async->isDone()) break;
        barraDeCarga->fillAmount = async->progress() * 0.8f / kHeldBackProgress;
        co_await engine::NextFrame{};
        // The exit depends on the logo and not on progress, so release may come before loading has
        // finished. Until then a progress of 0.45 shows as 0.4.
        if (logo->activeInHierarchy()) break;
    }
    co_await engine::WaitSeconds{1.5f};
    async->SetAllowSceneActivation(true);
    barraDeCarga->fillAmount = async->progress() * 0.95f / kHeldBackProgress;
}
