// Paints the sky behind the game's world as its main camera sees it: a colour that deepens with
// the height the view looks up to, and three layers of clouds, the far ones passing slowly and the
// near ones fast, as the view turns up after a climbing bottle and back down, and as it follows
// the bottle sideways. Nothing in it moves on its own: a still view paints the same sky, so a
// resting screen stays still. The renderer and the picture cache belong to the caller.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "engine/Vec3.h"

namespace engine {
class Camera;
}  // namespace engine

namespace app {

class PictureCache;

class SkyPainter {
public:
    SkyPainter(SDL_Renderer* renderer, PictureCache& pictures);

    // Paints the sky over `viewport` of a width x height screen through `camera`. `worldShift` is
    // how far the scene has moved its world back toward the origin: the clouds keep their place
    // through it. False if there is nothing to paint with (the caller fills the sky itself).
    bool Paint(const engine::Camera& camera, engine::Vec3 worldShift, const SDL_Rect& viewport,
               int width, int height);
    // A value that changes whenever Paint would paint another sky through a camera that has
    // neither turned nor widened (one that has moved sideways, in steps well under a pixel).
    static float Key(const engine::Camera& camera, engine::Vec3 worldShift);

private:
    void PaintColour(const engine::Camera& camera, const SDL_Rect& viewport, int width, int height);
    void PaintClouds(const engine::Camera& camera, engine::Vec3 worldShift,
                     const SDL_Rect& viewport);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    std::vector<SDL_Vertex> vertices_;  // reused between frames
    std::vector<int> indices_;
};

}  // namespace app
