// The landing-mark cleaning box's two heights in its parent, in canvas units: the scene builds
// it at rest out of view, and the menu controller slides it between the two.
#pragma once

namespace cleaning {

inline constexpr float kHiddenHeight = 1040;
inline constexpr float kShownHeight = 507;

}  // namespace cleaning
