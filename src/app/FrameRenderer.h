// Draws one frame of a scene onto the game's screen: the strip the cameras leave free (where
// the banner sits, in the sky's colour), the world through the main camera, then the UI canvas over
// it. Registers the front end's own pictures with the cache when the art has none of that name. The
// renderer and caches belong to the caller and must outlive it.
#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "app/UiRenderer.h"
#include "app/WorldRenderer.h"

namespace engine {
class Scene;
}

namespace app {

class FrameSignature;
class PictureCache;
class TextCache;

class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextCache& texts);

    // Draws into the renderer's viewport, width x height pixels; `now` is the real-time clock
    // in seconds (trail fades, caret blink). A null scene draws only the background.
    void Draw(const engine::Scene* scene, int width, int height, double now);
    // What Draw() would show with the same arguments: a frame whose signature matches the last
    // drawn one's looks the same, and need not be drawn. Call once a frame (it samples the
    // trails).
    void Sign(const engine::Scene* scene, int width, int height, double now,
              FrameSignature& signature);

    // After SDL reports lost render targets (or, with `everything`, lost textures): what was
    // kept drawn is drawn again.
    void ForgetTextures(bool everything);

private:
    SDL_Color StripColour();

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextCache& texts_;
    WorldRenderer world_;
    UiRenderer ui_;
    std::optional<SDL_Color> stripColour_;  // the sky's top colour, read once
    const engine::Scene* lastScene_ = nullptr;
};

}  // namespace app
