// The length of every generated sound, in seconds. The generators make their sounds exactly
// this long, so the audio model can know the clips by length without synthesising them.
#pragma once

#include <string_view>

namespace scenes::assets {

inline constexpr float kHitSeconds[7] = {0.12f, 0.14f, 0.16f, 0.18f, 0.2f, 0.22f, 0.25f};
inline constexpr float kThrowSeconds = 0.4f;
inline constexpr float kShakeSeconds = 1.0f;  // a loop
inline constexpr float kEpicSeconds = 1.2f;
inline constexpr float kNormalSeconds = 0.5f;
inline constexpr float kClickSeconds = 0.08f;
inline constexpr float kSweepSeconds = 0.6f;
inline constexpr float kMusicSeconds = 60.0f;  // a loop: a minute before it repeats
inline constexpr float kFailSeconds = 0.6f;
inline constexpr float kStarSeconds = 0.35f;
inline constexpr float kMissionSeconds = 1.0f;
inline constexpr float kGiftSeconds = 0.9f;
inline constexpr float kGrabSeconds = 0.12f;
inline constexpr float kNewBestSeconds = 1.1f;

struct SoundLength {
    std::string_view name;
    float seconds;
};

// Every sound by name, in the order GenerateAllSounds() returns them.
inline constexpr SoundLength kSoundLengths[] = {
    {"hit0", kHitSeconds[0]}, {"hit1", kHitSeconds[1]},     {"hit2", kHitSeconds[2]},
    {"hit3", kHitSeconds[3]}, {"hit4", kHitSeconds[4]},     {"hit5", kHitSeconds[5]},
    {"hit6", kHitSeconds[6]}, {"throw", kThrowSeconds},     {"shake", kShakeSeconds},
    {"epic", kEpicSeconds},   {"normal", kNormalSeconds},   {"click", kClickSeconds},
    {"sweep", kSweepSeconds}, {"music", kMusicSeconds},     {"fail", kFailSeconds},
    {"star", kStarSeconds},   {"mission", kMissionSeconds}, {"gift", kGiftSeconds},
    {"grab", kGrabSeconds},   {"newbest", kNewBestSeconds},
};

}  // namespace scenes::assets
