// The gift as a little show over its 20 s on screen: the truck drives in, the box drops off it,
// wobbles and bursts open, the prize rises out of it and its name appears; then the prize bobs
// while the truck drives away. A prize the player already owned says "Already yours". It moves
// the menu controller's gift elements only while the gift is shown (the controller shows and
// hides them, and unlocks the prize, as before) and puts them back where they belong after.
// The scene owns it and the elements; it sits on its own object.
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

class CanvasScript;

namespace scenes::feedback {

class GiftShow : public engine::Behaviour {
public:
    static constexpr int kSparks = 8;

    CanvasScript* menus = nullptr;
    engine::UiText* alreadyYours = nullptr;
    engine::AudioSource* revealSound = nullptr;  // as the box bursts open
    std::array<engine::UiImage*, kSparks> sparks{};

    void Start() override;
    void Update() override;

private:
    // An element's place as laid out, kept to move it from and to put it back.
    struct Home {
        engine::Object* object = nullptr;
        engine::Vec3 position{};
    };

    void Play(float t);
    void Rest();
    int32_t OwnedCount() const;

    Home truck_, box_, bottle_, trail_, arrow_, name_;
    bool showing_ = false;
    float clock_ = 0;  // real seconds since the gift appeared
    int32_t ownedBefore_ = 0;
};

}  // namespace scenes::feedback
