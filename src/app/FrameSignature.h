// What one frame shows, in brief: the renderers feed it what they would draw, and a frame that
// matches the last drawn one's is not drawn again. Two parts: a 64-bit hash of everything
// discrete (pictures, tints, texts, flags, animation states), mixed in the order added; and
// where things are on screen, in pixels, compared within a tolerance. Positions are compared
// with the frame that was drawn, not the last one, so a body at rest that jitters by far less
// than a pixel (physics never quite stops) does not redraw the screen, while a slow drift
// redraws it once it has moved by the tolerance.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/Vec3.h"

namespace app {

class FrameSignature {
public:
    void Add(uint64_t v) {
        // splitmix64's finaliser over a running sum: cheap, and every bit of `v` reaches the rest.
        uint64_t z = (state_ += v + 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        state_ = z ^ (z >> 31);
    }
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void Add(bool v) { Add(static_cast<uint64_t>(v ? 1 : 2)); }
    void Add(float v) {
        if (v == 0) v = 0;  // -0 draws as +0
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(double v) { Add(static_cast<float>(v)); }
    void Add(std::string_view text) {
        Add(static_cast<uint64_t>(text.size()));
        uint64_t word = 0;
        size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            std::memcpy(&word, text.data() + i, 8);
            Add(word);
        }
        word = 0;
        std::memcpy(&word, text.data() + i, text.size() - i);
        Add(word);
    }
    void Add(const char* text) { Add(std::string_view(text)); }
    void Add(engine::Vec3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(engine::Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(engine::Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const void* pointer) {
        Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)));
    }

    // A position on screen (or something that moves what is drawn by about that many pixels).
    void AddPixels(float v) { pixels_.push_back(v); }

    uint64_t hash() const { return state_; }
    size_t pixelCount() const { return pixels_.size(); }
    // Whether a frame with this signature looks like `drawn`'s: the same hash, and every
    // position within `tolerance` pixels of the drawn one.
    bool Matches(const FrameSignature& drawn, float tolerance) const {
        if (state_ != drawn.state_ || pixels_.size() != drawn.pixels_.size()) return false;
        for (size_t i = 0; i < pixels_.size(); ++i)
            if (!(std::abs(pixels_[i] - drawn.pixels_[i]) <= tolerance)) return false;
        return true;
    }

private:
    uint64_t state_ = 0;
    std::vector<float> pixels_;
};

}  // namespace app
