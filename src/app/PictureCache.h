// The pictures of the game as textures of one renderer. Each picture is uploaded at the pixel
// size it is drawn at (scaled once, with filtering), so a frame only copies texels 1:1; those
// of the world, whose size follows the moving view, at the nearest of a ladder of sizes. Plain
// rounded rectangles and outline rings are kept the same way, white, for a tint to colour.
// Owns every texture it hands out; they live until the cache is destroyed or, for sizes not
// drawn for a while, until EndFrame() lets them go (after about 30 s unused).
#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "app/ImageScaler.h"
#include "engine/Image.h"

namespace app {

class PictureCache {
public:
    // Finds a picture by name; nullptr when there is none. The picture must outlive the cache.
    using Source = std::function<const engine::Image*(std::string_view name)>;

    PictureCache(SDL_Renderer* renderer, Source source);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Adds (or replaces) a picture of the front end's own under a name.
    void Register(const std::string& name, engine::Image image);
    // The same, drawn by `make` the first time the picture is needed.
    void RegisterLazy(const std::string& name, std::function<engine::Image()> make);
    // Marks a picture as stretchable with fixed edges (see ImageScaler::ResizeSliced).
    void SetBorders(const std::string& name, ImageScaler::Borders borders);
    // The corner radius in pixels of a stretchable picture drawn at that size; -1 when the
    // picture has none registered.
    float CornerRadius(std::string_view name, int width, int height, float edgeScale) const;
    // How much a stretchable picture's edges are scaled when drawn at that size (destination
    // pixels per picture pixel); 1 for any other picture.
    float EdgeScale(std::string_view name, int width, int height, float edgeScale) const;
    // Whether a picture of that name exists.
    bool Has(std::string_view name) const;
    // The picture as generated, or nullptr when missing.
    const engine::Image* Find(std::string_view name) const;
    // The picture's size in pixels as generated; {0, 0} when missing.
    SDL_Point NativeSize(std::string_view name) const;

    // The picture at width x height pixels, or nullptr when it is missing (logged once a name).
    // A stretchable picture's edges are scaled by `edgeScale` (0: to the smaller stretch).
    SDL_Texture* Picture(const std::string& name, int width, int height, float edgeScale = 0);
    // The picture at the first size of a fixed ladder (steps about 9 % apart) that is at least
    // width x height, for a picture whose drawn size follows a moving view: a flight that widens
    // the view makes a handful of sizes, not one a frame. The caller stretches it the rest of the
    // way; nor is it made larger than twice its own size. nullptr when the picture is missing.
    SDL_Texture* PictureNear(const std::string& name, int width, int height);
    // That ladder: the smallest of its sizes that is at least `pixels` (small sizes are exact).
    static int LadderSide(int pixels);
    // A white rounded rectangle of that size (radius in pixels).
    SDL_Texture* Plain(int width, int height, int radius);
    // A white rounded ring of that size (radius and thickness in pixels).
    SDL_Texture* Ring(int width, int height, int radius, int thickness);

    // Frees every texture (the renderer lost them); they are made again when next drawn.
    void ForgetTextures();
    // Frees the textures this frame did not draw (after a scene change).
    void ForgetUnused();
    // Ends a frame: textures unused for a while are freed (window resizes leave many).
    void EndFrame();
    size_t textureCount() const { return entries_.size(); }

private:
    // kind 0: picture by name, 1: plain rectangle, 2: ring.
    using Key = std::tuple<int, std::string, int, int, int, int>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };

    SDL_Texture* Upload(const engine::Image& image);
    SDL_Texture* Lookup(const Key& key, const std::function<engine::Image()>& make);

    SDL_Renderer* renderer_;
    Source source_;
    mutable std::map<std::string, engine::Image, std::less<>> own_;
    mutable std::map<std::string, std::function<engine::Image()>, std::less<>> lazy_;
    std::map<std::string, ImageScaler::Borders, std::less<>> borders_;
    std::map<Key, Entry> entries_;
    std::set<std::string, std::less<>> reportedMissing_;
    uint64_t frame_ = 0;
};

}  // namespace app
