// Where the world is drawn from: the main camera's view and every picture's place, held as they
// were last drawn while they stay within a sixteenth of a pixel of it on screen. Physics never
// quite stops (a bottle lying on its side shivers by a ten-thousandth of a unit, and the camera
// follows it), and drawing every shiver would make the floor's rows and the bottle's edges
// flicker by whole pixels where the renderer rounds. Held, a scene at rest draws exactly the same
// picture every frame, so an unchanged frame need not be drawn at all.
// Owned by the world renderer; it refers to sprites only by address and scene order, checked.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Vec3.h"

namespace engine {
class Camera;
class Scene;
class Sprite;
}  // namespace engine

namespace app {

class SteadyPoses {
public:
    static constexpr float kHoldPixels = 1.0f / 16.0f;

    struct View {
        engine::Vec3 eye;
        float pitch = 0, fov = 0;  // degrees
        float lensShift = 0;       // the camera's off-centre look, in half-heights of the view
    };
    struct Pose {
        engine::Vec3 position;
        float roll = 0;  // degrees about z
    };

    // This frame's view and poses for a screen `height` pixels tall, from what was last kept.
    void Prepare(const engine::Scene& scene, const engine::Camera& camera, float height);
    const View& view() const { return view_; }
    // The pose of the i-th sprite of the scene's list (as Prepare() saw it).
    const Pose& PoseOf(size_t i) const { return poses_[i].pose; }
    size_t count() const { return poses_.size(); }
    // The frame was drawn: what it drew is what is held from now on (the poses are read no more
    // until the next Prepare()).
    void Keep();
    // Forgets everything held (another scene).
    void Forget();

private:
    struct Held {
        const engine::Sprite* sprite = nullptr;
        uint64_t order = 0;
        Pose pose;
    };

    View view_, keptView_;
    bool haveView_ = false;
    std::vector<Held> poses_, kept_;
};

}  // namespace app
