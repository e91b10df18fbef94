// How every bottle picture maps onto the bottle in the world. All nine models share one
// silhouette box, so one physics shape fits them all.
//
// World (bottle-local, y up, x from the bottle's axis): body 2.9 wide and 3.75 tall from the
// base, straight sides up to 2.75, then a straight sloped shoulder up to the cap zone; the cap zone
// (neck and cap) is 1.6 wide and 1.55 tall on top, 5.3 in all.
//
// Picture: 300 x 540 pixels at 100 pixels per world unit. The 2.9 x 5.3 box sits inside a
// 5-pixel transparent margin: pixel x = 150 + 100 * x, pixel y = 535 - 100 * y. So the
// picture covers 3.0 x 5.4 world units; the base is 0.05 units above its bottom edge, the top
// of the cap 0.05 units below its top edge and centred. The bottle object's origin is at the
// foot of the cap (the neck), 1.55 below its top (scenes/BottleShape.h).
#pragma once

#include <vector>

#include "scenes/assets/Affine.h"

namespace scenes::assets {

struct BottleLayout {
    static constexpr float kPixelsPerUnit = 100.f;
    static constexpr int kMarginPx = 5;
    static constexpr float kBodyWidth = 2.9f;
    static constexpr float kBodyHeight = 3.75f;     // base to the top of the shoulder
    static constexpr float kShoulderStart = 2.75f;  // where the sides start to slope in
    static constexpr float kCapWidth = 1.6f;
    static constexpr float kCapHeight = 1.55f;
    static constexpr float kHeight = 5.3f;
    static constexpr float kBottomRadius = 0.2f;  // rounding of the base's corners
    // The shoulder runs straight from (kBodyWidth / 2, kShoulderStart) to (kCapWidth / 2,
    // kBodyHeight), as the physics hull does; its lower corner is rounded off over this
    // distance along both edges (a quadratic curve, so it stays inside the hull).
    static constexpr float kShoulderRounding = 0.3f;
    static constexpr int kImageWidth = 300;
    static constexpr int kImageHeight = 540;
    // World size of the whole picture, margin included.
    static constexpr float kImageWorldWidth = kImageWidth / kPixelsPerUnit;    // 3.0
    static constexpr float kImageWorldHeight = kImageHeight / kPixelsPerUnit;  // 5.4

    // Bottle-local world units (y up from the base) to picture pixels.
    static Affine WorldToPixel() {
        return Affine::Scale(kPixelsPerUnit, -kPixelsPerUnit)
            .Then(Affine::Translate(kImageWidth / 2.f, kImageHeight - kMarginPx));
    }
};

// The silhouette as a convex polygon in bottle-local world units, counter-clockwise from the
// base's right corner; a physics hull may be built from it.
std::vector<Point> BottleOutline();

}  // namespace scenes::assets
