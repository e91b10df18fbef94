#include "app/SurfaceImage.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace app {

engine::Image SurfaceToImage(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    engine::Image image(rgba->w, rgba->h);
    // Rows are copied one by one: the surface pitch may pad each row past width * 4 bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace app
