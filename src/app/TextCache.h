// Text of the UI as textures, rendered with SDL2_ttf from the DejaVu faces (or a font the
// player names). Text is rendered white at the pixel size it is drawn at; the caller colours it
// with the texture's colour modulation. The font files are read once; each face is opened once
// per pixel size (resizing one face throws away its glyphs), and measurements are kept too.
// Owns the fonts and every texture it hands out; a text, a measurement or a size not used for
// 120 drawn frames is freed at EndFrame().
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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
    bool ok() const { return haveFont_; }

    // The text in white, `pixelSize` pixels to the em; "\n" breaks lines, aligned as asked.
    Rendered Get(const std::string& text, int pixelSize, bool bold, Align align);
    // The text as a picture in one colour (for the front end's own badges); empty on failure.
    engine::Image RenderImage(const std::string& text, int pixelSize, bool bold, SDL_Color color);
    // The rim of an outlined text: Get()'s glyphs stamped around a circle of `radius` pixels,
    // white, in one texture `Rendered::pad` pixels larger than the text on every side. Drawn
    // once and kept while the text is shown, so a frame copies one texture, not a stamp each.
    struct Rim {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0, pad = 0;
    };
    Rim GetRim(const std::string& text, int pixelSize, bool bold, Align align, float radius);
    // Where the rim's stamps go around a circle of `radius` pixels (as the renderer places a
    // copy at a fractional position: the whole pixel below).
    static std::vector<SDL_Point> RimOffsets(float radius);
    // The size in pixels the text would take (widest line, all lines).
    SDL_Point Measure(const std::string& text, int pixelSize, bool bold);
    // The distance between two lines at that size.
    int LineSkip(int pixelSize, bool bold);

    // Frees every texture (the renderer lost them); texts are rendered again when next drawn.
    void ForgetTextures();
    void EndFrame();
    size_t textureCount() const { return entries_.size(); }

private:
    // The text, size, boldness, alignment and rim (radius in 1/64 pixel; 0: the text itself).
    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        Rendered rendered;
        int pad = 0;  // rims only
        uint64_t lastUsed = 0;
    };
    struct Measured {
        SDL_Point size;
        uint64_t lastUsed = 0;
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t lastUsed = 0;
    };

    // The face at that size, opened the first time it is asked for; nullptr without a font.
    TTF_Font* Font(int pixelSize, bool bold);
    // The text as a white surface (the caller frees it); nullptr on failure (logged).
    SDL_Surface* RenderWhite(const std::string& text, int pixelSize, bool bold, Align align);
    static bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes);

    SDL_Renderer* renderer_;
    std::vector<unsigned char> regularFile_, boldFile_;  // the faces' files, read once
    bool synthesiseBold_ = false;
    bool haveFont_ = false;
    std::map<std::pair<int, bool>, OpenFont> fonts_;
    std::map<std::tuple<std::string, int, bool>, Measured> measured_;
    std::map<Key, Entry> entries_;
    uint64_t frame_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace app
