// Draws the world of a scene through its main camera, inside the camera's viewport: the sky,
// the pictures lying on the floor (the table's top, the landing marks), the trails, then the
// pictures facing the camera (the table's front, the bottle turned by its roll angle with its
// liquid kept level, the pop-ups). Later objects are drawn over earlier ones within each layer.
// Lying pictures out of view are skipped; those that stay put in the world (the marks) are held
// painted in one layer of the floor, drawn as one picture however many there are. The sky and
// the lying pictures that keep their place in view are kept drawn in a backdrop texture (owned
// here). The view and every picture are drawn where SteadyPoses holds them, so a world at rest
// draws the same picture every frame, and Sign() tells a frame that would look the same from
// one that would not. The renderer and the picture cache belong to the caller and must outlive
// it.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "app/LyingLayer.h"
#include "app/SkyPainter.h"
#include "app/SteadyPoses.h"
#include "app/TrailHistory.h"
#include "engine/Liquid.h"
#include "engine/Vec3.h"

namespace engine {
class Camera;
class TrailRenderer;
class Scene;
class Sprite;
}  // namespace engine

namespace app {

class FrameSignature;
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
    // Samples the trails at `now` (the Draw() that follows does not sample again) and feeds
    // `signature` everything Draw() would show: the view, every shown picture as placed, the
    // trails' ribbons as they fade.
    void Sign(const engine::Scene& scene, int width, int height, double now,
              FrameSignature& signature);

    // Draws the backdrop and the floor's layer afresh next frame (the renderer lost its render
    // targets or its textures).
    void ForgetBackdrop() {
        backdropPlacements_.clear();
        layer_.Forget();
    }

    // The viewport of a camera in screen pixels (top-left origin).
    static SDL_Rect ViewportPixels(const engine::Camera& camera, int width, int height);

private:
    struct Projector;
    using Footprint = LyingLayer::Footprint;
    // One lying picture as this frame draws it; nullptr is the floor's layer.
    using LyingEntry = const Footprint*;
    // Where a lying entry is, as the camera sees it.
    struct Placement {
        Footprint where;       // relative to the camera
        uint64_t version = 0;  // the layer's, which changes as it is painted
        bool SameAs(const Placement& other) const;
    };

    // This frame's lying pictures with how many frames each has lain still in the world, and the
    // ones that face the camera.
    struct Standing {
        const engine::Sprite* sprite;
        SteadyPoses::Pose pose;
    };
    void Gather(const engine::Scene& scene, std::vector<Standing>& standing);
    // The lying pictures to draw, in order: those before the layer, the layer, those after it.
    std::vector<LyingEntry> LyingEntries(const Projector& project, const SDL_Rect& viewport);
    bool InView(const Footprint& where, const Projector& project, const SDL_Rect& viewport) const;
    void FollowWorldMoves(const engine::Scene& scene);
    Placement PlacementOf(LyingEntry entry, engine::Vec3 eye) const;
    void DrawEntry(LyingEntry entry, const Projector& project);

    void BakeBackdrop(const std::vector<LyingEntry>& entries, std::vector<Placement> placements,
                      const SDL_Rect& viewport, int width, int height, const Projector& project);

    void DrawSky(const SDL_Rect& viewport, const Projector& project);
    void DrawStanding(const engine::Sprite& sprite, const SteadyPoses::Pose& pose,
                      const Projector& project);
    // The screen corners of a standing picture (see DrawPicture); false when behind the camera.
    bool StandingCorners(const engine::Sprite& sprite, const SteadyPoses::Pose& pose,
                         const Projector& project, SDL_FPoint (&corners)[4]) const;
    static void SignSprite(const engine::Sprite& sprite, const SteadyPoses::Pose& pose,
                           FrameSignature& signature);
    // This frame's trails and held poses (once per scene and moment).
    void Prepare(const engine::Scene& scene, const engine::Camera& camera, int height, double now);
    // A picture on the quad of `corners` (top-left, top-right, bottom-right, bottom-left);
    // an opaque one is copied without blending.
    void DrawPicture(const std::string& picture, const SDL_FPoint (&corners)[4], engine::Color tint,
                     float roll, bool opaque);
    void DrawLiquid(const engine::Liquid& liquid, const engine::Liquid::Look& look,
                    const SteadyPoses::Pose& pose, const Projector& project);
    // A picture lying at `where`, a row of pixels at a time: `texture` (the part `uv` of it) if
    // given, else its picture at about the size it shows.
    void DrawLying(const Footprint& where, SDL_Texture* texture, const Projector& project,
                   SDL_FRect uv = {0, 0, 1, 1});
    void DrawTrails(const Projector& project, double now);
    // A trail's ribbon on screen, head first: its points and their ages (0 new .. 1 gone).
    void Ribbon(const engine::TrailRenderer& trail, const Projector& project, double now,
                std::vector<SDL_FPoint>& points, std::vector<float>& ages) const;

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TrailHistory trails_;
    SteadyPoses poses_;
    const engine::Scene* heldScene_ = nullptr;  // the scene the poses are held for
    // This frame's sampling and poses, made by Sign() for the Draw() that follows.
    const engine::Scene* preparedFor_ = nullptr;
    double preparedAt_ = -1;
    SkyPainter sky_;
    // The sky and the floor's still pictures, drawn once (a render target of the renderer's).
    SDL_Texture* backdrop_ = nullptr;
    int backdropW_ = 0, backdropH_ = 0;
    SDL_Rect backdropViewport_{0, 0, 0, 0};
    // The camera's field of view and pitch the backdrop and the still pictures were seen with: a
    // view that widens or turns moves every picture on screen.
    struct ViewAngles {
        float fov = 0, pitch = 0;
        bool operator==(const ViewAngles&) const = default;
    };
    ViewAngles backdropView_;
    ViewAngles lastView_;
    std::vector<Placement> backdropPlacements_;
    std::vector<Placement> lastPlacements_;
    std::vector<int> lastStillFor_;  // frames each of them has kept its place in view
    // The lying pictures of this frame and the last, with the frames each has lain still.
    std::vector<Footprint> lying_, lastLying_;
    std::vector<int> stillInWorld_, lastStillInWorld_;
    LyingLayer layer_;
    float viewLeft_ = 0, viewRight_ = 0;  // the floor in view at the layer's depths
    const engine::Scene* scene_ = nullptr;
    engine::Vec3 recentredBy_{};        // the scene's world moves, as of the last frame
    std::vector<SDL_Vertex> vertices_;  // reused between frames
    std::vector<int> indices_;
};

}  // namespace app
