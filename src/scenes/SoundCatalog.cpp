#include "scenes/SoundCatalog.h"

#include <utility>

#include "engine/Audio.h"

namespace scenes {

void RegisterSoundLengths(engine::AudioSystem& audio) {
    // Seconds; the generated clips are made to these lengths.
    static const std::pair<const char*, float> kLengths[] = {
        {"hit0", 0.12f}, {"hit1", 0.14f}, {"hit2", 0.16f}, {"hit3", 0.18f}, {"hit4", 0.2f},
        {"hit5", 0.22f}, {"hit6", 0.25f}, {"throw", 0.4f},  {"shake", 1.0f}, {"epic", 1.2f},
        {"normal", 0.5f}, {"click", 0.08f}, {"sweep", 0.6f}, {"music", 12.0f}, {"fail", 0.6f},
    };
    for (const auto& [name, seconds] : kLengths) audio.RegisterClip(name, seconds);
}

}  // namespace scenes
