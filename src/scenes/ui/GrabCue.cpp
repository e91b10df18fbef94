/*
 * Plays the sound once each time the grab flag turns from false to true.
 */
#include "scenes/ui/GrabCue.h"

#include "engine/Audio.h"
#include "game/ControlBotella.h"

namespace scenes::ui {

void GrabCue::Update() {
    if (bottle->botellaAgarrada && !held_) sound->Play();
    held_ = bottle->botellaAgarrada;
}

}  // namespace scenes::ui
