// The nine bottle pictures: model 0 the standard clear water bottle, 1 coke, 2 olive oil,
// 3 lemonade, 4 strawberry soda, 5 orange soda, 6 milk bottle, 7 energy drink, 8 alien slime.
// Every picture uses the layout of BottleLayout (300 x 540, cap at the top).
#pragma once

#include "engine/Image.h"
#include "scenes/assets/Affine.h"

namespace scenes::assets {

constexpr int kBottleModelCount = 9;

// The picture of one model; an index outside 0..8 gives the standard bottle.
engine::Image DrawBottle(int model);

class Canvas;
// Draws one model onto another picture (the logo's bottle); worldToCanvas maps bottle-local
// world units (y up from the base) to that canvas's pixels. The canvas transform is restored.
void PaintBottle(Canvas& canvas, int model, const Affine& worldToCanvas);

}  // namespace scenes::assets
