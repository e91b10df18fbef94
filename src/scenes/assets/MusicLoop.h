// The background music: a cheerful 12 s loop at 120 beats a minute in C major (six bars of
// C G Am F Dm G) with bass, a soft pad, a mallet melody and light drums. Every note's tail
// wraps round into the start, so the loop has no seam. Peaks near -9 dBFS.
#pragma once

#include "engine/SoundData.h"

namespace scenes::assets {

engine::SoundData MakeMusicLoop();

}  // namespace scenes::assets
