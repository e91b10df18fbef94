// The bottle's sound-cue player: maps a cue name to one of its eleven audio sources (seven hits,
// the throw, the shake, the epic and the normal landing) and keeps the shake from starting twice.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Behaviour.h"

class SFXManager : public engine::Behaviour {
public:
    static constexpr size_t kCueCount = 11;
    // The cue slots, set in the scene: 0..6 hits, 7 throw, 8 shake, 9 epic, 10 normal.
    std::vector<engine::AudioSource*> BottleHit;

    void SonidoBotella(const std::string& sonido);
};
