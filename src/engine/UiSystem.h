// Routes the primary pointer to the UI: a press and a release over the same shown, interactable
// button click it; a tap on a text field focuses it. Typed text goes to the focused field.
// Screen pixels map to the canvas by the letterboxed fit of 1080 x 1920 into the screen.
#pragma once

#include <string>

#include "engine/Vec3.h"

namespace engine {

class Scene;
class Object;
class Pointer;
class UiTextField;

class UiSystem {
public:
    // Step 1 of the frame, after the pointer's edges are known.
    void Dispatch(Scene& scene, const Pointer& pointer, float screenWidth, float screenHeight);
    void TypeText(Scene& scene, const std::string& utf8);
    void Backspace(Scene& scene);
    void Submit(Scene& scene);
    UiTextField* Focused(Scene& scene) const;
    // This frame's press landed on a shown button or text field (a screen cover's included):
    // the UI took it, so the world under it must not see it.
    bool pressTaken() const { return pressTaken_; }

    // Canvas point (origin bottom-left) for a screen pixel (origin top-left), and back.
    static Vec2 ScreenToCanvas(Vec2 pixel, float screenWidth, float screenHeight);
    static Vec2 CanvasToScreen(Vec2 canvas, float screenWidth, float screenHeight);
    // The topmost shown UI object under a canvas point that has a button or text field.
    static Object* HitTest(Scene& scene, Vec2 canvasPoint);

private:
    Object* pressedButton_ = nullptr;
    const Scene* pressedIn_ = nullptr;
    bool pressTaken_ = false;
};

}  // namespace engine
