// Paints the sky behind the game's world as its main camera sees it: a colour that deepens with
// the height the view looks up to, and three layers of clouds, the far ones passing slowly and the
// near ones fast, as the view turns up after a climbing bottle and back down. The sky depends on
// the view's turn and width only (not on where the camera stands across), so a view that keeps
// them keeps its sky, and the world renderer its backdrop; nothing in it moves on its own. The
// renderer and the picture cache belong to the caller.
#pragma once

#include <SDL2/SDL.h>

namespace engine {
class Camera;
}  // namespace engine

namespace app {

class PictureCache;

class SkyPainter {
public:
    SkyPainter(SDL_Renderer* renderer, PictureCache& pictures);

    // Paints the sky over `viewport` of a width x height screen through `camera`. False if there
    // is nowhere to paint (the caller fills the sky itself).
    bool Paint(const engine::Camera& camera, const SDL_Rect& viewport, int width, int height);

private:
    void PaintColour(const engine::Camera& camera, const SDL_Rect& viewport, int width, int height);
    void PaintClouds(const engine::Camera& camera, const SDL_Rect& viewport);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
};

}  // namespace app
