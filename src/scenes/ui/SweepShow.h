// The sweep made visible: the landing marks are gone from the floor the moment SWEEP is pressed
// (they must be, to be counted), so stand-ins drawn where they lay are swept away in the 0.6 s
// of the brush's sound, from one side of the table to the other, each shrinking and fading as
// the brush reaches it. It notes the marks while the cleaning box is open and watches the sweep's
// sound start; the stand-ins carry no mark's tag, so nothing counts them. Sits on the canvas,
// which is always shown; the scene owns it and the stand-ins, which it destroys.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace scenes::ui {

class SweepShow : public engine::Behaviour {
public:
    static constexpr float kSeconds = 0.6f;  // the brush's sound, real time

    engine::Object* box = nullptr;              // the cleaning box: marks are noted while it shows
    engine::AudioSource* sweepSound = nullptr;  // its start is the sweep

    void Update() override;
    // How many stand-ins are being swept now (tests).
    size_t sweeping() const { return ghosts_.size(); }

private:
    struct Mark {
        std::string picture;
        engine::Vec2 size;
        engine::Vec3 position, angles, scale;
    };
    struct Ghost {
        engine::Object* object;
        float reachedAt;  // 0..1 of the sweep, by its place across the table
        engine::Vec3 scale;
    };

    void NoteMarks();
    void StartSweep();
    void Sweep();

    std::vector<Mark> marks_;
    std::vector<Ghost> ghosts_;
    bool soundWasPlaying_ = false;
    float clock_ = 0;
};

}  // namespace scenes::ui
