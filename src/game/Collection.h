// The collection that the star gift unlocks: trail colours 1..5 and bottle models 1..8, their
// colours and the names the gift announces. Plain constant data; colour 0 (no trail) and model
// 0 (the standard bottle) are always owned and have no entry here.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Vec3.h"

namespace collection {

inline constexpr int32_t kTrailCount = 6;   // 0 = no trail, 1..5 colours
inline constexpr int32_t kBottleCount = 9;  // 0 = the standard bottle, 1..8 models
inline constexpr int32_t kPrizeCount = 13;  // prizes 1..5 are trails, 6..13 models 1..8
inline constexpr int32_t kFirstBottlePrize = 6;
inline constexpr int32_t kGiftPrice = 3;     // stars a gift costs
inline constexpr float kTrailAlpha = 0.75f;  // the trail's material is see-through

// Red, green and blue of trail colour 1..5 (alpha 1); white for anything else.
engine::Color TrailColour(int32_t colorTrail);
// "White trail!" ... "Gray trail!" for colours 1..5; empty for anything else.
std::string_view TrailGiftText(int32_t colorTrail);
// "WHITE" ... "GRAY": the name on the trail's selection key, for colours 1..5; empty otherwise.
std::string_view TrailName(int32_t colorTrail);
// "Coke!" ... "Alien slime!" for models 1..8; empty for anything else.
std::string_view BottleGiftText(int32_t modeloBotella);

}  // namespace collection
