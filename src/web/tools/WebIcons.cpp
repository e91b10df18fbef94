// upend-web-icons FOLDER: the web game's home-screen icons and app manifest, drawn from the
// game's own art (the sky behind the standard bottle), written into the built site's folder.
// Built natively beside the game (it needs no browser): scripts/web.sh runs it after the build.
#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/ImageScaler.h"
#include "app/Screenshot.h"
#include "engine/Image.h"
#include "scenes/assets/ArtLibrary.h"

namespace {

// The bottle, upright and centred, over the sky cut to a square of `side` pixels.
engine::Image Icon(const engine::Image& sky, const engine::Image& bottle, int side) {
    const int crop = std::min(sky.width, sky.height);
    engine::Image icon = app::ImageScaler::Resize(
        app::ImageScaler::Crop(sky, (sky.width - crop) / 2, (sky.height - crop) / 2, crop, crop),
        side, side);
    // Kept inside the middle 80 %: the safe zone of a "maskable" icon cut to a circle.
    const int h = side * 7 / 10;
    const int w = std::max(1, h * bottle.width / std::max(1, bottle.height));
    const engine::Image small = app::ImageScaler::Resize(bottle, w, h);
    const int left = (side - w) / 2, top = (side - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* from = small.At(x, y);
            uint8_t* to = icon.At(left + x, top + y);
            const int a = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<uint8_t>((from[c] * a + to[c] * (255 - a)) / 255);
            to[3] = 255;
        }
    }
    return icon;
}

std::string Manifest(const uint8_t* skyTop) {
    const std::string colour = fmt::format("#{:02x}{:02x}{:02x}", skyTop[0], skyTop[1], skyTop[2]);
    return fmt::format(R"({{
  "name": "Upend",
  "short_name": "Upend",
  "description": "Flip the bottle, land it on its base, or on its cap.",
  "start_url": "./",
  "scope": "./",
  "display": "standalone",
  "orientation": "portrait",
  "background_color": "{0}",
  "theme_color": "{0}",
  "icons": [
    {{"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any maskable"}},
    {{"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any maskable"}}
  ]
}}
)",
                       colour);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: upend-web-icons FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const scenes::assets::ArtLibrary art = scenes::assets::ArtLibrary::Generate();
    const engine::Image* sky = art.Find("sky");
    const engine::Image* bottle = art.Find(scenes::assets::BottleArtName(0));
    if (!sky || sky->empty() || !bottle || bottle->empty()) {
        std::fprintf(stderr, "upend-web-icons: the game's art has no sky or bottle\n");
        return 1;
    }
    for (int side : {192, 512}) {
        if (!app::Screenshot::SavePng(Icon(*sky, *bottle, side),
                                      fmt::format("{}/icon-{}.png", folder, side)))
            return 1;
    }
    std::ofstream(folder + "/manifest.webmanifest") << Manifest(sky->At(sky->width / 2, 0));
    return 0;
}
