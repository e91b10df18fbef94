#include "app/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/Log.h"

namespace app {

bool Screenshot::SavePng(const engine::Image& image, const std::string& path) {
    if (image.empty()) {
        engine::Log::Error("No screenshot written to " + path + ": nothing was drawn");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::Log::Error("No screenshot written to " + path + ": " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) engine::Log::Error("No screenshot written to " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

engine::Image Screenshot::LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    engine::Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace app
