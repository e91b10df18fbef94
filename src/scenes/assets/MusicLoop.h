// The background music: a cheerful 60 s loop at 120 beats a minute in C major with bass, a soft
// pad, a mallet melody and light drums, in five sections of six bars (C G Am F Dm G) so that
// nothing repeats within a minute: a verse, its answer, a bridge (Am F C G F G), a quiet verse
// without kick and snare, and the answer doubled an octave down, with snare rolls between.
// Every note's tail wraps round into the start, so the loop has no seam. Gently saturated and
// peaking at kMusicPeakDb: loud enough that at the music's volume its power sits about 7 dB under
// the effects'.
#pragma once

#include "engine/SoundData.h"

namespace scenes::assets {

inline constexpr float kMusicPeakDb = -1.5f;

engine::SoundData MakeMusicLoop();

}  // namespace scenes::assets
