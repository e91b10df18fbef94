// What the collection screen says about what the player may do: a padlock on every trail key
// whose colour is still locked (its preview hidden), and the gift key drawn dimmed while the
// stars are fewer than its price (a tap on it still does what the rules say: nothing). It only
// mirrors the menu controller's state, and changes a picture only when that state changed. Sits
// on the collection screen's root, so it runs only while that screen is shown; the scene owns it
// and the elements it shows.
#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace engine {
class Object;
class UiImage;
class UiText;
}  // namespace engine

namespace scenes::ui {

class CollectionLocks : public engine::Behaviour {
public:
    static constexpr int kTrails = 6;  // 0 (none) is never locked

    std::array<engine::Object*, kTrails> trailPreviews{};
    std::array<engine::Object*, kTrails> trailPadlocks{};
    engine::UiImage* giftKey = nullptr;
    engine::UiText* giftWords = nullptr;
    engine::UiImage* giftBox = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace scenes::ui
