// Keeps the flying bottle in view from where the bottle controller puts the camera: the main
// camera turns up after a climbing bottle and its field of view widens a little, so that the
// bottle stays whole and large enough to watch; both ease back to the resting view as it comes
// down. The view is kept as its top and bottom edges (angles above the level of the eye): the
// bottom edge stays where the resting view has it, on the table's front, while widening is
// enough, and rises only when the bottle would otherwise shrink below a readable size; so the
// view never looks lower than at rest and no sky shows under the table. While the finger holds
// the bottle the view holds still, as the camera does, so the finger drags over a map of the
// world that does not change under it. In flight the bottle keeps below the row of the Game
// screen's keys and score, and never shrinks past a readable size; the view is led by where a
// bottle high over the table is heading, never by a bounce on it, and once the bottle is back at
// the table every part of the view eases home together, in one move. Lives on its own object,
// made after the bottle so that a grab in a frame sees the view drawn in the frame before.
// The view is put on the screen by ScreenProjection: while the bottle stands (or nearly), exactly
// the resting view, at one scale on every phone; in flight, the framed view fills the viewport
// from edge to edge (the keys' row and the bottle's size are measured on what the screen shows),
// and the one blends into the other as the view turns up, widens or comes home.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

class ControlBotella;

namespace engine {
class Camera;
class Object;
class RigidBody;
}  // namespace engine

namespace scenes {

class FlightFraming : public engine::Behaviour {
public:
    engine::Camera* camera = nullptr;      // set in the scene
    engine::Object* bottle = nullptr;      // the bottle object (its axis and roll)
    ControlBotella* controller = nullptr;  // tells whether the finger holds the bottle
    engine::RigidBody* water = nullptr;    // its velocity tells where the bottle is heading
    // The Game screen, set once the UI is built: the bottle in flight keeps below its elements.
    const engine::Object* gameScreen = nullptr;
    float restingFovDegrees = 62;  // the narrowest level view the flight asks for
    float widestFovDegrees = 90;

    // The view's edges, degrees above the level of the eye, and what any view on the way there
    // must keep to: its top edge at least as high (the bottle under the covered band), its bottom
    // no higher (the bottle whole) and its height no more (the bottle large enough).
    struct Edges {
        float top = 0, bottom = 0;
        float topAtLeast = -90, bottomAtMost = 90, highest = 180;
    };

    void Start() override;
    void Update() override;

    // The level view's field of view that shows the whole bottle around `centre` (world
    // units), with a margin, from where the camera is now; never narrower than the resting view.
    float LevelFovToShow(engine::Vec3 centre) const;
    // The edges that show the whole bottle around `centre`, heading for `ahead`, starting from
    // the level view of half-angle `levelHalf`, turned up when that is too wide to watch, with
    // the bottle below the top `keepClear` share of the view.
    Edges EdgesToShow(engine::Vec3 centre, engine::Vec3 ahead, float levelHalf,
                      float keepClear) const;

private:
    float Aspect() const;
    // The viewport's width over its height: the flight's view is shown edge to edge on it.
    float ViewAspect() const;
    // The share of the view, from its top, that the Game screen's elements cover.
    float CoveredShare() const;
    float levelFov_ = 0;        // the level view's field of view
    float up_ = 0, raise_ = 0;  // the top and bottom edges above the level view's, degrees
    bool flown_ = false;        // the bottle has been high over the table since the view was home
    // The edges the state above gives.
    Edges Shown() const;
    // Moves the state so that the view shown keeps to what `target` asks of any view.
    void KeepTo(const Edges& target);
    void Apply();
};

}  // namespace scenes
