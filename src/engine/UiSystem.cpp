/*
 * Dispatch converts the pointer to canvas units, finds what lies under it with HitTest and
 * remembers a pressed button until the release, which may come frames later. A press also sets the
 * focus of the text fields; typing, backspace and submit act on the field Focused finds and do
 * nothing without one.
 */
#include "engine/UiSystem.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Pointer.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiRect.h"
#include "engine/UiTextField.h"

namespace engine {
namespace {

// The smaller ratio lets the whole canvas fit: a 1080 x 2400 screen gives scale 1 and bars of 240
// pixels above and below.
float FitScale(float w, float h) { return std::min(w / kCanvasWidth, h / kCanvasHeight); }

}  // namespace

Vec2 UiSystem::ScreenToCanvas(Vec2 pixel, float w, float h) {
    float s = FitScale(w, h);
    float offX = (w - kCanvasWidth * s) / 2, offY = (h - kCanvasHeight * s) / 2;
    return {(pixel.x - offX) / s, kCanvasHeight - (pixel.y - offY) / s};
}

Vec2 UiSystem::CanvasToScreen(Vec2 canvas, float w, float h) {
    float s = FitScale(w, h);
    float offX = (w - kCanvasWidth * s) / 2, offY = (h - kCanvasHeight * s) / 2;
    return {offX + canvas.x * s, offY + (kCanvasHeight - canvas.y) * s};
}

Object* UiSystem::HitTest(Scene& scene, Vec2 canvasPoint) {
    // Later objects are drawn over earlier ones: search from the newest.
    const auto& rects = scene.ComponentsOfType<UiRect>();
    for (auto it = rects.rbegin(); it != rects.rend(); ++it) {
        Object* o = &(*it)->object();
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        auto* rect = static_cast<UiRect*>(*it);
        if (!rect->Contains(canvasPoint)) continue;
        auto* button = o->Get<UiButton>();
        // A rectangle without a text field or interactable button does not end the search, so a
        // control beneath it can still be hit.
        if ((button && button->interactable) || o->Get<UiTextField>()) return o;
    }
    return nullptr;
}

void UiSystem::Dispatch(Scene& scene, const Pointer& pointer, float w, float h) {
    // Forgets a button pressed in another scene before the pointer is used.
    if (pressedIn_ != &scene) pressedButton_ = nullptr;
    Vec2 canvas = ScreenToCanvas(pointer.position(), w, h);
    pressTaken_ = false;
    if (pointer.pressedThisFrame()) {
        Object* hit = HitTest(scene, canvas);
        pressTaken_ = hit != nullptr;
        // A press elsewhere, even on nothing, clears the focus, since no field's object equals
        // `hit`.
        for (Component* c : scene.ComponentsOfType<UiTextField>())
            static_cast<UiTextField*>(c)->focused = (&c->object() == hit);
        pressedButton_ = (hit && hit->Get<UiButton>()) ? hit : nullptr;
        pressedIn_ = &scene;
        if (pressedButton_) pressedButton_->Get<UiButton>()->pressed = true;
    }
    if (pointer.releasedThisFrame() && pressedButton_) {
        Object* pressed = pressedButton_;
        pressedButton_ = nullptr;
        auto* button = pressed->Get<UiButton>();
        button->pressed = false;
        // Hit testing again means a button hidden, disabled or covered since the press does not
        // click.
        bool over = !pressed->destroyed() && HitTest(scene, canvas) == pressed;
        if (over && button->onClick) button->onClick();
    }
}

UiTextField* UiSystem::Focused(Scene& scene) const {
    for (Component* c : scene.ComponentsOfType<UiTextField>()) {
        auto* f = static_cast<UiTextField*>(c);
        if (f->focused && !c->object().destroyed() && c->object().activeInHierarchy()) return f;
    }
    return nullptr;
}

void UiSystem::TypeText(Scene& scene, const std::string& utf8) {
    if (auto* f = Focused(scene)) f->Type(utf8);
}

void UiSystem::Backspace(Scene& scene) {
    if (auto* f = Focused(scene)) f->Backspace();
}

void UiSystem::Submit(Scene& scene) {
    if (auto* f = Focused(scene)) {
        // Focus is dropped before the callback, so a callback that focuses a field keeps that
        // focus.
        f->focused = false;
        if (f->onSubmit) f->onSubmit();
    }
}

}  // namespace engine
