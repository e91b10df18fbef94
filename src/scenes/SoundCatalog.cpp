#include "scenes/SoundCatalog.h"

#include <string>

#include "engine/Audio.h"
#include "scenes/assets/SoundLengths.h"

namespace scenes {

void RegisterSoundLengths(engine::AudioSystem& audio) {
    // The generated clips are made exactly this long, so nothing needs synthesising to know them.
    for (const auto& [name, seconds] : assets::kSoundLengths)
        audio.RegisterClip(std::string(name), seconds);
}

}  // namespace scenes
