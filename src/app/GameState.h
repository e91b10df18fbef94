// What a player would see at one moment, read from a runtime for the automation script's
// `state` line and `expect` checks: the scene, the menu screen, the points, the bottle's place
// and roll, whether it is held, and the text of every shown label.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/CanvasMenu.h"

namespace engine {
class Runtime;
}

namespace app {

class GameState {
public:
    struct Bottle {
        float x = 0, y = 0;  // world units
        float roll = 0;      // degrees, as the bottle controller reads it
    };

    std::optional<std::string> scene;   // the active scene's name
    std::optional<std::string> screen;  // "Main", "Mission", "Scores", "Options", "Game"
    std::optional<int> points;          // the run's points (no bottle controller: none)
    std::optional<Bottle> bottle;
    std::optional<bool> held;
    // Shown text labels in scene order, by element name; a name shown twice gets "#2", "#3", ...
    std::vector<std::pair<std::string, std::string>> texts;

    static GameState Capture(engine::Runtime& runtime);

    // One JSON object on one line, keys in the order scene, screen, points, bottle, held, texts;
    // what is missing is null.
    std::string ToJson() const;
    // The value of `key` as the JSON line shows it, without quotes ("Options", "true", "null");
    // keys: scene, screen, points, held, texts.NAME. Nothing for an unknown key or label.
    std::optional<std::string> Value(const std::string& key) const;

    static const char* ScreenName(CanvasMenu menu);
};

}  // namespace app
