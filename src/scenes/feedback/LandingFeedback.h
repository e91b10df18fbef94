// What the player sees and hears of a judged landing, on top of the game's own rules, in words
// as chunky and rimmed as the logo's: "+1" rising from the bottle and a squash of the score;
// "EPIC! +5" with a burst of stars and a brief shake of the view (never while the bottle is
// held); a new best marked once a run, under the score, with a sound of its own; at the end of a
// run that scored, its own sound and the lost points ("-12") beside the new 0; the stars of a
// score goal flying to a star counter; a sound for a completed mission as it is shown.
// It only watches what the bottle and mission controllers already show (the points, the marks
// left, the star balance, the completion pop-up) and changes none of it. The scene owns it and
// every element it animates; it sits on its own object, built after the canvas.
#pragma once

#include <array>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace engine {
class AudioSource;
class Object;
class UiImage;
class UiText;
}  // namespace engine

class ControlBotella;

namespace scenes::feedback {

class LandingFeedback : public engine::Behaviour {
public:
    static constexpr int kBurstStars = 10;
    static constexpr int kMaxFlyingStars = 5;

    // Set in the scene.
    ControlBotella* bottle = nullptr;
    engine::Object* missionPopUp = nullptr;  // the completion pop-up as the player sees it
    engine::AudioSource* failSound = nullptr;
    engine::AudioSource* starSound = nullptr;
    engine::AudioSource* missionSound = nullptr;
    engine::AudioSource* newBestSound = nullptr;
    engine::UiText* points = nullptr;  // "+1" / "EPIC! +5"
    engine::UiText* pointsShadow = nullptr;
    engine::UiText* newBest = nullptr;
    engine::UiText* lost = nullptr;  // the points of a failed run, dropping away
    std::array<engine::UiImage*, kBurstStars> burst{};
    std::array<engine::UiImage*, kMaxFlyingStars> flying{};
    engine::Object* starCounter = nullptr;  // shown while stars fly in
    engine::UiText* starCount = nullptr;

    // Seconds of real time each effect lasts.
    static constexpr float kPointsSeconds = 0.9f;
    static constexpr float kSquashSeconds = 0.35f;
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kNewBestSeconds = 0.95f;
    static constexpr float kLostSeconds = 1.1f;
    static constexpr float kStarFlightSeconds = 0.6f;

    void Start() override;
    void Update() override;
    void OnWorldMoved(engine::Vec3 by) override { shakenCamera_ += by; }

    // A landing's own feedback is on screen (its points, the lost points, a new best, the goal's
    // stars): what other pop-ups wait for.
    bool Playing() const;

private:
    enum class Landing { Normal, Epic, Fail };

    void Notice(Landing landing, int32_t before, int32_t after);
    void ShowPoints(const char* text, bool epic);
    void AnimatePoints();
    void AnimateScore();
    void AnimateBurst();
    void Shake();
    void AnimateNewBest();
    void AnimateLost();
    void AnimateStars();
    void ListenToMissions();
    // Where a world point is on the canvas, relative to the canvas's centre.
    engine::Vec2 ToCanvas(engine::Vec3 world) const;
    // The canvas point just above the bottle, whichever way up it rests.
    engine::Vec2 AboveBottle() const;

    float clock_ = 0;  // real seconds while game time runs
    int32_t lastPoints_ = 0;
    float lastMarkHeight_ = 0;
    int32_t bestAtRunStart_ = 0;
    bool bestShown_ = false;
    int32_t lastStars_ = 0;
    bool popUpShown_ = false;
    // Start times of the running effects (negative: not running).
    float pointsAt_ = -10, squashAt_ = -10, burstAt_ = -10, shakeAt_ = -10, newBestAt_ = -10,
          lostAt_ = -10, starsAt_ = -10;
    engine::Vec2 pointsFrom_{}, burstFrom_{};
    int starsFlying_ = 0, starsLanded_ = 0;
    int32_t starsBefore_ = 0;
    engine::Vec3 shakeOffset_{};   // what the shake added to the camera last frame
    engine::Vec3 shakenCamera_{};  // where it left the camera
};

}  // namespace scenes::feedback
