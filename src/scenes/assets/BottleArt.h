// The nine bottle pictures: model 0 the standard clear water bottle, 1 coke, 2 olive oil,
// 3 lemonade, 4 strawberry soda, 5 orange soda, 6 milk bottle, 7 energy drink, 8 alien slime.
// Every picture uses the layout of BottleLayout (300 x 540, cap at the top).
#pragma once

#include "engine/Image.h"
#include "scenes/assets/Affine.h"
#include "scenes/assets/Color.h"

namespace scenes::assets {

constexpr int kBottleModelCount = 9;

// The picture of one model; an index outside 0..8 gives the standard bottle.
engine::Image DrawBottle(int model);

// A model's picture in two layers around its liquid, for a liquid drawn apart (it keeps level
// as the bottle turns): what lies behind the liquid (the body), and what lies in front of it
// (label, shading, reflections, neck and cap). Same size and layout as the whole picture.
enum class BottleLayer { Whole, UnderLiquid, OverLiquid };
engine::Image DrawBottleLayer(int model, BottleLayer layer);

// What a model holds: its colour and the level it fills the body to when standing, in world
// units above the base (0: empty).
struct BottleLiquid {
    Color colour{};
    float level = 0;
};
BottleLiquid LiquidOf(int model);

class Canvas;
// Draws one model onto another picture (the logo's bottle); worldToCanvas maps bottle-local
// world units (y up from the base) to that canvas's pixels. The canvas transform is restored.
void PaintBottle(Canvas& canvas, int model, const Affine& worldToCanvas);

}  // namespace scenes::assets
