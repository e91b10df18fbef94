// Draws the world of a scene through its main camera, inside the camera's viewport: the sky,
// the pictures lying on the floor (the table's top, the landing marks), the trails, then the
// pictures facing the camera (the table's front, the bottle turned by its roll angle with its
// liquid kept level, the pop-ups). Later objects
// are drawn over earlier ones within each layer. The sky and the lying pictures that keep their
// place in view are kept drawn in a backdrop texture (owned here); the renderer and the picture
// cache belong to the caller and must outlive it.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "app/TrailHistory.h"
#include "engine/Liquid.h"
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
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Samples the trails at real time `now`, then draws into the game's screen of
    // width x height pixels (the renderer's viewport). Does nothing without a main camera.
    void Draw(const engine::Scene& scene, int width, int height, double now);

    // Draws the backdrop afresh next frame (the renderer lost its render targets).
    void ForgetBackdrop() { backdropPlacements_.clear(); }

    // The viewport of a camera in screen pixels (top-left origin).
    static SDL_Rect ViewportPixels(const engine::Camera& camera, int width, int height);

private:
    struct Projector;
    // Where a lying picture is, as the camera sees it.
    struct Placement {
        const engine::Sprite* sprite;
        std::string picture;
        engine::Vec3 relative;  // the object's position from the camera
        engine::Vec2 size, offset;
        engine::Vec3 scale;
        engine::Color tint;
        bool SameAs(const Placement& other) const;  // within a small tolerance
    };

    void BakeBackdrop(const std::vector<const engine::Sprite*>& sprites,
                      std::vector<Placement> placements, const SDL_Rect& viewport, int width,
                      int height, const Projector& project);

    void DrawSky(const SDL_Rect& viewport);
    void DrawStanding(const engine::Sprite& sprite, const Projector& project);
    // A picture on the quad of `corners` (top-left, top-right, bottom-right, bottom-left);
    // an opaque one is copied without blending.
    void DrawPicture(const std::string& picture, const SDL_FPoint (&corners)[4], engine::Color tint,
                     float roll, bool opaque);
    void DrawLiquid(const engine::Liquid& liquid, const engine::Liquid::Look& look,
                    const Projector& project);
    void DrawLying(const engine::Sprite& sprite, const Projector& project);
    void DrawTrails(const Projector& project, double now);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TrailHistory trails_;
    // The sky and the floor's still pictures, drawn once (a render target of the renderer's).
    SDL_Texture* backdrop_ = nullptr;
    int backdropW_ = 0, backdropH_ = 0;
    SDL_Rect backdropViewport_{0, 0, 0, 0};
    // The camera's field of view the backdrop and the still pictures were seen with: a view that
    // widens moves every picture on screen.
    float backdropFov_ = 0;
    float lastFov_ = 0;
    std::vector<Placement> backdropPlacements_;
    std::vector<Placement> lastPlacements_;
    std::vector<int> lastStillFor_;     // frames each of them has kept its place
    std::vector<SDL_Vertex> vertices_;  // reused between frames
    std::vector<int> indices_;
};

}  // namespace app
