/*
 * Levels, fades and loops a buffer of float samples, then turns it into 16-bit sound. Samples may
 * go beyond full scale while sounds are mixed; Normalize() brings them back, and ToSound() clips
 * what still exceeds it. Fades only scale samples down, so they can follow levelling without
 * raising the peak.
 */
#include "scenes/assets/SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scenes::assets {

float DbToPeak(float db) { return std::pow(10.f, db / 20.f); }

// At least one sample is kept, so AddWrapped() never divides by zero.
SampleBuffer::SampleBuffer(float seconds)
    : samples_(static_cast<size_t>(std::max(1L, std::lround(seconds * kRate))), 0.f) {}

float SampleBuffer::Peak() const {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

void SampleBuffer::Normalize(float peak) {
    float current = Peak();
    // Silence has no peak to scale from, and dividing by it would spoil the samples.
    if (current <= 0) return;
    float gain = peak / current;
    for (float& s : samples_) s *= gain;
}

void SampleBuffer::FadeIn(float seconds) {
    int n = std::min(size(), static_cast<int>(seconds * kRate));
    for (int i = 0; i < n; ++i) samples_[i] *= static_cast<float>(i) / n;
}

void SampleBuffer::FadeOut(float seconds) {
    int n = std::min(size(), static_cast<int>(seconds * kRate));
    // Counts back from the end: the last sample becomes 0.
    for (int i = 0; i < n; ++i) samples_[size() - 1 - i] *= static_cast<float>(i) / n;
}

void SampleBuffer::FoldIntoLoop(int loopLength) {
    int tail = std::min(size() - loopLength, loopLength);
    if (loopLength <= 0 || tail <= 0) return;
    // Equal-power weights: the run-on and the start are unrelated noise as often as not.
    for (int i = 0; i < tail; ++i) {
        float t = (i + 0.5f) / tail * std::numbers::pi_v<float> / 2;
        // The start begins almost silent and the run-on almost full, so the jump from the loop's
        // last sample back to its first continues the sound.
        samples_[i] = samples_[i] * std::sin(t) + samples_[loopLength + i] * std::cos(t);
    }
    samples_.resize(loopLength);
}

engine::SoundData SampleBuffer::ToSound() const {
    engine::SoundData sound;
    sound.sampleRate = kRate;
    sound.samples.resize(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        float v = samples_[i];
        if (std::isnan(v)) v = 0;  // never a burst of noise from a bad value
        v = std::clamp(v, -1.f, 1.f) * 32767.f;
        sound.samples[i] = static_cast<int16_t>(std::lround(v));
    }
    return sound;
}

}  // namespace scenes::assets
