// The liquid inside the bottle models that hold one, drawn apart from their pictures so that it
// keeps level as the bottle turns. Owned by the bottle object it is added to.
#pragma once

#include <string>

namespace engine {
class Object;
}

namespace scenes {

// The names of the two layers of a bottle model's picture around its liquid.
std::string BottleUnderLiquidName(int model);
std::string BottleOverLiquidName(int model);

// Adds the liquid of every model to the bottle object (its origin at the neck, on the axis).
void AddBottleLiquid(engine::Object& bottle);

}  // namespace scenes
