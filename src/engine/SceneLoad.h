// A scene load running in the background: the scene's preparation (its generated assets) runs
// on a worker thread and reports real progress; the new scene replaces the old one at the end of
// a frame once the preparation is done and activation is allowed. While activation is held back,
// progress stops at 0.9 and the load does not count as done.
#pragma once

#include <atomic>
#include <string>

namespace engine {

class SceneLoad {
public:
    explicit SceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& sceneName() const { return sceneName_; }
    // 0 .. 0.9 while preparing or held back; 1 once the scene has replaced the old one.
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    bool allowSceneActivation() const { return allow_.load(); }
    void SetAllowSceneActivation(bool allow) { allow_.store(allow); }

    // Runtime and worker only.
    void ReportPreparation(float fraction);  // fraction of the preparation, 0..1
    bool prepared() const { return prepared_.load(); }
    void MarkPrepared();
    void MarkDone();

private:
    std::string sceneName_;
    std::atomic<float> progress_{0};
    std::atomic<bool> prepared_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> allow_{true};
};

}  // namespace engine
