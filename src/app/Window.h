// The game's window and its renderer. The game's screen is the whole window, whatever its shape:
// the world is drawn to every edge and the portrait UI canvas is fitted and centred inside it.
// Under SDL's offscreen video driver (machines with no display) it draws with the software
// renderer; otherwise with an accelerated one synchronised to the display. Owns the SDL window and
// renderer; SDL's video system is started and stopped with it.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "engine/Image.h"
#include "engine/Vec3.h"

namespace app {

class Window {
public:
    struct Settings {
        std::string title = "Upend";
        int width = 540;  // window points
        int height = 960;
    };

    explicit Window(const Settings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether the window and renderer exist (if not, the reason was logged).
    bool ok() const { return renderer_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool software() const { return software_; }
    bool vsync() const { return vsync_; }
    // The display's refreshes per second (60 when it does not say).
    int refreshRate() const;

    // Re-reads the drawable size; call after the window changed size.
    void UpdateLayout();
    // The game's screen in renderer pixels.
    const SDL_Rect& gameRect() const { return game_; }
    // A window point (mouse) or a fraction of the window (touch) as a pixel of the game screen.
    engine::Vec2 PointToGame(float windowX, float windowY) const;
    engine::Vec2 FractionToGame(float fx, float fy) const;
    // A rectangle of the game screen in window points (what SDL's text input wants).
    SDL_Rect GameToWindowPoints(const SDL_FRect& rect) const;

    // Starts a frame: sets the game screen as the viewport; the caller draws every pixel of it.
    void BeginFrame();
    // The game screen's pixels as drawn so far (read back before presenting).
    engine::Image ReadGamePixels() const;
    void Present();

    // The window's icon (desktops show it in the title bar and task list).
    void SetIcon(const engine::Image& icon);
    // Keeps the display lit (the screen saver off) while true.
    void SetKeepAwake(bool awake);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool vsync_ = false;
    bool videoStarted_ = false;
    bool keepAwake_ = false;
    SDL_Rect game_{0, 0, 0, 0};
    int outputW_ = 0, outputH_ = 0;
    float pointScaleX_ = 1, pointScaleY_ = 1;  // renderer pixels per window point
};

}  // namespace app
