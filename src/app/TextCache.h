// Text of the UI as textures, rendered with SDL2_ttf from the DejaVu faces (or a font the
// player names). Text is rendered white at the pixel size it is drawn at; the caller colours it
// with the texture's colour modulation. Owns the fonts and every texture it hands out; a text
// not drawn for about two seconds is freed at EndFrame().
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/Image.h"

namespace app {

class TextCache {
public:
    enum class Align { Left, Center, Right };
    struct FontFiles {
        std::string regular;
        std::string bold;  // may equal `regular`: bold is then synthesised
    };
    struct Rendered {
        SDL_Texture* texture = nullptr;  // nullptr for empty text or when no font opened
        int width = 0, height = 0;       // pixels
    };

    // The fonts to use: `preferred` (a TTF file) when given and readable, else DejaVu Sans and
    // DejaVu Sans Bold from the usual font folders. Empty names when nothing is found.
    static FontFiles FindFonts(const std::string& preferred);

    TextCache(SDL_Renderer* renderer, const FontFiles& files);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Whether a font opened (without one no text is drawn, and that was logged).
    bool ok() const { return regular_ != nullptr; }

    // The text in white, `pixelSize` pixels to the em; "\n" breaks lines, aligned as asked.
    Rendered Get(const std::string& text, int pixelSize, bool bold, Align align);
    // The text as a picture in one colour (for the front end's own badges); empty on failure.
    engine::Image RenderImage(const std::string& text, int pixelSize, bool bold, SDL_Color color);
    // The size in pixels the text would take (widest line, all lines).
    SDL_Point Measure(const std::string& text, int pixelSize, bool bold);
    // The distance between two lines at that size.
    int LineSkip(int pixelSize, bool bold);

    // Frees every texture (the renderer lost them); texts are rendered again when next drawn.
    void ForgetTextures();
    void EndFrame();
    size_t textureCount() const { return entries_.size(); }

private:
    using Key = std::tuple<std::string, int, bool, int>;
    struct Entry {
        Rendered rendered;
        uint64_t lastUsed = 0;
    };

    TTF_Font* Font(int pixelSize, bool bold);

    SDL_Renderer* renderer_;
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    bool synthesiseBold_ = false;
    std::map<Key, Entry> entries_;
    uint64_t frame_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace app
