// The lengths of the game's generated sounds, known to the audio model by clip name.
#pragma once

namespace engine {
class AudioSystem;
}

namespace scenes {

void RegisterSoundLengths(engine::AudioSystem& audio);

}  // namespace scenes
