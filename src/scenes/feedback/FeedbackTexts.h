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

// How far the table lies below the flying bottle, to a tenth of a metre: "↓ 4.7 m".
inline std::string HeightText(float metres) {
    const int tenths = static_cast<int>(metres * 10 + 0.5f);
    return "\u2193 " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " m";
}

}  // namespace scenes::feedback
