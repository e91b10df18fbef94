#include "scenes/feedback/GiftShow.h"

#include <cmath>
#include <numbers>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/CanvasScript.h"
#include "scenes/feedback/Easing.h"

namespace scenes::feedback {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The show's beats, in real seconds from the gift's appearance.
constexpr float kTruckIn = 0.7f;
constexpr float kDropAt = 0.55f, kDropFor = 0.5f;
constexpr float kWobbleAt = 1.1f, kWobbleFor = 0.4f;
constexpr float kOpenAt = 1.5f, kOpenFor = 0.3f;
constexpr float kRiseAt = 1.65f, kRiseFor = 0.7f;
constexpr float kNameAt = 2.2f, kNameFor = 0.4f;
constexpr float kTruckOutAt = 3.0f, kTruckOutFor = 0.9f;
constexpr float kOffCanvas = 1000;  // canvas units left or right of the card
constexpr float kPrizeHop = 320;    // canvas units the prize springs up on its way

float Phase(float t, float at, float length) { return Clamp01((t - at) / length); }

void Put(engine::Object& object, engine::Vec3 at, float scaleX = 1, float scaleY = 1,
         float roll = 0) {
    object.SetLocalPosition(at);
    object.SetScale({scaleX, scaleY, 1});
    object.SetEulerAngles({0, 0, roll});
}

}  // namespace

void GiftShow::Start() {
    for (auto [home, object] :
         {std::pair{&truck_, menus->camionRegalo}, std::pair{&box_, menus->cajaRegalo},
          std::pair{&bottle_, &menus->objetoRegalo->object()},
          std::pair{&trail_, &menus->trailRegalo->object()},
          std::pair{&arrow_, menus->flechitaTrailRegalo},
          std::pair{&name_, &menus->textoRegalo->object()}})
        *home = {object, object->localPosition()};
    ownedBefore_ = OwnedCount();
}

void GiftShow::Update() {
    const bool shown = menus->fondoRegalo->activeSelf();
    if (shown && !showing_) {
        clock_ = 0;
        // The controller unlocked the prize as it showed it: nothing new means it was owned.
        alreadyYours->object().SetActive(OwnedCount() == ownedBefore_);
    }
    if (!shown && showing_) Rest();
    showing_ = shown;
    if (!shown) {
        ownedBefore_ = OwnedCount();
        alreadyYours->object().SetActive(false);
        return;
    }
    const float before = clock_;
    if (runtime().time().timeScale() > 0) clock_ += runtime().time().unscaledDeltaTime();
    if (before < kOpenAt && clock_ >= kOpenAt) revealSound->Play();
    Play(clock_);
}

void GiftShow::Play(float t) {
    // The truck drives in from the left and, its load dropped, away to the right.
    const float in = EaseOutCubic(Phase(t, 0, kTruckIn));
    const float out = EaseInOutCubic(Phase(t, kTruckOutAt, kTruckOutFor));
    const float bounce = std::abs(std::sin(t * 14)) * 6 * (1 - Phase(t, 0, kTruckIn));
    const engine::Vec3 truckAt =
        truck_.position + engine::Vec3{-kOffCanvas * (1 - in) + kOffCanvas * 2 * out, bounce, 0};
    Put(*truck_.object, truckAt);
    // The box rides on the truck's bed, falls off onto its spot, wobbles, then bursts open.
    const float drop = Phase(t, kDropAt, kDropFor);
    const engine::Vec3 bed = truckAt + engine::Vec3{60, 150, 0};
    const engine::Vec3 boxAt{
        bed.x + (box_.position.x - bed.x) * EaseOutCubic(drop),
        bed.y + (box_.position.y - bed.y) * drop * drop + 60 * std::sin(drop * kPi),
        box_.position.z};
    const float wobble = Phase(t, kWobbleAt, kWobbleFor);
    const float open = Phase(t, kOpenAt, kOpenFor);
    const float roll = std::sin(wobble * 6 * kPi) * 10 * (1 - wobble);
    Put(*box_.object, t < kDropAt ? bed : boxAt, 1 + 0.5f * open, 1 + 0.2f * open, roll);
    // Open, it is gone: faded out (the controller still shows and hides it).
    if (auto* picture = box_.object->Get<engine::UiImage>()) picture->tint.a = 1 - open;
    // Sparks fly out of the open box.
    for (int i = 0; i < kSparks; ++i) {
        const float spark = Phase(t, kOpenAt, 0.6f);
        engine::Object& s = sparks[static_cast<size_t>(i)]->object();
        s.SetActive(spark > 0 && spark < 1);
        const float angle = 2 * kPi * static_cast<float>(i) / kSparks;
        const float r = 60 + 260 * EaseOutCubic(spark);
        Put(s, box_.position + engine::Vec3{std::cos(angle) * r, std::sin(angle) * r, 0},
            1.2f - 0.7f * spark, 1.2f - 0.7f * spark);
        sparks[static_cast<size_t>(i)]->tint.a = 1 - spark;
    }
    // The prize springs up out of the box, glides down to its place on the card and bobs there;
    // its name follows.
    const float rise = Phase(t, kRiseAt, kRiseFor);
    const float glide = EaseInOutCubic(rise);
    const float hop = kPrizeHop * std::sin(kPi * glide);
    const float bob = t > kRiseAt + kRiseFor ? std::sin((t - kRiseAt - kRiseFor) * 2.4f) * 14 : 0;
    const float grow = 0.3f + 0.7f * EaseOutBack(rise);
    for (Home* prize : {&bottle_, &trail_, &arrow_}) {
        const engine::Vec3 from{prize->position.x, box_.position.y, 0};
        Put(*prize->object, from + (prize->position - from) * glide + engine::Vec3{0, hop + bob, 0},
            grow, grow);
    }
    const float alpha = Phase(t, kRiseAt, 0.15f);
    menus->objetoRegalo->tint.a = alpha;
    menus->trailRegalo->tint.a = alpha;
    const float name = EaseOutBack(Phase(t, kNameAt, kNameFor));
    Put(*name_.object, name_.position + engine::Vec3{0, -40 * (1 - name), 0}, name, name);
    const float owned = EaseOutBack(Phase(t, kNameAt + 0.3f, kNameFor));
    alreadyYours->object().SetScale({owned, owned, 1});
}

void GiftShow::Rest() {
    for (Home* home : {&truck_, &box_, &bottle_, &trail_, &arrow_, &name_})
        Put(*home->object, home->position);
    if (auto* picture = box_.object->Get<engine::UiImage>()) picture->tint.a = 1;
    menus->objetoRegalo->tint.a = 1;
    menus->trailRegalo->tint.a = 1;
    for (engine::UiImage* spark : sparks) spark->object().SetActive(false);
}

int32_t GiftShow::OwnedCount() const {
    const CanvasScript& m = *menus;
    return m.color1Desbloqueado + m.color2Desbloqueado + m.color3Desbloqueado +
           m.color4Desbloqueado + m.color5Desbloqueado + m.botella1Desbloqueada +
           m.botella2Desbloqueada + m.botella3Desbloqueada + m.botella4Desbloqueada +
           m.botella5Desbloqueada + m.botella6Desbloqueada + m.botella7Desbloqueada +
           m.botella8Desbloqueada;
}

}  // namespace scenes::feedback
