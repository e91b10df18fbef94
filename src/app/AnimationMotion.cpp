/*
 * Works out where the intro logo is drawn from its Animator's state time, changing only the
 * rectangle and opacity passed in. StoodInFor hides "Logo" while the intro logo has an Animator,
 * so the two are not drawn together. No state is kept between calls.
 */
#include "app/AnimationMotion.h"

#include <algorithm>

#include "app/UiRenderer.h"
#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace app {
namespace {

float SmoothStep(float t) {
    // The clamp holds the motion at its end once time runs over. At 0.125 s, t is 0.25 and eases
    // to 0.15625.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

SDL_FRect Lerp(const SDL_FRect& a, const SDL_FRect& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t,
            a.h + (b.h - a.h) * t};
}

void IntroLogo(const engine::Object& object, double seconds, int width, int height, SDL_FRect& rect,
               float& opacity) {
    const float t = SmoothStep(static_cast<float>(seconds / AnimationMotion::kIntroLogoSeconds));
    const engine::Object* menuLogo = object.scene().Find("Logo");
    // A missing or hidden menu logo falls through to the rise and fade.
    if (menuLogo && menuLogo != &object && menuLogo->activeInHierarchy()) {
        rect = Lerp(rect, UiRenderer::ScreenRect(*menuLogo, width, height), t);
        return;
    }
    rect.y -= rect.h * 0.6f * t;
    opacity *= 1.0f - t;
}

}  // namespace

bool AnimationMotion::StoodInFor(const engine::Object& object) {
    if (object.name() != "Logo") return false;
    const engine::Object* intro = object.scene().Find("AnimIntroLogo");
    return intro && intro->Get<engine::Animator>();
}

void AnimationMotion::Apply(const engine::Object& object, int width, int height, SDL_FRect& rect,
                            float& opacity) {
    const auto* animator = object.Get<engine::Animator>();
    if (!animator) return;
    if (animator->state() == "AnimIntroLogo")
        IntroLogo(object, animator->StateTime(), width, height, rect, opacity);
}

}  // namespace app
