// The game's sound effects, synthesised at 44100 Hz mono, peaking near -3 dBFS (the click
// softer), each exactly as long as SoundLengths.h says. Each call builds the same sound;
// nothing is shared between calls.
#pragma once

#include "engine/SoundData.h"

namespace scenes::assets {

constexpr int kHitSoundCount = 7;

// A plastic bottle striking the floor: variant 0..6 differ in pitch, ring and length
// (0.12 to 0.25 s). Other variants wrap into that range.
engine::SoundData MakeHitSound(int variant);
// The bottle thrown: a whoosh, 0.4 s.
engine::SoundData MakeThrowSound();
// Water sloshing in the shaken bottle: 1 s that loops without a seam.
engine::SoundData MakeShakeSound();
// The epic landing: a bright rising arpeggio into a held chord, 1.2 s.
engine::SoundData MakeEpicSound();
// The normal landing: a two-note chime, 0.5 s.
engine::SoundData MakeNormalSound();
// A soft interface tick, 0.08 s (most of it the tail dying away).
engine::SoundData MakeClickSound();
// The sweep of the cleaning brush: two swishes, 0.6 s.
engine::SoundData MakeSweepSound();
// A soft descending "wah", 0.6 s.
engine::SoundData MakeFailSound();
// A star landing on the counter: a quick high twinkle, 0.35 s.
engine::SoundData MakeStarSound();
// A mission completed: a small rising fanfare, 1 s.
engine::SoundData MakeMissionSound();
// The gift's box bursting open: a sparkle up into a ringing chord, 0.9 s.
engine::SoundData MakeGiftSound();
// The bottle taken by its cap: a soft low tock, 0.12 s, the quietest cue.
engine::SoundData MakeGrabSound();
// A new best score: a quick climb into a bright held chord, 1.1 s.
engine::SoundData MakeNewBestSound();

}  // namespace scenes::assets
