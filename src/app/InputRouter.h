// Turns SDL's events into the game's input: the first finger or the left mouse button feeds the
// primary pointer (mouse events that SDL makes up from touches are ignored), typed text,
// backspace and Enter go to the focused text field, and SDL's text input (the on-screen
// keyboard on a phone) runs exactly while a text field is focused. Holds references only.
#pragma once

#include <SDL2/SDL.h>

namespace engine {
class Runtime;
}

namespace app {

class Window;

class InputRouter {
public:
    InputRouter(Window& window, engine::Runtime& runtime);

    // Handles one event. Returns false when the player closes the game.
    bool Handle(const SDL_Event& event);
    // While a script drives the pointer the player's own pointer is not fed.
    void SetPointerBlocked(bool blocked) { pointerBlocked_ = blocked; }
    // After each frame: starts or stops text input to match the focused field.
    void UpdateTextInput();

private:
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);

    Window& window_;
    engine::Runtime& runtime_;
    bool pointerBlocked_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;  // the finger that is the pointer while fingerDown_
};

}  // namespace app
