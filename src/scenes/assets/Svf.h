// A state-variable filter (the trapezoidal form, stable under fast cutoff changes) for the
// sound generators: one input, low-, band- and high-pass outputs. One per voice; not shared.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scenes::assets {

class Svf {
public:
    struct Out {
        float low, band, high;
    };

    Svf(float cutoffHz, float q, float sampleRate = 44100.f) : rate_(sampleRate) {
        Set(cutoffHz, q);
    }

    // Cutoff in Hz (kept below Nyquist), q the resonance (0.5 gentle ... 10 ringing).
    void Set(float cutoffHz, float q) {
        float fc = std::clamp(cutoffHz, 10.f, rate_ * 0.45f);
        float g = std::tan(std::numbers::pi_v<float> * fc / rate_);
        k_ = 1.f / std::max(0.1f, q);
        a1_ = 1.f / (1.f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    Out Process(float in) {
        float v3 = in - ic2_;
        float v1 = a1_ * ic1_ + a2_ * v3;
        float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, in - k_ * v1 - v2};
    }

private:
    float rate_;
    float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

}  // namespace scenes::assets
