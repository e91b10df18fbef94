/*
 * Tests points against a rectangle centred on its object, edges included: width 100 at x 540
 * covers 490 to 590.
 */
#include "engine/UiRect.h"

#include "engine/Object.h"

namespace engine {

Vec2 UiRect::CanvasCentre() const {
    Vec3 p = object().position();
    return {p.x, p.y};
}

bool UiRect::Contains(Vec2 canvasPoint) const {
    Vec2 c = CanvasCentre();
    return canvasPoint.x >= c.x - size.x / 2 && canvasPoint.x <= c.x + size.x / 2 &&
           canvasPoint.y >= c.y - size.y / 2 && canvasPoint.y <= c.y + size.y / 2;
}

}  // namespace engine
