#include "app/TrailHistory.h"

#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/TrailRenderer.h"

namespace app {
namespace {

// A jump longer than this within one frame is a teleport (the fall reset), not a flight: the
// ribbon starts again instead of drawing a streak across the screen.
constexpr float kTeleportDistance = 8.0f;

}  // namespace

void TrailHistory::Sample(const engine::Scene& scene, double now) {
    if (&scene != scene_) {
        // A reloaded scene may reuse the addresses of the old trails.
        paths_.clear();
        scene_ = &scene;
        recentredBy_ = scene.recentredBy();
    }
    if (const engine::Vec3 moved = scene.recentredBy() - recentredBy_; !(moved == engine::Vec3{})) {
        for (auto& [trail, path] : paths_)
            for (Point& point : path) point.position = point.position - moved;
        recentredBy_ = scene.recentredBy();
    }
    shown_.clear();
    std::map<const engine::TrailRenderer*, std::deque<Point>> next;
    for (const engine::Component* component : scene.ComponentsOfType<engine::TrailRenderer>()) {
        const engine::Object* object = &component->object();
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        const auto* trail = static_cast<const engine::TrailRenderer*>(component);
        std::deque<Point> path;
        if (auto it = paths_.find(trail); it != paths_.end()) path = std::move(it->second);
        const engine::Vec3 p = object->position();
        if (!path.empty() && (p - path.back().position).Length() > kTeleportDistance) path.clear();
        path.push_back({p, now});
        while (path.size() > 1 && now - path.front().time > trail->lifetime) path.pop_front();
        next.emplace(trail, std::move(path));
        shown_.push_back(trail);
    }
    paths_ = std::move(next);
}

const std::deque<TrailHistory::Point>& TrailHistory::PathOf(
    const engine::TrailRenderer* trail) const {
    static const std::deque<Point> kEmpty;
    auto it = paths_.find(trail);
    return it == paths_.end() ? kEmpty : it->second;
}

}  // namespace app
