// The lengths of the game's generated sounds, known to the audio model by clip name.
#pragma once

namespace engine {
class AudioSystem;
}

namespace scenes {

void RegisterSoundLengths(engine::AudioSystem& audio);

// The volume every sound effect plays at. The music plays at its own volume (0.1 when on);
// with the clips' levels this keeps its power about 7 dB under the effects', heard on a phone's
// speaker but not in the way.
inline constexpr float kEffectsVolume = 0.45f;

}  // namespace scenes
