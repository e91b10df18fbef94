#include "scenes/ui/RewardStar.h"

#include <algorithm>
#include <string>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/progress/SavedProgress.h"
#include "game/words/Words.h"

namespace scenes::ui {
namespace {

constexpr float kRise = 160;  // canvas units the words rise
constexpr float kArc = 260;   // canvas units the star's path bows up

float EaseInOut(float t) { return t * t * (3 - 2 * t); }

}  // namespace

int32_t RewardStar::Balance() const {
    return progress::SavedProgress(runtime().store()).Get(progress::kEstrellas);
}

void RewardStar::OnEnable() {
    // What the balance was when the screen came up: only stars earned here fly.
    shown_ = target_ = Balance();
    count->text = std::to_string(shown_);
    flying_ = false;
    star->object().SetActive(false);
    words->object().SetActive(false);
}

void RewardStar::Update() {
    const int32_t balance = Balance();
    if (balance != target_) {
        const int32_t earned = balance - target_;
        target_ = balance;
        if (earned <= 0) {  // spent elsewhere: no show
            Land();
            return;
        }
        const words::Language l = words::LanguageFor(runtime().device().language);
        words->text = earned == 1
                          ? words::Say(l, "+1 star")
                          : words::Fill(words::Say(l, "+{0} stars"), std::to_string(earned));
        start_ = from->position();
        end_ = to->position();
        clock_ = 0;
        flying_ = true;
        star->object().SetActive(true);
        words->object().SetActive(true);
    }
    if (!flying_) return;
    // Real time: the video has just stopped game time, and the star is the player's at once.
    clock_ += runtime().time().unscaledDeltaTime();
    if (clock_ >= kFlightSeconds) {
        Land();
        return;
    }
    Fly(clock_ / kFlightSeconds);
}

void RewardStar::Fly(float t) {
    const float e = EaseInOut(t);
    const engine::Vec3 at =
        start_ + (end_ - start_) * e + engine::Vec3{0, kArc * 4 * e * (1 - e), 0};
    star->object().SetPosition(at);
    const float grow = 1 + 0.4f * std::sin(3.14159f * t);
    star->object().SetScale({grow, grow, 1});
    words->object().SetPosition(start_ + engine::Vec3{0, 90 + kRise * t, 0});
    words->color.a = std::clamp(2.5f * (1 - t), 0.0f, 1.0f);
}

void RewardStar::Land() {
    flying_ = false;
    shown_ = target_;
    count->text = std::to_string(shown_);
    star->object().SetActive(false);
    words->object().SetActive(false);
}

}  // namespace scenes::ui
