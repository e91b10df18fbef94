// The game's random generator: seeded once per run, so a script and a seed replay exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // A uniform integer in [minInclusive, maxExclusive).
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(engine_);
    }
    float Value01() { return std::uniform_real_distribution<float>(0.f, 1.f)(engine_); }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
