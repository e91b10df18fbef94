/*
 * Renders text with SDL_ttf into textures kept by text, size, weight and alignment, and measures
 * text or renders it to plain images without storing anything. FindFonts() picks the files, the
 * constructor opens them, and later calls go through Font(), which sets size and style on shared
 * font objects. If no regular font opened, the object still works but yields empty results. Get()
 * stamps entries with the frame counter, by which EndFrame() frees the old ones.
 */
#include "app/TextCache.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/SurfaceImage.h"
#include "engine/Log.h"

namespace app {
namespace {

constexpr uint64_t kKeepFrames = 120;
constexpr int kMaxPixelSize = 1000;

bool Readable(const std::string& path) {
    std::error_code ec;
    // The error_code overload gives false instead of throwing. This only checks that a regular
    // file is there; whether it opens as a font shows in the constructor.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        // Empty lines are kept: "a\n" gives "a" and "", and an empty text gives one empty line.
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

TextCache::FontFiles TextCache::FindFonts(const std::string& preferred) {
    if (!preferred.empty()) {
        // Naming the same file twice tells the constructor to imitate bold, as does a folder
        // without the bold file.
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

// Every early return leaves regular_ null, which the other methods test. The size 48 is
// provisional, since Font() sets the real one before each use.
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
    regular_ = TTF_OpenFont(files.regular.c_str(), 48);
    if (!regular_) {
        engine::Log::Error("No text: cannot open the font " + files.regular + ": " +
                           TTF_GetError());
        return;
    }
    if (files.bold != files.regular) bold_ = TTF_OpenFont(files.bold.c_str(), 48);
    // bold_ is still null here if both files are the same or the bold one failed to open; both
    // cases fall back to the regular font with an added bold style.
    if (!bold_) {
        bold_ = regular_;
        synthesiseBold_ = true;
    }
    for (TTF_Font* f : {regular_, bold_}) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.rendered.texture);
    // bold_ may be the same object as regular_, which must be closed only once. Fonts are closed
    // before TTF_Quit() shuts the library down.
    if (bold_ && bold_ != regular_) TTF_CloseFont(bold_);
    if (regular_) TTF_CloseFont(regular_);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    if (!regular_) return nullptr;
    TTF_Font* font = bold ? bold_ : regular_;
    TTF_SetFontSize(font, std::clamp(pixelSize, 1, kMaxPixelSize));
    // The style is set on every call because both weights may share one font object, and a bold
    // request would otherwise leave the next normal text bold. The returned font keeps these
    // settings only until the next Font() call.
    TTF_SetFontStyle(font, bold && synthesiseBold_ ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return font;
}

int TextCache::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    // Without a font the pixel size itself stands in for the line height.
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

SDL_Point TextCache::Measure(const std::string& text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || text.empty()) return {0, 0};
    std::vector<std::string> lines = Lines(text);
    int widest = 0;
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        // Empty lines add no width but still count in the height, so "a\n\nb" is three lines high.
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
    }
    return {widest, TTF_FontLineSkip(font) * static_cast<int>(lines.size())};
}

TextCache::Rendered TextCache::Get(const std::string& text, int pixelSize, bool bold, Align align) {
    if (text.empty() || !regular_) return {};
    // Clamped before the key is built, so sizes 1000 and 1500 share an entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    Key key{text, pixelSize, bold, static_cast<int>(align)};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.rendered;
    }
    TTF_Font* font = Font(pixelSize, bold);
    // Alignment is also state of the shared font, and RenderImage() sets it to centre, so it has
    // to be set before each rendering.
    TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER);
    // The key holds no colour: the text is white, so a tint at drawing time can give it one.
    const SDL_Color white{255, 255, 255, 255};
    // Wrap length 0: lines break only at "\n".
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
    if (!surface) {
        engine::Log::Error(std::string("Could not render a text: ") + TTF_GetError());
        return {};
    }
    Rendered rendered;
    rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    rendered.width = surface->w;
    rendered.height = surface->h;
    SDL_FreeSurface(surface);
    // Failures are not stored, so the next call tries again.
    if (!rendered.texture) return {};
    SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    entries_.emplace(key, Entry{rendered, frame_});
    return rendered;
}

engine::Image TextCache::RenderImage(const std::string& text, int pixelSize, bool bold,
                                     SDL_Color color) {
    // Draws in the given colour and needs neither the renderer nor the cache; each call renders
    // anew.
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || text.empty()) return {};
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, 0);
    if (!rendered) return {};
    engine::Image image = SurfaceToImage(rendered);
    SDL_FreeSurface(rendered);
    return image;
}

void TextCache::ForgetTextures() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.rendered.texture);
    entries_.clear();
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A text last fetched in frame 10 loses its texture when the counter reaches 131, so a
        // kept Rendered goes stale unless Get() is called again.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.rendered.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app
