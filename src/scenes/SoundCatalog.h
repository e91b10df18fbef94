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

// The cues of a landing and what follows it stand apart by ear, each about 3.5 dB over the one
// below (the clips all peak alike): the bottle tapping the floor, the normal landing, the epic, a
// mission completed, a new best. The loudest leaves room for a landing's cue under it.
inline constexpr float kTapVolume = 0.18f;
inline constexpr float kNormalVolume = 0.27f;
inline constexpr float kEpicVolume = 0.4f;
inline constexpr float kMissionVolume = 0.6f;
inline constexpr float kNewBestVolume = 0.9f;

}  // namespace scenes
