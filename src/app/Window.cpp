#include "app/Window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace app {
namespace {

// SDL returns null while no video driver is initialised, which counts as not offscreen.
bool OffscreenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

Window::Window(const Settings& settings) {
    // Touch and mouse reach the game separately; neither imitates the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads this hint when a texture is created, so it is set before any exist.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("No window: the video system did not start: ") +
                           SDL_GetError());
        return;
    }
    // Set only after success, so the destructor shuts down only what was started.
    videoStarted_ = true;
    window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, settings.width), std::max(1, settings.height),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::Log::Error(std::string("No window: ") + SDL_GetError());
        return;
    }
    // Decides the first attempt, and is set again below if no accelerated renderer can be made, so
    // both cases share the software path.
    software_ = OffscreenDriver();
    if (!software_) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            engine::Log::Info(std::string("No accelerated renderer (") + SDL_GetError() +
                              "); drawing in software");
            software_ = true;
        }
    }
    if (software_) {
        // Draw straight into the window's own surface: a GL-backed framebuffer under the
        // offscreen driver would load a whole software GL stack (some 80 MB) to show nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        engine::Log::Error(std::string("No renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    // Asks the renderer what it got rather than what was requested; WindowedGame::Play paces
    // frames by the clock when this is false.
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UpdateLayout();
}

Window::~Window() {
    // Runs first, while the video system that holds the screen saver setting is still up. The
    // renderer then goes before its window.
    SetKeepAwake(false);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::refreshRate() const {
    // The display the window is on, as the desktop runs it.
    SDL_DisplayMode mode;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void Window::UpdateLayout() {
    if (!renderer_) return;
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    // On a high density display the two sizes differ: 1080 output pixels over 540 points gives 2.
    // A zero window size falls back to 1.
    pointScaleX_ = pointsW > 0 ? static_cast<float>(outputW_) / pointsW : 1.0f;
    pointScaleY_ = pointsH > 0 ? static_cast<float>(outputH_) / pointsH : 1.0f;
    // The game uses every pixel: the world reaches every edge, the UI canvas fits inside.
    game_ = {0, 0, std::max(1, outputW_), std::max(1, outputH_)};
}

// At a scale of 2 the point (100, 50) becomes pixel (200, 100), less the game rectangle's origin.
engine::Vec2 Window::PointToGame(float windowX, float windowY) const {
    return {windowX * pointScaleX_ - static_cast<float>(game_.x),
            windowY * pointScaleY_ - static_cast<float>(game_.y)};
}

engine::Vec2 Window::FractionToGame(float fx, float fy) const {
    return {fx * static_cast<float>(outputW_) - static_cast<float>(game_.x),
            fy * static_cast<float>(outputH_) - static_cast<float>(game_.y)};
}

// Sizes round up so the area is not cut short: 101 pixels at a scale of 2 become 51 points.
SDL_Rect Window::GameToWindowPoints(const SDL_FRect& r) const {
    return {static_cast<int>((r.x + game_.x) / pointScaleX_),
            static_cast<int>((r.y + game_.y) / pointScaleY_),
            static_cast<int>(std::ceil(r.w / pointScaleX_)),
            static_cast<int>(std::ceil(r.h / pointScaleY_))};
}

void Window::BeginFrame() { SDL_RenderSetViewport(renderer_, &game_); }

// Needs the viewport from BeginFrame still in place. Rows are packed at four bytes a pixel, and a
// failed read returns an empty image.
engine::Image Window::ReadGamePixels() const {
    engine::Image image(game_.w, game_.h);
    // With no rectangle SDL reads the viewport, which is the game screen.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             game_.w * 4) != 0) {
        engine::Log::Error(std::string("Could not read the screen: ") + SDL_GetError());
        return {};
    }
    // The screen is opaque whatever the back buffer keeps in its alpha.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

void Window::Present() {
    SDL_RenderPresent(renderer_);
    // SDL rewrites mouse and touch positions relative to the viewport in use when they arrive;
    // between frames that is the whole window, which is what PointToGame and FractionToGame read.
    SDL_RenderSetViewport(renderer_, nullptr);
}

void Window::SetIcon(const engine::Image& icon) {
    if (!window_ || icon.empty()) return;
    // The surface borrows the icon's pixels without copying or owning them, so it must not outlive
    // this call.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                           icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

void Window::SetKeepAwake(bool awake) {
    // Only a change reaches SDL, so calling this every frame costs nothing. Without video the flag
    // stays false.
    if (awake == keepAwake_ || !videoStarted_) return;
    keepAwake_ = awake;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace app
