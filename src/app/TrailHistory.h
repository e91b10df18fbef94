// The recent path of every trail in a scene: the front end samples each shown TrailRenderer's
// world position once a frame and forgets points older than the trail's lifetime (real
// seconds). A hidden trail forgets its path, so showing it again starts a fresh ribbon. When the
// scene moves its world back toward the origin, the paths move with it.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/Vec3.h"

namespace engine {
class Scene;
class TrailRenderer;
}  // namespace engine

namespace app {

class TrailHistory {
public:
    struct Point {
        engine::Vec3 position;
        double time;  // real seconds
    };

    // Samples every trail of the scene at real time `now`.
    void Sample(const engine::Scene& scene, double now);
    // The path of a trail, oldest point first (empty when unknown or hidden).
    const std::deque<Point>& PathOf(const engine::TrailRenderer* trail) const;
    // The shown trails of the last sample.
    const std::vector<const engine::TrailRenderer*>& shown() const { return shown_; }

private:
    const engine::Scene* scene_ = nullptr;
    engine::Vec3 recentredBy_{};  // the scene's world moves so far, as of the last sample
    std::map<const engine::TrailRenderer*, std::deque<Point>> paths_;
    std::vector<const engine::TrailRenderer*> shown_;
};

}  // namespace app
