// What the player sees of the mission controller's completion pop-up, and when: one queue for
// what covers the play. The mission controller shows and hides its pop-up by its own rules (the
// 5 s of game time, the titles); this shows a copy of it, replayed with the same timing, but only
// once nothing else needs the screen: not while the bottle is held or in flight, not while a
// landing's own feedback plays. The copy sits between the score and the bottle's resting place,
// covering neither. It also takes the greeting logo away the moment the Game screen is up, so the
// logo never lies over the score of a game that has begun. The scene owns it and the elements it
// shows; it sits on its own object, built after the landing feedback, whose effects it waits for.
#pragma once

#include <deque>
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Object;
class UiText;
}  // namespace engine

class ControlBotella;

namespace scenes::feedback {

class LandingFeedback;

class PopUpQueue : public engine::Behaviour {
public:
    // Set in the scene.
    ControlBotella* bottle = nullptr;
    const LandingFeedback* landing = nullptr;
    const engine::UiText* ruleTitle = nullptr;  // the mission controller's pop-up: its title
    const engine::UiText* ruleBody = nullptr;   // and its body
    engine::Object* menuGame = nullptr;         // the Game screen
    engine::Object* view = nullptr;             // the copy the player sees: title bar
    engine::UiText* viewTitle = nullptr;
    engine::UiText* viewBody = nullptr;

    void Start() override;
    void Update() override;

    // Nothing but the play needs the screen now: a waiting pop-up may show.
    bool ScreenFree() const;

private:
    // The pop-up as the mission controller has it.
    struct Look {
        bool shown = false;
        std::string title, body;
        bool operator==(const Look&) const = default;
    };
    struct Change {
        double at = 0;  // game seconds
        Look look;
    };

    Look RuleLook() const;
    void Replay(double now);
    void ClearGreetingLogo();

    Look last_;
    std::deque<Change> waiting_;  // the rule's changes not yet replayed, oldest first
    bool replaying_ = false;
    double delay_ = 0;  // game seconds the copy runs behind the rule
    bool logoGone_ = false;
};

}  // namespace scenes::feedback
