// The star a player earns on the missions screen (a rewarded video watched to its end) made
// visible: "+1 star" rises from the video's key while a star flies from it to the screen's star
// counter, which counts it in when it lands. It watches the star balance while the missions
// screen is shown (it sits on that screen's root) and moves only while a star is on its way: a
// resting screen is still. The scene owns it and its elements.
#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace engine {
class Object;
class UiImage;
class UiText;
}  // namespace engine

namespace scenes::ui {

class RewardStar : public engine::Behaviour {
public:
    static constexpr float kFlightSeconds = 0.9f;  // real time

    engine::Object* from = nullptr;   // the video's key
    engine::Object* to = nullptr;     // the counter's star
    engine::UiImage* star = nullptr;  // the one that flies
    engine::UiText* words = nullptr;  // "+1 star"
    engine::UiText* count = nullptr;  // the counter's number

    void OnEnable() override;
    void Update() override;

private:
    int32_t Balance() const;
    void Fly(float t);
    void Land();

    int32_t shown_ = 0;  // the balance the counter shows
    int32_t target_ = 0;
    bool flying_ = false;
    float clock_ = 0;
    engine::Vec3 start_{}, end_{};
};

}  // namespace scenes::ui
