// A soft sound of its own as the player takes the bottle by its cap: the bottle's other cues
// (shake, stop) follow its swing, none marks the grab itself. Watches the bottle controller's
// grab flag; the scene owns it and its sound.
#pragma once

#include "engine/Behaviour.h"

namespace engine {
class AudioSource;
}

class ControlBotella;

namespace scenes::ui {

class GrabCue : public engine::Behaviour {
public:
    ControlBotella* bottle = nullptr;
    engine::AudioSource* sound = nullptr;

    void Update() override;

private:
    bool held_ = false;
};

}  // namespace scenes::ui
