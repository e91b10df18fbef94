// A picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, row-major, top row first.
// A plain value: whoever holds it owns the pixels; the front end uploads it as a texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes: R, G, B, A per pixel

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
    // The four bytes of pixel (x, y); the caller keeps x, y inside the picture.
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    uint8_t Alpha(int x, int y) const { return At(x, y)[3]; }
    // Sets every pixel to one colour.
    void Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            rgba[i] = r;
            rgba[i + 1] = g;
            rgba[i + 2] = b;
            rgba[i + 3] = a;
        }
    }
};

}  // namespace engine
