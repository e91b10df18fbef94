// "Turn your phone upright": on a phone held sideways the portrait menus would shrink until their
// keys are under 48 dp and their words under 12 dp, so a notice covers the whole window instead,
// in words sized for the screen, and takes every tap until the phone stands upright again. Watches
// the device's screen size and density; the scene owns it and its elements, drawn over the rest.
#pragma once

#include "engine/Behaviour.h"

namespace engine {
class Object;
class UiRect;
class UiText;
}  // namespace engine

namespace scenes::ui {

class UiBuilder;

class TurnPhoneNotice : public engine::Behaviour {
public:
    static constexpr float kMinKeyDp = 48;
    static constexpr float kWordsDp = 24;

    engine::Object* notice = nullptr;  // the shade over the window, with the words on it
    engine::UiText* words = nullptr;

    void Start() override { Update(); }
    void Update() override;

    // Whether a screen of that size and density (0: none reported) calls for the notice.
    static bool Needed(int width, int height, float dpi);
};

// Builds the notice on `canvas`; call it last, so that it is drawn over everything.
void BuildTurnPhoneNotice(UiBuilder& ui, engine::Object& canvas);

}  // namespace scenes::ui
