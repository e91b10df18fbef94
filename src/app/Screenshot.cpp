/*
 * Converts between engine images and image files through temporary SDL surfaces, logging failed
 * saves and returning an empty image for failed loads.
 */
#include "app/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "app/SurfaceImage.h"
#include "engine/Log.h"

namespace app {

bool Screenshot::SavePng(const engine::Image& image, const std::string& path) {
    if (image.empty()) {
        engine::Log::Error("No screenshot written to " + path + ": nothing was drawn");
        return false;
    }
    // The surface borrows the image's pixels rather than copying them, so the image must outlive
    // it, and SDL_FreeSurface leaves them alone. The cast only satisfies SDL's non-const
    // parameter; saving reads them.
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
    // SurfaceToImage() copies the pixels, so the surface can be freed.
    engine::Image image = SurfaceToImage(loaded);
    SDL_FreeSurface(loaded);
    return image;
}

}  // namespace app
