// What the scores screen says about its list: "Loading..." while the world ranking is on its way,
// "Offline" when it could not be fetched, "No scores yet" when it came back empty, nothing once
// entries are shown; and the player's own entry highlighted when it is on the list. It reads the
// leaderboard client's table and state and never writes the lines. Sits on the list, so it runs
// only while the scores screen is shown; the scene owns it and the elements it shows.
#pragma once

#include <array>
#include <cstddef>

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace engine {
class Object;
class UiText;
}  // namespace engine

namespace scenes::feedback {

class ScoresStatus : public engine::Behaviour {
public:
    static constexpr int kLines = 10;
    static constexpr float kLineHeight = 100;  // canvas units between two lines

    std::array<engine::UiText*, kLines> lines{};  // the list's lines, top first
    engine::Color lineColour;                     // theirs, as designed
    engine::UiText* status = nullptr;
    engine::Object* highlight = nullptr;  // a band laid over the player's own line

    void Update() override;

private:
    // How many lines show an entry of the table (the list stops at the first score below 1).
    size_t ShownEntries() const;
    void Highlight(size_t shown);
};

}  // namespace scenes::feedback
