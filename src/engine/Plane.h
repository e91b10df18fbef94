// An infinite plane: unit normal and signed distance (points p with normal·p + distance = 0).
#pragma once

#include <limits>

#include "engine/Camera.h"

namespace engine {

struct Plane {
    Vec3 normal{0, 0, -1};
    float distance = 0;

    // Where the ray meets the plane: false when it runs parallel (within a few float epsilons)
    // or meets it behind its origin (enter <= 0).
    bool Raycast(const Ray& ray, float& enter) const {
        float denom = ray.direction.Dot(normal);
        if (denom > -4 * std::numeric_limits<float>::min() &&
            denom < 4 * std::numeric_limits<float>::min()) {
            enter = 0;
            return false;
        }
        enter = (-ray.origin.Dot(normal) - distance) / denom;
        return enter > 0;
    }
};

}  // namespace engine
