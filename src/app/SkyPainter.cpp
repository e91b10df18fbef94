#include "app/SkyPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/PictureCache.h"
#include "engine/Camera.h"
#include "engine/Object.h"

namespace app {
namespace {

// The sky is painted as seen on the plane the bottle flies in, this far in front of the eye
// (world units): a row of the screen looks up to the height where its ray meets that plane.
constexpr float kPlaneDepth = 30;
constexpr int kBandPixels = 3;  // rows of one colour in the sky's gradient

struct Stop {
    float height;  // world units at the bottle's plane
    SDL_Color colour;
};

// Light by the table, the day's blue over the resting view, deepening to a high, dark blue.
constexpr Stop kStops[] = {
    {-8, {0xE3, 0xF6, 0xFF, 255}},  {6.4f, {0x8F, 0xD3, 0xFF, 255}}, {28, {0x3F, 0xA9, 0xF5, 255}},
    {70, {0x2A, 0x86, 0xDE, 255}},  {160, {0x1B, 0x58, 0xB5, 255}},  {320, {0x11, 0x2F, 0x7F, 255}},
    {600, {0x0A, 0x1A, 0x4D, 255}},
};

SDL_Color ColourAt(float height) {
    if (height <= kStops[0].height) return kStops[0].colour;
    for (size_t i = 1; i < std::size(kStops); ++i) {
        if (height > kStops[i].height) continue;
        const Stop& a = kStops[i - 1];
        const Stop& b = kStops[i];
        const float t = (height - a.height) / (b.height - a.height);
        auto mix = [t](Uint8 x, Uint8 y) {
            return static_cast<Uint8>(std::lround(x + (y - x) * t));
        };
        return {mix(a.colour.r, b.colour.r), mix(a.colour.g, b.colour.g),
                mix(a.colour.b, b.colour.b), 255};
    }
    return kStops[std::size(kStops) - 1].colour;
}

// A cloud layer: how fast it passes for how fast the bottle's plane does (0 would be painted on
// the sky, 1 flown past like the bottle), how large and clear its clouds are, and how far apart
// (world units at the bottle's plane, across and up).
struct Layer {
    float speed, size, alpha, across, up;
    uint32_t seed;
};

constexpr Layer kLayers[] = {
    {0.25f, 0.55f, 0.5f, 24, 14, 11},
    {0.5f, 0.8f, 0.65f, 30, 19, 23},
    {0.75f, 1.1f, 0.8f, 38, 26, 37},
};
constexpr float kCloudWidth = 16, kCloudHeight = 8;  // world units at size 1
constexpr float kLowestCloud = -2;  // the clouds' lowest row, world units from the eye's level
constexpr float kSmallestCloudPixels = 10;
constexpr float kCloudFov = 62;  // degrees: the clouds are sized as the resting view shows them
constexpr int kMostCells = 40;   // per layer and axis: where the view reaches very far up

uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u ^
                 seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

float Unit(uint32_t h, int shift) { return static_cast<float>((h >> shift) & 0xFF) / 255.0f; }

// How far above the eye's level the middle of the view looks, at the bottle's plane.
float Lift(const engine::Camera& camera) {
    const float pitch = std::clamp(camera.PitchDegrees(), -80.0f, 80.0f);
    return kPlaneDepth * std::tan(-pitch * 3.14159265f / 180.0f);
}

}  // namespace

SkyPainter::SkyPainter(SDL_Renderer* renderer, PictureCache& pictures)
    : renderer_(renderer), pictures_(pictures) {}

bool SkyPainter::Paint(const engine::Camera& camera, const SDL_Rect& viewport, int width,
                       int height) {
    if (viewport.w <= 0 || viewport.h <= 0) return false;
    PaintColour(camera, viewport, width, height);
    PaintClouds(camera, viewport);
    return true;
}

void SkyPainter::PaintColour(const engine::Camera& camera, const SDL_Rect& viewport, int width,
                             int height) {
    // Bands of plain fills: the cheapest thing a software renderer draws, and a few pixels high
    // they read as one smooth gradient.
    const engine::Vec3 eye = camera.object().position();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float middle = viewport.x + viewport.w / 2.0f;
    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(renderer_, &blend);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // opaque: plain fills
    for (int row = 0; row < viewport.h; row += kBandPixels) {
        const float y = static_cast<float>(viewport.y + row) + kBandPixels / 2.0f;
        const engine::Vec3 d = camera.ScreenPointToRay({middle, y}, w, h).direction;
        const float slope = std::clamp(d.y / std::max(d.z, 1e-3f), -5.0f, 40.0f);
        const SDL_Color colour = ColourAt(eye.y + kPlaneDepth * slope);
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
        const SDL_Rect band{viewport.x, viewport.y + row, viewport.w,
                            std::min(kBandPixels, viewport.h - row)};
        SDL_RenderFillRect(renderer_, &band);
    }
    SDL_SetRenderDrawBlendMode(renderer_, blend);
}

void SkyPainter::PaintClouds(const engine::Camera& camera, const SDL_Rect& viewport) {
    // Pixels per world unit at the bottle's plane as the resting view shows it: a view that
    // narrows or widens after the bottle leaves the clouds their size (and the picture cache a
    // few sizes of them, not one a frame).
    const float perUnit =
        viewport.h / 2.0f / (kPlaneDepth * std::tan(kCloudFov * 3.14159265f / 360.0f));
    const float lift = Lift(camera);
    const float centreX = viewport.x + viewport.w / 2.0f, centreY = viewport.y + viewport.h / 2.0f;
    const float halfW = viewport.w / 2.0f / perUnit, halfH = viewport.h / 2.0f / perUnit;
    for (const Layer& layer : kLayers) {
        // Each layer keeps a share of the view's turn: the farther, the more, so it passes the
        // slower. Its clouds sit at heights of their own, counted from the eye's level.
        const float aroundX = 0, aroundY = layer.speed * lift;
        const float cloudW = kCloudWidth * layer.size * 1.25f,
                    cloudH = kCloudHeight * layer.size * 1.25f;
        const int i0 = static_cast<int>(std::floor((aroundX - halfW - cloudW) / layer.across));
        const int i1 =
            std::min(i0 + kMostCells,
                     static_cast<int>(std::ceil((aroundX + halfW + cloudW) / layer.across)));
        const int j0 = static_cast<int>(
            std::floor(std::max(aroundY - halfH - cloudH, kLowestCloud) / layer.up));
        const int j1 = std::min(j0 + kMostCells,
                                static_cast<int>(std::ceil((aroundY + halfH + cloudH) / layer.up)));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const uint32_t hash = Hash(i, j, layer.seed);
                if (Unit(hash, 0) > 0.6f) continue;  // an empty cell
                const float size = layer.size * (Unit(hash, 8) < 0.5f ? 0.85f : 1.15f);
                const float x = (i + 0.2f + 0.6f * Unit(hash, 16)) * layer.across;
                const float y = (j + 0.2f + 0.6f * Unit(hash, 24)) * layer.up;
                if (y < kLowestCloud) continue;
                const float w = kCloudWidth * size * perUnit, h = kCloudHeight * size * perUnit;
                if (w < kSmallestCloudPixels) continue;
                const SDL_FRect dst{centreX + (x - aroundX) * perUnit - w / 2,
                                    centreY - (y - aroundY) * perUnit - h / 2, w, h};
                if (dst.x > viewport.x + viewport.w || dst.x + dst.w < viewport.x ||
                    dst.y > viewport.y + viewport.h || dst.y + dst.h < viewport.y)
                    continue;
                SDL_Texture* picture = pictures_.PictureNear(
                    "cloud", static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
                if (!picture) return;
                SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(picture, static_cast<Uint8>(layer.alpha * 255));
                SDL_RenderCopyF(renderer_, picture, nullptr, &dst);
                SDL_SetTextureAlphaMod(picture, 255);
            }
    }
}

}  // namespace app
