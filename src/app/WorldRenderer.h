// Draws the world of a scene through its main camera, inside the camera's viewport: the sky,
// the pictures lying on the floor (the floor itself, the landing marks), the trails, then the
// pictures facing the camera (the bottle turned by its roll angle, the pop-ups). Later objects
// are drawn over earlier ones within each layer. Holds no SDL object of its own: the renderer
// and the picture cache belong to the caller and must outlive it.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "app/TrailHistory.h"
#include "engine/Vec3.h"

namespace engine {
class Camera;
class Scene;
class Sprite;
}  // namespace engine

namespace app {

class PictureCache;

class WorldRenderer {
public:
    WorldRenderer(SDL_Renderer* renderer, PictureCache& pictures);

    // Samples the trails at real time `now`, then draws into the game's screen of
    // width x height pixels (the renderer's viewport). Does nothing without a main camera.
    void Draw(const engine::Scene& scene, int width, int height, double now);

    // The viewport of a camera in screen pixels (top-left origin).
    static SDL_Rect ViewportPixels(const engine::Camera& camera, int width, int height);

private:
    struct Projector;

    void DrawSky(const SDL_Rect& viewport);
    void DrawStanding(const engine::Sprite& sprite, const Projector& project);
    void DrawLying(const engine::Sprite& sprite, const Projector& project);
    void DrawTrails(const Projector& project, double now);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TrailHistory trails_;
    std::vector<SDL_Vertex> vertices_;  // reused between frames
    std::vector<int> indices_;
};

}  // namespace app
