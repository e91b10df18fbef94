/*
 * Keeps a snapshot of the floor marks and, when the sweep sound starts, turns it into look-alike
 * sprites that vanish from the lowest x to the highest. Each frame looks for the sound's start,
 * then advances a running sweep, then renews the snapshot while the box is open.
 */
#include "scenes/ui/SweepShow.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace scenes::ui {
namespace {

const char* const kMarkTags[] = {"ManchaSueloRoja", "ManchaSueloAzul", "ManchaSueloDorada"};
constexpr float kFadeSpan = 0.25f;  // of the sweep, from the brush reaching a mark to its end

}  // namespace

void SweepShow::Update() {
    const bool playing = sweepSound->IsPlaying();
    if (playing && !soundWasPlaying_) StartSweep();
    soundWasPlaying_ = playing;
    if (!ghosts_.empty()) Sweep();
    // Must come after StartSweep: if the marks are already gone when the sound is first noticed,
    // noting them earlier would empty the list it needs.
    if (box->activeSelf()) NoteMarks();
}

void SweepShow::NoteMarks() {
    marks_.clear();
    for (const char* tag : kMarkTags)
        for (engine::Object* mark : scene().FindAllWithTag(tag)) {
            const auto* sprite = mark->Get<engine::Sprite>();
            if (mark->destroyed() || !sprite) continue;
            marks_.push_back({sprite->picture, sprite->size, mark->position(), mark->eulerAngles(),
                              mark->scale()});
        }
}

void SweepShow::StartSweep() {
    for (Ghost& g : ghosts_) scene().Destroy(*g.object);  // a sweep during a sweep starts over
    ghosts_.clear();
    clock_ = 0;
    if (marks_.empty()) return;
    float left = marks_.front().position.x, right = left;
    for (const Mark& m : marks_) {
        left = std::min(left, m.position.x);
        right = std::max(right, m.position.x);
    }
    // A lone mark, or several at one x, would otherwise divide by zero below.
    const float width = std::max(right - left, 1e-3f);
    for (const Mark& m : marks_) {
        engine::Object& ghost = scene().CreateObject("ManchaBarrida");
        ghost.SetPosition(m.position);
        ghost.SetEulerAngles(m.angles);
        ghost.SetScale(m.scale);
        ghost.Add<engine::Sprite>(m.picture, m.size).lying = true;
        // With marks from x -1 to 1, one at 0 is reached at 0.5 * 0.75 = 0.375 of the sweep; the
        // last, at 0.75, ends its fade at 1.
        ghosts_.push_back({&ghost, (m.position.x - left) / width * (1 - kFadeSpan), m.scale});
    }
    marks_.clear();
}

void SweepShow::Sweep() {
    clock_ += runtime().time().unscaledDeltaTime();
    const float t = clock_ / kSeconds;
    for (auto it = ghosts_.begin(); it != ghosts_.end();) {
        const float gone = std::clamp((t - it->reachedAt) / kFadeSpan, 0.0f, 1.0f);
        if (gone >= 1) {
            scene().Destroy(*it->object);
            it = ghosts_.erase(it);
            continue;
        }
        const float keep = 1 - gone;
        // Scaled from the stored starting scale, so the shrinking does not compound from frame to
        // frame.
        it->object->SetScale(it->scale * keep);
        it->object->Get<engine::Sprite>()->tint.a = keep;
        ++it;
    }
}

}  // namespace scenes::ui
