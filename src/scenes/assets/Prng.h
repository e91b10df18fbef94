// A tiny deterministic random generator for the asset generators (xorshift32): every call of
// a generator draws the same picture and sound. Each generator owns its own instance.
#pragma once

#include <cstdint>

namespace scenes::assets {

class Prng {
public:
    explicit Prng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    float Unit() { return (Next() >> 8) * (1.f / 16777216.f); }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // Uniform in [-1, 1): white noise.
    float Signed() { return Unit() * 2.f - 1.f; }

private:
    uint32_t state_;
};

}  // namespace scenes::assets
