// What the nickname box tells as the player uses it: while it is being typed in, how many of its
// letters are used ("3/7"); once a nickname is saved, that a tap on it changes the name (where
// the request for one stood). It reads the entry and the menu's request, and changes a label
// only when what it says changed. Sits on the box, so it runs only while the Main screen is
// shown; the scene owns it and its labels.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Object;
class UiText;
class UiTextField;
}  // namespace engine

namespace scenes::ui {

class NicknameHints : public engine::Behaviour {
public:
    engine::UiTextField* entry = nullptr;
    engine::Object* request = nullptr;  // "Choose your nickname:", shown while none is saved
    engine::UiText* count = nullptr;    // "3/7", inside the box
    engine::UiText* change = nullptr;   // "Tap to change", above the box

    void Update() override;
};

}  // namespace scenes::ui
