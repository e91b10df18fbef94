/*
 * Draws texts and their rims with SDL_ttf once and keeps them as textures of one renderer, keyed
 * by text, size, weight, alignment and rim radius. The constructor reads the font files into
 * memory, and fonts are opened from those bytes for each size and weight as they are asked for.
 * Lookups stamp what they use with the current frame number; EndFrame() advances that number and
 * frees whatever has fallen too far behind, so it belongs once at the end of every frame. The
 * textures stay the cache's own: callers must not destroy them, and should ask again each frame
 * instead of storing them.
 */
#include "app/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <vector>

#include "app/SurfaceImage.h"
#include "engine/Log.h"

namespace app {
namespace {

// What is older than this goes: a text last used in frame 10 survives the EndFrame() that begins
// frame 130 and is freed by the one that begins 131.
constexpr uint64_t kKeepFrames = 120;
constexpr int kMaxPixelSize = 1000;

// Tests only that the path names a regular file; the error_code overload makes a failed lookup
// false instead of an exception. Opening the file can still fail later, in ReadFile().
bool Readable(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Splits at "\n" and keeps empty lines: "a\n" gives "a" and "", and an empty text gives one empty
// line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

// A preferred file stands for both faces, which makes the constructor synthesise bold. Otherwise
// the first folder with the regular face decides, even if it has no bold one. Empty paths mean
// that no font was found.
TextCache::FontFiles TextCache::FindFonts(const std::string& preferred) {
    if (!preferred.empty()) {
        if (Readable(preferred)) return {preferred, preferred};
        engine::Log::Error("The font " + preferred + " cannot be read; using DejaVu Sans");
    }
    static const char* kFolders[] = {
        "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
        "/usr/local/share/fonts",           "/system/fonts",
    };
    for (const char* folder : kFolders) {
        std::string regular = std::string(folder) + "/DejaVuSans.ttf";
        if (!Readable(regular)) continue;
        std::string bold = std::string(folder) + "/DejaVuSans-Bold.ttf";
        return {regular, Readable(bold) ? bold : regular};
    }
    return {};
}

bool TextCache::ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    const Sint64 size = SDL_RWsize(file);
    // An empty file, or one whose size SDL cannot tell (negative), counts as a failure. After a
    // short read `bytes` keeps its new size, so the caller must discard it.
    bool read = size > 0;
    if (read) {
        bytes.resize(static_cast<size_t>(size));
        read = SDL_RWread(file, bytes.data(), 1, bytes.size()) == bytes.size();
    }
    SDL_RWclose(file);
    return read;
}

// Any failure here leaves haveFont_ false; the object stays usable, but texts then come back empty
// and measure {0, 0}.
TextCache::TextCache(SDL_Renderer* renderer, const FontFiles& files) : renderer_(renderer) {
    if (TTF_Init() != 0) {
        engine::Log::Error(std::string("No text: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    if (files.regular.empty()) {
        engine::Log::Error("No text: no font found (install fonts-dejavu-core or pass --font)");
        return;
    }
    if (!ReadFile(files.regular, regularFile_)) {
        engine::Log::Error("No text: cannot read the font " + files.regular + ": " +
                           SDL_GetError());
        return;
    }
    // The clear() also drops a half-read file, because an empty boldFile_ is what selects
    // synthesised bold.
    if (files.bold == files.regular || !ReadFile(files.bold, boldFile_)) boldFile_.clear();
    synthesiseBold_ = boldFile_.empty();
    // Set before the trial opening, since Font() returns nothing while this is false.
    haveFont_ = true;
    // Opened now, so that a file that is no font says so at once.
    if (!Font(48, false)) haveFont_ = false;
}

TextCache::~TextCache() {
    // The renderer must still exist here, as destroying it frees its textures too. Fonts have to
    // be closed before TTF_Quit(), and the bytes they read from are members, which outlive this
    // body.
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.rendered.texture);
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    if (!haveFont_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Bold without a bold face is the regular face emboldened, on a font of its own: changing a
    // font's style throws its glyphs away as resizing does.
    OpenFont& open = fonts_[{pixelSize, bold}];
    open.lastUsed = frame_;
    if (open.font) return open.font;
    const std::vector<unsigned char>& file = bold && !synthesiseBold_ ? boldFile_ : regularFile_;
    // The font goes on reading from this memory while it is open, so the file vectors must not
    // change after the constructor. The 1 below hands the SDL_RWops to SDL_ttf to close.
    SDL_RWops* bytes = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    open.font = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
    if (!open.font) {
        engine::Log::Error(std::string("No text: cannot open the font: ") + TTF_GetError());
        // Takes out the entry the lookup above inserted, so that no null font is left to be closed
        // later; `open` is not valid after this.
        fonts_.erase({pixelSize, bold});
        return nullptr;
    }
    TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
    TTF_SetFontStyle(open.font, bold && synthesiseBold_ ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return open.font;
}

int TextCache::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

SDL_Point TextCache::Measure(const std::string& text, int pixelSize, bool bold) {
    if (!haveFont_ || text.empty()) return {0, 0};
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // One lookup both finds and inserts; `added` tells a new entry, still to be measured, from a
    // hit.
    auto [it, added] = measured_.try_emplace({text, pixelSize, bold});
    it->second.lastUsed = frame_;
    if (!added) return it->second.size;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return {0, 0};
    std::vector<std::string> lines = Lines(text);
    int widest = 0;
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
    }
    // Blank lines add height but no width: "Hi\n\nyou" with a line skip of 20 is 60 high and as
    // wide as the wider of its two words.
    it->second.size = {widest, TTF_FontLineSkip(font) * static_cast<int>(lines.size())};
    return it->second.size;
}

SDL_Surface* TextCache::RenderWhite(const std::string& text, int pixelSize, bool bold,
                                    Align align) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    // Set on every call, because the font is shared by texts of different alignment and keeps its
    // last setting. The caller frees the surface returned.
    TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    // Wrap length 0: lines break only at "\n".
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
    if (!surface) engine::Log::Error(std::string("Could not render a text: ") + TTF_GetError());
    return surface;
}

TextCache::Rendered TextCache::Get(const std::string& text, int pixelSize, bool bold, Align align) {
    if (text.empty() || !haveFont_) return {};
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The last field is the rim's radius key; GetRim() never uses less than 1, so a text and its
    // rim cannot share an entry.
    Key key{text, pixelSize, bold, static_cast<int>(align), 0};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.rendered;
    }
    SDL_Surface* surface = RenderWhite(text, pixelSize, bold, align);
    // Failures are not cached, so the next call tries again.
    if (!surface) return {};
    Rendered rendered;
    rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    rendered.width = surface->w;
    rendered.height = surface->h;
    SDL_FreeSurface(surface);
    if (!rendered.texture) return {};
    SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    entries_.emplace(key, Entry{rendered, 0, frame_});
    return rendered;
}

std::vector<SDL_Point> TextCache::RimOffsets(float radius) {
    // A wider circle needs more stamps to close the gaps between them; a radius of exactly 3 still
    // takes 8.
    const int stamps = radius > 3 ? 16 : 8;
    std::vector<SDL_Point> offsets;
    for (int i = 0; i < stamps; ++i) {
        const float a =
            2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(stamps);
        // Rounding is down, not to nearest, so the ring leans up and left: at radius 2 the stamp
        // at 45 degrees lands on (1, 1) and the opposite one on (-2, -2).
        offsets.push_back({static_cast<int>(std::floor(radius * std::cos(a))),
                           static_cast<int>(std::floor(radius * std::sin(a)))});
    }
    return offsets;
}

// Builds the silhouette left by stamping the text around a circle. The texture is `pad` pixels
// larger than the text on each side, so it lines up when drawn that far up and left of it.
TextCache::Rim TextCache::GetRim(const std::string& text, int pixelSize, bool bold, Align align,
                                 float radius) {
    if (text.empty() || !haveFont_ || radius <= 0) return {};
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Radii are told apart in steps of 1/64 pixel (1.5 becomes 96); those that round to the same
    // step share the texture made first.
    const int radiusKey = std::max(1, static_cast<int>(std::lround(radius * 64)));
    Key key{text, pixelSize, bold, static_cast<int>(align), radiusKey};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return {it->second.rendered.texture, it->second.rendered.width, it->second.rendered.height,
                it->second.pad};
    }
    SDL_Surface* rendered = RenderWhite(text, pixelSize, bold, align);
    if (!rendered) return {};
    // In this format alpha is the top byte of each 32-bit pixel, which the shift by 24 below
    // relies on.
    SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!glyphs) return {};
    const std::vector<SDL_Point> offsets = RimOffsets(radius);
    // Offsets reach at most ceil(radius) from the centre, so this margin keeps every stamp inside
    // `clear`: radius 2.5 gives offsets from -3 to 2 and a pad of 4.
    const int pad = static_cast<int>(std::ceil(radius)) + 1;
    const int w = glyphs->w + 2 * pad, h = glyphs->h + 2 * pad;
    // The union of the stamps' coverage: what stamping them one over another leaves.
    std::vector<float> clear(static_cast<size_t>(w) * static_cast<size_t>(h), 1.0f);
    for (int y = 0; y < glyphs->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(glyphs->pixels) + static_cast<ptrdiff_t>(y) * glyphs->pitch);
        for (int x = 0; x < glyphs->w; ++x) {
            const float alpha = static_cast<float>(row[x] >> 24) / 255.0f;
            if (alpha <= 0) continue;
            // `clear` holds the share still uncovered. Two stamps of alpha 51 (0.2) leave 0.8 *
            // 0.8 = 0.64, so the cover is 0.36 and the final alpha 92.
            for (const SDL_Point& o : offsets)
                clear[static_cast<size_t>(y + pad + o.y) * w + (x + pad + o.x)] *= 1.0f - alpha;
        }
    }
    SDL_FreeSurface(glyphs);
    SDL_Surface* rim = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!rim) return {};
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(rim->pixels) +
                                              static_cast<ptrdiff_t>(y) * rim->pitch);
        for (int x = 0; x < w; ++x) {
            const float cover = 1.0f - clear[static_cast<size_t>(y) * w + x];
            const auto alpha = static_cast<Uint32>(std::lround(cover * 255.0f));
            // White even where alpha is 0, so that filtering a scaled rim mixes in no dark fringe.
            row[x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    Rendered texture;
    texture.texture = SDL_CreateTextureFromSurface(renderer_, rim);
    texture.width = w;
    texture.height = h;
    SDL_FreeSurface(rim);
    if (!texture.texture) return {};
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
    entries_.emplace(key, Entry{texture, pad, frame_});
    return {texture.texture, w, h, pad};
}

// Not cached: each call renders anew, centred and in the colour given, and the image belongs to
// the caller.
engine::Image TextCache::RenderImage(const std::string& text, int pixelSize, bool bold,
                                     SDL_Color color) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || text.empty()) return {};
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, 0);
    if (!rendered) return {};
    engine::Image image = SurfaceToImage(rendered);
    SDL_FreeSurface(rendered);
    return image;
}

// Invalidates the textures handed out so far. Fonts and measured sizes stay, as they do not depend
// on the renderer.
void TextCache::ForgetTextures() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.rendered.texture);
    entries_.clear();
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.rendered.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(measured_,
                  [this](const auto& m) { return frame_ - m.second.lastUsed > kKeepFrames; });
    // A hit in entries_ or measured_ does not stamp the font, so a font may close while its texts
    // are still drawn; Font() reopens it from memory when a new text needs it.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app
