// What the scores screen says about its list, in its own place over the empty list (the ranks
// hidden): "Loading..." while the world ranking is on its way, "Offline - tap to retry" when it
// could not be fetched (a tap asks the leaderboard client again, under its own fetch rules), "No
// scores yet" when it came back empty, nothing once entries are shown; the player's own entry
// highlighted when it is on the list, and their own best under the table when it is not. It reads
// the leaderboard client's table and state and never writes the lines. Sits on the list, so it runs
// only while the scores screen is shown; the scene owns it and the elements it shows.
#pragma once

#include <array>
#include <cstddef>

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace engine {
class Object;
class UiImage;
class UiText;
}  // namespace engine

namespace scenes::feedback {

class ScoresStatus : public engine::Behaviour {
public:
    static constexpr int kLines = 10;
    static constexpr float kLineHeight = 100;  // canvas units between two lines

    std::array<engine::UiText*, kLines> lines{};  // the list's lines, top first
    engine::Color lineColour;                     // theirs, as designed
    std::array<engine::Object*, kLines> ranks{};  // "1." ... "10." before the lines
    engine::UiText* status = nullptr;             // on a key of its own, shown with it
    engine::UiImage* statusKey = nullptr;         // the key's face: drawn only while a tap retries
    engine::UiText* ownBest = nullptr;            // under the table
    engine::Object* highlight = nullptr;          // a band laid over the player's own line

    void Update() override;
    // The status's tap: fetches again while the screen says it is offline; otherwise nothing.
    void Retry();

private:
    // How many lines show an entry of the table (the list stops at the first score below 1).
    size_t ShownEntries() const;
    // Highlights the player's own line; false when they have no line among those shown.
    bool Highlight(size_t shown);
    bool Offline() const;
};

}  // namespace scenes::feedback
