#include "scenes/feedback/LandingFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Pointer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "game/ControlBotella.h"
#include "game/LandingRules.h"
#include "game/progress/SavedProgress.h"
#include "game/words/Words.h"
#include "scenes/BottleShape.h"
#include "scenes/feedback/CanvasPoint.h"
#include "scenes/feedback/Easing.h"
#include "scenes/feedback/FeedbackTexts.h"

namespace scenes::feedback {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPointsRise = 260;       // canvas units the "+1" rises
constexpr float kClearOfBottle = 0.9f;   // world units between the bottle's top end and the text
constexpr float kBurstRadius = 330;      // canvas units the burst's stars fly out
constexpr float kShakeAmplitude = 0.3f;  // world units
// Canvas units: what the words keep clear of the canvas's edges (their rim and the pop's
// overshoot reach past their box), and the box of each word.
constexpr float kEdgeMargin = 30;
constexpr float kPopOvershoot = 1.1f;
constexpr engine::Vec2 kPlusOneBox{420, 210}, kEpicBox{900, 210};
// The lost points stand this far right of the score's box, and rise this much as they fade.
constexpr float kLostGap = 16, kLostRise = 50;
// "NEW BEST!" under the score, its left edge this far from the canvas's.
constexpr float kNewBestLeft = 40, kNewBestBelow = 95;
// The goal's stars leave one after another, this many real seconds apart; the counter stays a
// moment after the last has landed.
constexpr float kStarStagger = 0.12f;
constexpr float kStarsSeconds =
    LandingFeedback::kStarFlightSeconds + kStarStagger * LandingFeedback::kMaxFlyingStars + 0.5f;

// True until `seconds` have passed since `at`. The initial stamps of -10 therefore read as long
// finished: at clock 0 the age is already 10, more than an effect lasts. There is no lower bound,
// so a stamp must not lie in the future.
bool Running(float clock, float at, float seconds) { return clock - at < seconds; }

engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Sets position and scale but leaves rotation alone, which is why AnimateLost sets its tilt
// separately.
void Place(engine::Object& object, engine::Vec2 at, float scale = 1) {
    object.SetLocalPosition({at.x, at.y, 0});
    object.SetScale({scale, scale, 1});
}

}  // namespace

// Takes the present values as the baseline, so that points, marks or a pop-up already there at the
// start don't set off an effect in the first Update.
void LandingFeedback::Start() {
    lastPoints_ = bottle->puntosActuales;
    lastMarkHeight_ = bottle->posicionFinalManchaY;
    progress::SavedProgress saved(runtime().store());
    bestAtRunStart_ = saved.Get(progress::kLocalHighscore);
    lastStars_ = saved.Get(progress::kEstrellas);
    popUpShown_ = missionPopUp->activeSelf();
}

void LandingFeedback::Update() {
    // Real seconds, standing still while a full-screen ad stops the game.
    if (runtime().time().timeScale() > 0) clock_ += runtime().time().unscaledDeltaTime();
    const int32_t now = bottle->puntosActuales;
    // A landing that scores or fails leaves a mark a step higher; sweeping brings them down.
    if (bottle->posicionFinalManchaY > lastMarkHeight_) {
        // From 4 points, 9 is a gain of 5 and Epic, 5 is a gain of 1 and Normal, and 0 is a loss
        // and Fail. A fail with no points gains 0 and is a Fail too.
        const int32_t gained = now - lastPoints_;
        Notice(gained == 5  ? Landing::Epic
               : gained > 0 ? Landing::Normal
                            : Landing::Fail,
               lastPoints_, now);
    }
    // Stored every frame, also when the marks come down; otherwise a landing after a sweep would
    // be compared with the old, higher mark and go unnoticed.
    lastMarkHeight_ = bottle->posicionFinalManchaY;
    lastPoints_ = now;
    AnimatePoints();
    AnimateScore();
    AnimateBurst();
    Shake();
    AnimateNewBest();
    AnimateLost();
    AnimateStars();
    ListenToMissions();
}

void LandingFeedback::Notice(Landing landing, int32_t before, int32_t after) {
    if (landing == Landing::Fail) {
        // A run that ends with no points ends silently, as the game's own cues do.
        if (before > 0) {
            failSound->Play();
            lost->text = LostPointsText(before);
            lostAt_ = clock_;
            squashAt_ = clock_;
        }
        // The next run is measured against the best as it now stands.
        bestAtRunStart_ = progress::SavedProgress(runtime().store()).Get(progress::kLocalHighscore);
        bestShown_ = false;
        return;
    }
    const bool epic = landing == Landing::Epic;
    ShowPoints(epic ? kEpicText : kPlusOneText, epic);
    squashAt_ = clock_;
    if (epic) {
        burstAt_ = clock_;
        burstFrom_ = pointsFrom_;
        shakeAt_ = clock_;
    }
    if (!bestShown_ && bestAtRunStart_ > 0 && after > bestAtRunStart_) {
        bestShown_ = true;
        newBestAt_ = clock_;
        newBestSound->Play();
    }
    if (const int32_t stars = landing::GoalBonus(before, after)) {
        starsFlying_ = std::min(stars, kMaxFlyingStars);
        starsLanded_ = 0;
        starsBefore_ = progress::SavedProgress(runtime().store()).Get(progress::kEstrellas) - stars;
        starsAt_ = clock_;
    }
}

bool LandingFeedback::Playing() const {
    return Running(clock_, pointsAt_, kPointsSeconds) || Running(clock_, lostAt_, kLostSeconds) ||
           Running(clock_, newBestAt_, kNewBestSeconds) ||
           (starsFlying_ > 0 && Running(clock_, starsAt_, kStarsSeconds));
}

void LandingFeedback::ShowPoints(const char* text, bool epic) {
    points->text = pointsShadow->text =
        words::Say(words::LanguageFor(runtime().device().language), text);
    points->color = epic ? engine::Color{1.0f, 0.8f, 0.15f, 1} : engine::Color{1.0f, 1.0f, 1.0f, 1};
    const engine::Vec2 box = epic ? kEpicBox : kPlusOneBox;
    for (engine::UiText* words : {points, pointsShadow})
        words->object().Get<engine::UiRect>()->size = box;
    // Above the bottle, but wholly on the canvas (and so on screen) at the top of its pop and
    // of its rise.
    engine::Vec2 at = AboveBottle();
    const float halfW = box.x * kPopOvershoot / 2 + kEdgeMargin;
    const float halfH = box.y * kPopOvershoot / 2 + kEdgeMargin;
    at.x = std::clamp(at.x, -engine::kCanvasWidth / 2 + halfW, engine::kCanvasWidth / 2 - halfW);
    at.y = std::min(at.y, engine::kCanvasHeight / 2 - halfH - kPointsRise);
    pointsFrom_ = at;
    pointsAt_ = clock_;
}

void LandingFeedback::AnimatePoints() {
    engine::Object& text = pointsShadow->object();  // the words ride on their shadow
    const bool running = Running(clock_, pointsAt_, kPointsSeconds);
    text.SetActive(running);
    if (!running) return;
    const float t = (clock_ - pointsAt_) / kPointsSeconds;
    // Pops in with a small overshoot, rises easing out, fades over its last part.
    const engine::Vec2 at{pointsFrom_.x, pointsFrom_.y + kPointsRise * EaseOutCubic(t)};
    Place(text, at, 0.6f + 0.4f * EaseOutBack(t * 3));
    const float alpha = FadeOutAfter(t, 0.55f);
    points->color.a = alpha;
    pointsShadow->color.a = 0.55f * alpha;
}

void LandingFeedback::AnimateScore() {
    engine::Object& score = bottle->puntuacionInGame->object();
    const float t = (clock_ - squashAt_) / kSquashSeconds;
    // Outside the squash the scale is written back to 1 each frame, so another scale set on the
    // score object would not last.
    if (t < 0 || t > 1) {
        score.SetScale({1, 1, 1});
        return;
    }
    // Squashed flat at once, then springing back through a small stretch.
    const float wobble = std::cos(t * 2.5f * kPi) * (1 - EaseOutCubic(t));
    // At t = 0 the wobble is 1, giving 1.22 wide by 0.7 high. The cosine turns negative at t =
    // 0.2, which makes the score narrow and tall, and crosses back at 0.6.
    score.SetScale({1 + 0.22f * wobble, 1 - 0.3f * wobble, 1});
}

void LandingFeedback::AnimateBurst() {
    const bool running = Running(clock_, burstAt_, kPointsSeconds);
    const float t = (clock_ - burstAt_) / kPointsSeconds;
    for (int i = 0; i < kBurstStars; ++i) {
        engine::Object& star = burst[i]->object();
        star.SetActive(running);
        if (!running) continue;
        // Up and out from a ring around the text, never down over the bottle.
        const float angle = kPi * (-0.12f + 1.24f * static_cast<float>(i) / (kBurstStars - 1));
        // From the edge of the words outward, so that no star crosses them.
        const float out = kBurstRadius * EaseOutCubic(t);
        const engine::Vec2 at{burstFrom_.x + std::cos(angle) * (kEpicBox.x / 2 + out),
                              burstFrom_.y + std::sin(angle) * (kEpicBox.y / 2 + 40 + out * 0.8f)};
        Place(star, at, 1.2f - 0.6f * t);
        // Not turned: turning a picture each frame is costly for a software renderer.
        burst[i]->tint.a = FadeOutAfter(t, 0.4f);
    }
}

void LandingFeedback::Shake() {
    engine::Camera* camera = scene().mainCamera();
    if (!camera) return;
    engine::Object& eye = camera->object();
    // The bottle controller puts the camera back each frame it follows the bottle; otherwise
    // the camera still carries last frame's offset.
    engine::Vec3 base = eye.position();
    if ((base - shakenCamera_).Length() < 1e-5f) base = base - shakeOffset_;
    shakeOffset_ = {};
    // The finger's ray is cast from this camera: a grab ends the shake at once, so the bottle
    // hangs from where the finger is and not from where a shaken view put it.
    if (runtime().pointer().held() && bottle->botellaAgarrada) shakeAt_ = -10;
    const float t = (clock_ - shakeAt_) / kShakeSeconds;
    if (t >= 0 && t < 1) {
        const float decay = (1 - t) * (1 - t) * kShakeAmplitude;
        shakeOffset_ = {std::sin(t * 9 * kPi) * decay, std::cos(t * 7 * kPi) * decay * 0.6f, 0};
    }
    shakenCamera_ = base + shakeOffset_;
    eye.SetPosition(shakenCamera_);
}

void LandingFeedback::AnimateNewBest() {
    engine::Object& label = newBest->object();
    const bool running = Running(clock_, newBestAt_, kNewBestSeconds);
    label.SetActive(running);
    if (!running) return;
    const float t = (clock_ - newBestAt_) / kNewBestSeconds;
    // Under the score, from the canvas's left edge in: wholly on screen on any phone, however
    // far into the corner the score sits.
    const engine::Object& score = bottle->puntuacionInGame->object();
    const engine::Vec2 box = label.Get<engine::UiRect>()->size;
    const float scale = 0.5f + 0.5f * EaseOutBack(t * 2.5f);
    const float left = -engine::kCanvasWidth / 2 + kNewBestLeft;
    const float below = score.localPosition().y - score.Get<engine::UiRect>()->size.y / 2;
    Place(label,
          {left + box.x * std::max(scale, 1.0f) / 2, below - kNewBestBelow + 30 * EaseOutCubic(t)},
          scale);
    newBest->color.a = FadeOutAfter(t, 0.7f);
}

void LandingFeedback::AnimateLost() {
    engine::Object& label = lost->object();
    const bool running = Running(clock_, lostAt_, kLostSeconds);
    label.SetActive(running);
    if (!running) return;
    const float t = (clock_ - lostAt_) / kLostSeconds;
    // Beside the new 0, never over it: pops in, then rises a little as it fades.
    const engine::Object& score = bottle->puntuacionInGame->object();
    const engine::Vec2 box = label.Get<engine::UiRect>()->size;
    const engine::Vec2 from{
        score.localPosition().x + score.Get<engine::UiRect>()->size.x / 2 + kLostGap + box.x / 2,
        score.localPosition().y};
    const float scale = 0.7f + 0.3f * EaseOutBack(t * 4);
    // Scaled about its middle: its left edge kept off the score at the pop's overshoot.
    Place(label,
          {from.x + box.x * (std::max(scale, 1.0f) - 1) / 2, from.y + kLostRise * EaseOutCubic(t)},
          scale);
    lost->color.a = FadeOutAfter(t, 0.55f);
}

void LandingFeedback::AnimateStars() {
    const float flight = kStarFlightSeconds, stagger = kStarStagger;
    const float elapsed = clock_ - starsAt_;
    const bool running = starsFlying_ > 0 && elapsed < kStarsSeconds;
    starCounter->SetActive(running);
    for (int i = 0; i < kMaxFlyingStars; ++i) {
        engine::Object& star = flying[i]->object();
        const float t = (elapsed - stagger * i) / flight;
        const bool flies = running && i < starsFlying_ && t >= 0 && t < 1;
        star.SetActive(flies);
        if (t >= 1 && running && i < starsFlying_ && i >= starsLanded_) {
            starsLanded_ = i + 1;
            starSound->Play();
        }
        if (!flies) continue;
        const engine::Vec2 from{bottle->puntuacionInGame->object().localPosition().x,
                                bottle->puntuacionInGame->object().localPosition().y};
        const engine::Vec2 to{starCounter->localPosition().x - 60, starCounter->localPosition().y};
        // An arc over the straight way, easing in and out.
        const float e = EaseInOutCubic(t);
        engine::Vec2 at = Lerp(from, to, e);
        at.y += std::sin(e * kPi) * 160;
        Place(star, at, 1.3f - 0.5f * e);
    }
    if (!running) return;
    starCount->text = std::to_string(starsBefore_ + starsLanded_);
    // The counter pops as each star lands.
    const float sinceLanding = elapsed - stagger * (starsLanded_ - 1) - flight;
    const float pop = starsLanded_ > 0 && sinceLanding < 0.2f ? 1 - sinceLanding / 0.2f : 0;
    starCounter->SetScale({1 + 0.2f * pop, 1 + 0.2f * pop, 1});
}

// Sounds on the change from hidden to shown, so a pop-up that stays open is heard once.
void LandingFeedback::ListenToMissions() {
    const bool shown = missionPopUp->activeSelf();
    if (shown && !popUpShown_) missionSound->Play();
    popUpShown_ = shown;
}

engine::Vec2 LandingFeedback::ToCanvas(engine::Vec3 world) const {
    return WorldToCanvas(scene(), runtime(), world);
}

engine::Vec2 LandingFeedback::AboveBottle() const {
    const engine::Object& body = *bottle->botella;
    const float roll = body.eulerAngles().z * kPi / 180;
    // The bottle's own up direction: at a roll of 0 it is (0, 1), at 180 degrees (0, -1).
    const engine::Vec3 axis{-std::sin(roll), std::cos(roll), 0};
    const engine::Vec3 capTop = body.position() + axis * bottle::kCapHeight;
    const engine::Vec3 base = body.position() - axis * bottle::kBodyHeight;
    // Takes the higher of the two ends, so for a bottle standing on its cap the base counts. The x
    // stays the body's, keeping the text centred on it.
    const engine::Vec3 top{body.position().x, std::max(capTop.y, base.y) + kClearOfBottle, 0};
    engine::Vec2 at = ToCanvas(top);
    at.y += points->object().Get<engine::UiRect>()->size.y * 0.3f;  // the text's foot there
    return at;
}

}  // namespace scenes::feedback
