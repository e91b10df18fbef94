// The game scene "Juego", built in code: the bottle assembly, the floor, the cameras, the sound
// player, the controllers and the hub, the templates of the landing marks and the pop-up, and
// (through GameUi) the menu canvas.
#pragma once

#include <string>

#include "game/words/Words.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace scenes {

inline constexpr const char* kGameSceneName = "Juego";

void BuildGameScene(engine::Scene& scene);
// The picture of the "Not looped!" pop-up in that language (the front end draws its words).
std::string NotLoopedPicture(words::Language language);
// Registers every scene of the game and its start-up hooks with the runtime.
void RegisterGame(engine::Runtime& runtime);

}  // namespace scenes
