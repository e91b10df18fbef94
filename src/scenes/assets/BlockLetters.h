// Bold rounded capitals for the generated art (the logo, the ad badge): each letter is a
// felt-pen skeleton stroked with round ends. Knows U, P, E, N, D, A and the space.
#pragma once

#include <string_view>

#include "scenes/assets/Path.h"

namespace scenes::assets {

struct LetterStyle {
    float height = 100;  // cap height of the skeleton, in path units
    float weight = 24;   // stroke width
    float spacing = 10;  // gap between letters, added to the stroke's own overhang
    float outline = 0;   // extra width on each side (for a border drawn under the letters)
};

// The filled shape of `text` with the skeleton's top-left at (x, y). Unknown letters are
// left out, taking a space's width.
Path BlockText(std::string_view text, float x, float y, const LetterStyle& style);

// The width of the skeletons plus the gaps (excluding the stroke's overhang at both ends).
float BlockTextWidth(std::string_view text, const LetterStyle& style);

}  // namespace scenes::assets
