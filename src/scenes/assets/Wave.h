// Waveforms for the sound generators, read from a shared sine table (built once on first
// use, read-only after, so any thread may use it). Phases are in cycles: 1.0 is one period.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace scenes::assets {

inline constexpr int kSineTableSize = 4096;

// One period plus a guard entry, so interpolation never wraps.
inline const std::array<float, kSineTableSize + 1>& SineTable() {
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i) {
            t[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kSineTableSize));
        }
        return t;
    }();
    return table;
}

// sin(2 pi phase), to about 1e-6.
inline float Sine(double phase) {
    const auto& table = SineTable();
    // Whole cycles off by truncation (std::floor can be a library call on plain x86-64).
    auto whole = static_cast<long long>(phase);
    if (phase < static_cast<double>(whole)) --whole;
    double pos = (phase - static_cast<double>(whole)) * kSineTableSize;
    int i = static_cast<int>(pos);
    if (i >= kSineTableSize) i = kSineTableSize - 1;
    float frac = static_cast<float>(pos - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// A soft, band-limited sawtooth: the first `harmonics` partials at 1/n (brassy when bright).
inline float SoftSaw(double phase, int harmonics) {
    float sum = 0;
    for (int n = 1; n <= harmonics; ++n) sum += Sine(phase * n) / n;
    return sum * 0.6f;
}

// The frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
inline float NoteHz(float midi) { return 440.f * std::exp2((midi - 69.f) / 12.f); }

// A sine oscillator at a fixed frequency, stepped by rotation (cheaper than a table read when
// a note holds one pitch). Starts at phase 0.
class Phasor {
public:
    explicit Phasor(double hz, double sampleRate = 44100.0) {
        double w = 2 * std::numbers::pi * hz / sampleRate;
        c_ = std::cos(w);
        s_ = std::sin(w);
    }
    // The current value, then one sample on.
    float Next() {
        double out = y_;
        double nx = x_ * c_ - y_ * s_;
        y_ = x_ * s_ + y_ * c_;
        x_ = nx;
        return static_cast<float>(out);
    }

private:
    double c_, s_, x_ = 1, y_ = 0;
};

// The per-sample factor of an exponential decay with time constant `seconds`.
inline float DecayFactor(float seconds, float sampleRate = 44100.f) {
    return std::exp(-1.f / (seconds * sampleRate));
}

}  // namespace scenes::assets
