/*
 * Each event goes through one switch: pointer events feed the runtime's pointer, and text and keys
 * reach its UI while a scene exists. Mouse and touch share that pointer through two flags, and
 * while one is down events of the other are dropped, so two presses cannot mix. Text input is not
 * switched by events but polled by UpdateTextInput, and HandleKey depends on the state that leaves
 * behind.
 */
#include "app/InputRouter.h"

#include <cmath>

#include "app/UiRenderer.h"
#include "app/Window.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiTextField.h"

namespace app {

InputRouter::InputRouter(Window& window, engine::Runtime& runtime)
    : window_(window), runtime_(runtime) {
    // SDL starts text input by default on desktops; the game starts it for its text field.
    SDL_StopTextInput();
}

bool InputRouter::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(event);
            break;
        case SDL_TEXTINPUT:
            if (runtime_.scene()) runtime_.ui().TypeText(*runtime_.scene(), event.text.text);
            break;
        case SDL_KEYDOWN:
            HandleKey(event);
            break;
        default:
            break;
    }
    return true;
}

void InputRouter::HandleMouse(const SDL_Event& event) {
    if (pointerBlocked_ || fingerDown_) return;
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        // Motion with no button held is not fed, so a mouse reports positions during a press only,
        // as a finger does.
        if (mouseDown_)
            runtime_.pointer().Feed(true, window_.PointToGame(static_cast<float>(event.motion.x),
                                                              static_cast<float>(event.motion.y)));
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
    runtime_.pointer().Feed(mouseDown_, window_.PointToGame(static_cast<float>(event.button.x),
                                                            static_cast<float>(event.button.y)));
}

void InputRouter::HandleFinger(const SDL_Event& event) {
    if (pointerBlocked_ || mouseDown_) return;
    const SDL_TouchFingerEvent& f = event.tfinger;
    if (event.type == SDL_FINGERDOWN) {
        if (fingerDown_) return;  // only the first finger is the pointer
        fingerDown_ = true;
        finger_ = f.fingerId;
    } else if (!fingerDown_ || f.fingerId != finger_) {
        return;
    }
    // Cleared before the feed, so the lift itself is reported as a release at the finger's last
    // position. A second finger still resting does not take over: its motions are dropped until a
    // new touch begins.
    if (event.type == SDL_FINGERUP) fingerDown_ = false;
    // SDL gives touch positions as fractions of the window, not in the mouse's units, hence the
    // other conversion.
    runtime_.pointer().Feed(fingerDown_, window_.FractionToGame(f.x, f.y));
}

void InputRouter::HandleKey(const SDL_Event& event) {
    engine::Scene* scene = runtime_.scene();
    // Without active text input there is no field to edit, so Backspace and Enter do nothing.
    if (!scene || !SDL_IsTextInputActive()) return;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            runtime_.ui().Backspace(*scene);
            break;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            runtime_.ui().Submit(*scene);
            break;
        default:
            break;
    }
}

void InputRouter::UpdateTextInput() {
    engine::Scene* scene = runtime_.scene();
    engine::UiTextField* field = scene ? runtime_.ui().Focused(*scene) : nullptr;
    const bool active = SDL_IsTextInputActive() == SDL_TRUE;
    // Acts only when focus and SDL's state disagree, so calling it every frame costs little and
    // does not restart the input.
    if (field && !active) {
        // Tells the system where the field is, so a phone keeps it above the keyboard.
        const SDL_Rect game = window_.gameRect();
        SDL_Rect where =
            window_.GameToWindowPoints(UiRenderer::ScreenRect(field->object(), game.w, game.h));
        SDL_SetTextInputRect(&where);
        SDL_StartTextInput();
    } else if (!field && active) {
        SDL_StopTextInput();
    }
}

}  // namespace app
