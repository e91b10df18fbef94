#include "scenes/BottleShape.h"

namespace scenes::bottle {

std::vector<engine::Vec3> HullPoints() {
    const float base = -kBodyHeight;
    const float shoulder = -kShoulderHeight;
    const float capTop = kCapHeight;
    std::vector<engine::Vec3> points;
    for (float z : {-kHalfDepth, kHalfDepth}) {
        points.push_back({-kBodyHalfWidth, base, z});
        points.push_back({kBodyHalfWidth, base, z});
        points.push_back({-kBodyHalfWidth, shoulder, z});
        points.push_back({kBodyHalfWidth, shoulder, z});
        points.push_back({-kCapHalfWidth, 0, z});
        points.push_back({kCapHalfWidth, 0, z});
        points.push_back({-kCapHalfWidth, capTop, z});
        points.push_back({kCapHalfWidth, capTop, z});
    }
    return points;
}

engine::Vec3 EmptyCentreOfMass() { return {0, -1.9f, 0}; }

}  // namespace scenes::bottle
