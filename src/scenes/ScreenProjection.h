// How the game's view meets the screen. The view is drawn over the canvas's band of the screen
// (the canvas is fitted and centred, as the UI is), and a screen taller than the canvas shows
// more above and below at the same scale: a swipe measured in canvas units (a share of the
// width on a portrait phone) moves the finger the same distance in the world on every phone,
// and the bottle stands at the same place among the keys.
#pragma once

namespace engine {
class Camera;
}

namespace scenes {

// A view as the tangents of its top and bottom edges about an axis turned up by `pitch`
// degrees (tangent units at unit depth; the top above the bottom).
struct ViewBand {
    float pitch = 0;
    float upper = 0, lower = 0;
};

// The view of the bottle standing on the floor, level: the canvas's top edge looks at the
// bottle's plane at a height of 26.4 (under the anchor's height limit, so a swipe to the top
// drags the bottle all the way) and the cap is drawn 1594 canvas units below it (where the
// menu keys leave room for the bottle).
ViewBand RestingView();
// Sets the camera's pitch, field of view and lens shift so that the canvas's band of the screen
// shows `view`; the viewport shows whatever part of that picture it covers, extended above and
// below the band at the band's scale.
void FitViewToScreen(engine::Camera& camera, const ViewBand& view, float screenWidth,
                     float screenHeight);
// Width over height of the canvas's band: the canvas's shape, or the screen's when it is wider.
float ViewBandAspect(float screenWidth, float screenHeight);

}  // namespace scenes
