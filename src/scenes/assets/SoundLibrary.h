// Every sound the game plays, synthesised at load time and kept by name.
// Names: "hit0" ... "hit6" (the bottle striking the floor), "throw", "shake" (loops), "epic",
// "normal", "click", "sweep", "music" (loops), "fail", "star",
// "mission", "gift", "grab"; their lengths are in SoundLengths.h.
// Generating touches no shared state, so it may run on a loading thread; the library owns its
// sounds and Find's pointers live as long as the library.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/SoundData.h"

namespace scenes::assets {

// All sounds with their names, in a fixed order.
std::vector<std::pair<std::string, engine::SoundData>> GenerateAllSounds();

class SoundLibrary {
public:
    // Synthesises every sound.
    static SoundLibrary Generate();

    // The sound of that name, or nullptr.
    const engine::SoundData* Find(std::string_view name) const;
    const std::vector<std::pair<std::string, engine::SoundData>>& all() const { return sounds_; }
    // Hands every sound over, leaving the library empty: the sound output keeps the samples
    // themselves rather than a copy of them.
    std::vector<std::pair<std::string, engine::SoundData>> TakeAll() { return std::move(sounds_); }

private:
    std::vector<std::pair<std::string, engine::SoundData>> sounds_;
};

// The name of hit sound 0..6 ("hit0" ...).
std::string HitSoundName(int variant);

}  // namespace scenes::assets
