#include "scenes/BottleLiquid.h"

#include <algorithm>

#include "engine/Liquid.h"
#include "engine/Object.h"
#include "scenes/BottleShape.h"
#include "scenes/assets/ArtLibrary.h"
#include "scenes/assets/BottleArt.h"
#include "scenes/assets/BottleLayout.h"

namespace scenes {
namespace {

constexpr float kWallThickness = 0.07f;  // the liquid stays this far inside the outline

// The inside of the body (below the neck), in the bottle object's frame.
std::vector<engine::Vec2> Vessel() {
    const float neck = assets::BottleLayout::kBodyHeight;
    std::vector<engine::Vec2> inside;
    for (const assets::Point& p : assets::BottleOutline()) {
        if (p.y > neck) continue;  // the cap zone holds nothing
        // Pulled in towards the body's middle by the wall's thickness.
        const float x =
            p.x > 0 ? std::max(0.f, p.x - kWallThickness) : std::min(0.f, p.x + kWallThickness);
        const float y = std::clamp(p.y, kWallThickness, neck - kWallThickness);
        inside.push_back({x, y - bottle::kBodyHeight});
    }
    return inside;
}

}  // namespace

std::string BottleUnderLiquidName(int model) { return assets::BottleArtName(model) + "_under"; }
std::string BottleOverLiquidName(int model) { return assets::BottleArtName(model) + "_over"; }

void AddBottleLiquid(engine::Object& bottle) {
    auto& liquid = bottle.Add<engine::Liquid>();
    liquid.vessel = Vessel();
    for (int model = 0; model < assets::kBottleModelCount; ++model) {
        const assets::BottleLiquid held = assets::LiquidOf(model);
        if (held.level <= 0) continue;  // an opaque or empty bottle: its picture as it is
        const assets::Color c = held.colour;
        liquid.looks.push_back(
            {assets::BottleArtName(model), BottleUnderLiquidName(model),
             BottleOverLiquidName(model), engine::Color{c.r, c.g, c.b, c.a},
             engine::AreaShareBelow(liquid.vessel, held.level - bottle::kBodyHeight)});
    }
}

}  // namespace scenes
