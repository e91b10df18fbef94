// A sound being synthesised: float samples at 44100 Hz, mono, mixed into freely, then
// levelled, faded and turned into engine::SoundData. Owns its samples.
#pragma once

#include <vector>

#include "engine/SoundData.h"

namespace scenes::assets {

class SampleBuffer {
public:
    static constexpr int kRate = 44100;

    explicit SampleBuffer(float seconds);

    int size() const { return static_cast<int>(samples_.size()); }
    float& operator[](int i) { return samples_[i]; }
    float operator[](int i) const { return samples_[i]; }
    // Mixes in at index i; indexes outside are dropped.
    void Add(long i, float v) {
        if (i >= 0 && i < static_cast<long>(samples_.size())) samples_[i] += v;
    }
    // Mixes in at index i taken round the buffer's length: tails that run past the end come
    // back in at the start, which is what makes a loop seamless.
    void AddWrapped(long i, float v) {
        long n = static_cast<long>(samples_.size());
        samples_[((i % n) + n) % n] += v;
    }

    float Peak() const;
    // Scales so that the loudest sample is `peak` (of full scale, 1.0).
    void Normalize(float peak);
    void FadeIn(float seconds);
    void FadeOut(float seconds);
    // Makes the first `loopLength` samples a seamless loop: the rest (the run-on past the
    // loop's end) is cross-faded into its start, then dropped.
    void FoldIntoLoop(int loopLength);

    engine::SoundData ToSound() const;

private:
    std::vector<float> samples_;
};

// Level in decibels of full scale to a linear peak.
float DbToPeak(float db);

}  // namespace scenes::assets
