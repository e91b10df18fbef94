// The two timelines. Game time advances by the real frame step times the time scale (the scale is
// applied here and nowhere else) and stands still at scale 0; the real-time clock never stops.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace engine {

// The game's frame: 60 a second. A run that steps a fixed frame (the headless runner, a script,
// a screenshot) steps exactly this, so such runs repeat.
inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

class GameTime {
public:
    // Game-time length of the current frame (or, inside a contact step, of the physics step).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Game seconds since the runtime started.
    double gameTime() const { return gameTime_; }
    // Real seconds since the application started; not scaled, never stopped.
    double realTimeSinceStartup() const { return realTime_; }
    // Length of one physics step, in game seconds.
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
    uint64_t frameCount() const { return frameCount_; }

    // Runtime only: begins a frame of `realStep` seconds. The real-time clock advances by the
    // step, or, when the front end reads a monotonic clock, takes that reading (never going back).
    void BeginFrame(float realStep, std::optional<double> clockReading = std::nullopt) {
        ++frameCount_;
        unscaledDeltaTime_ = realStep;
        deltaTime_ = realStep * timeScale_;
        realTime_ = clockReading ? std::max(realTime_, *clockReading) : realTime_ + realStep;
        gameTime_ += deltaTime_;
    }
    void SetInFixedStep(bool inside) { inFixedStep_ = inside; }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.015f;
    double gameTime_ = 0;
    double realTime_ = 0;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
