// Draws the UI canvas over the world: every shown object with a UiRect, in creation order (later
// on top). An object draws its UiImage (picture or plain rounded rectangle, tint, fill from the
// left), then its button outline, then its text. A text field shows its text, or when empty the
// text of its own UiText as a dimmed placeholder (the UiText also gives the field its font size,
// colour and alignment), and a blinking caret while focused. A pressed button is drawn darker;
// an object with an Animator moves as its state says (AnimationMotion).
// The renderer and caches belong to the caller and must outlive it.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "app/TextCache.h"
#include "engine/Vec3.h"

namespace engine {
class Object;
class Scene;
class UiText;
}  // namespace engine

namespace app {

class FrameSignature;
class PictureCache;

class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextCache& texts);

    // Draws the canvas letterboxed into a screen of width x height pixels; `now` (real
    // seconds) times the caret's blink.
    void Draw(const engine::Scene& scene, int width, int height, double now);
    // Feeds `signature` everything Draw() would show now (rectangles as drawn, pictures, tints,
    // texts, the caret's phase), without drawing.
    static void Sign(const engine::Scene& scene, int width, int height, double now,
                     FrameSignature& signature);

    // The screen rectangle (pixels, top-left origin) of a UI object on that screen.
    static SDL_FRect ScreenRect(const engine::Object& object, int width, int height);

private:
    // One element as this frame shows it.
    struct Shown {
        const engine::Object* object;
        SDL_FRect rect;
        float opacity, shade;
    };
    // Calls `use` with every element drawn this frame, bottom first.
    template <typename Use>
    static void ForEachShown(const engine::Scene& scene, int width, int height, Use use);
    static bool CaretShown(const engine::Object& object, double now);

    // `shade` darkens (a pressed button), `opacity` fades (an animation).
    void DrawImage(const engine::Object& object, const SDL_FRect& rect, float shade, float opacity);
    void DrawOutline(const engine::Object& object, const SDL_FRect& rect, float scale,
                     float opacity);
    void DrawText(const engine::Object& object, const SDL_FRect& rect, float scale, float shade,
                  float opacity, double now);
    // A text as the text cache renders it.
    struct TextLine {
        const std::string& text;
        int size;
        TextCache::Align align;
    };
    // The text's rim, if its style has one, drawn where the text goes next (at `dst`).
    void DrawTextOutline(const engine::UiText& style, const TextLine& line, const SDL_FRect& dst,
                         float scale, float opacity);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextCache& texts_;
    float pixelsPerUnit_ = 1;  // screen pixels per canvas unit, this frame
};

}  // namespace app
