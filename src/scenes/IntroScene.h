// The intro scene: the logo, the loading bar and the privacy-policy panels in five languages.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

inline constexpr const char* kIntroSceneName = "Intro";

void BuildIntroScene(engine::Scene& scene);

}  // namespace scenes
