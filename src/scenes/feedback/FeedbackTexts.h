// The words the landing feedback shows the player, in one place so that a translation can take
// them all.
#pragma once

#include <cstdint>
#include <string>

namespace scenes::feedback {

inline constexpr const char* kPlusOneText = "+1";
inline constexpr const char* kEpicText = "EPIC! +5";
inline constexpr const char* kNewBestText = "NEW BEST!";

// The points a failed run loses, as shown beside the score: "-12".
inline std::string LostPointsText(int32_t points) { return "-" + std::to_string(points); }

}  // namespace scenes::feedback
