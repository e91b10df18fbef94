// The pictures that lie still on the floor (the landing marks, however many), painted once into
// one picture of a stretch of the floor seen from straight above, so that a frame draws that one
// picture instead of each of them. A picture joins it when the frame hands it over as still,
// painted over those already there (it is drawn after them); the layer is painted afresh when
// one of them leaves or changes, or when the view nears the end of the stretch. Pictures lying
// outside the stretch are kept in order but not painted (nothing of them is in view). Owned by
// the world renderer; the renderer and the picture cache must outlive it.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Image.h"
#include "engine/Vec3.h"

namespace engine {
class Sprite;
}

namespace app {

class PictureCache;

class LyingLayer {
public:
    // Where a lying picture lies, in world units: its extent along x and along z (the far edge
    // is the picture's top), and its height.
    struct Footprint {
        const engine::Sprite* sprite = nullptr;
        std::string picture;
        engine::Color tint;
        float left = 0, right = 0, nearZ = 0, farZ = 0, y = 0;
        static Footprint Of(const engine::Sprite& sprite);
        // Where it lies with its object at `origin` (as a frame holds it).
        static Footprint Of(const engine::Sprite& sprite, engine::Vec3 origin);
        bool SameAs(const Footprint& other) const;  // within a small tolerance
        void Move(engine::Vec3 by);
    };

    LyingLayer(SDL_Renderer* renderer, PictureCache& pictures);
    ~LyingLayer();
    LyingLayer(const LyingLayer&) = delete;
    LyingLayer& operator=(const LyingLayer&) = delete;

    // Takes this frame's still pictures, in drawing order; the stretch must cover the view from
    // x = viewLeft to viewRight. Paints only what changed.
    void Update(const std::vector<const Footprint*>& still, float viewLeft, float viewRight);
    // The world moved by `by`: the layer moves with it, nothing is painted again.
    void Move(engine::Vec3 by);
    // Paints afresh at the next update (the renderer lost its textures).
    void Forget();

    // The picture to draw (nullptr when nothing lies in the stretch) and where it lies.
    SDL_Texture* texture() const { return painted_ > 0 ? texture_ : nullptr; }
    const Footprint& stretch() const { return stretch_; }
    // The part of the stretch that holds paint, within x = viewLeft to viewRight: what a frame
    // needs to draw (empty when right <= left).
    Footprint Drawn(float viewLeft, float viewRight) const;
    // Changes whenever the picture is painted.
    uint64_t version() const { return version_; }
    // How many pictures it holds, painted or outside the stretch.
    size_t size() const { return held_.size(); }

private:
    bool Covers(const std::vector<const Footprint*>& still, float viewLeft, float viewRight) const;
    void Repaint(const std::vector<const Footprint*>& still, float viewLeft, float viewRight);
    // Paints one picture over the raster; the part of the raster it changed, if any.
    bool Paint(const Footprint& picture, SDL_Rect& changed);
    const engine::Image* Scaled(const Footprint& picture, int width, int height);
    void Upload(const SDL_Rect& changed);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    std::vector<Footprint> held_;  // in drawing order
    size_t painted_ = 0;           // how many of them lie in the stretch
    Footprint stretch_;            // the floor the raster covers
    Footprint paint_;              // the part of it painted on
    engine::Image raster_;         // row 0 is the far edge
    float texelsPerUnitX_ = 0, texelsPerUnitZ_ = 0;
    SDL_Texture* texture_ = nullptr;
    uint64_t version_ = 0;
    // Each picture at the texel size it is painted at (all marks of a kind share one).
    std::map<std::tuple<std::string, int, int>, engine::Image> scaled_;
};

}  // namespace app
