#include "scenes/ui/CollectionLocks.h"

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/Collection.h"
#include "game/progress/SavedProgress.h"

namespace scenes::ui {
namespace {

// Below the price the key keeps its colour, washed out, so it still reads as the gift's key.
constexpr float kDimmedAlpha = 0.45f;

}  // namespace

void CollectionLocks::Start() { Update(); }

void CollectionLocks::Update() {
    for (int i = 1; i < kTrails; ++i) {
        engine::Object* padlock = trailPadlocks[static_cast<size_t>(i)];
        const bool locked = !trailPreviews[static_cast<size_t>(i)]->activeSelf();
        if (padlock->activeSelf() != locked) padlock->SetActive(locked);
    }
    const bool affordable = progress::SavedProgress(runtime().store()).Get(progress::kEstrellas) >=
                            collection::kGiftPrice;
    const float alpha = affordable ? 1.0f : kDimmedAlpha;
    giftKey->tint.a = alpha;
    giftWords->color.a = affordable ? 1.0f : kDimmedAlpha + 0.25f;
    giftBox->tint.a = alpha;
}

}  // namespace scenes::ui
