// A sound in memory: signed 16-bit mono samples at a given rate. A plain value owned by its
// holder; the front end hands the samples to the audio device.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct SoundData {
    int sampleRate = 44100;        // samples per second
    std::vector<int16_t> samples;  // mono

    bool empty() const { return samples.empty(); }
    // Length in seconds.
    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f;
    }
};

}  // namespace engine
