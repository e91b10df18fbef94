// The loading screen of the intro scene: loads the game scene "Juego" in the background, holds
// it back until the logo is visible (the privacy gate hides it), pauses 1.5 s and hands over.
// In the game scene the same component plays the logo animation "AnimIntroLogo" once.
#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneLoad.h"
#include "engine/UiImage.h"

class CargarJuego : public engine::Behaviour {
public:
    std::shared_ptr<engine::SceneLoad> async;
    engine::UiImage* barraDeCarga = nullptr;  // the loading bar's fill
    engine::Object* logo = nullptr;

    void Start() override;
    void PlayIntroAnim();
    engine::Routine CargarAsyncJuego();

private:
    void DestroyOwnObject();
};
