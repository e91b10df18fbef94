// Every reference a scene's controllers need, checked once the scene is built. The scenes are
// wired by object names and public pointer fields; a missing or misspelt one is a bug in the
// scene's code, so it is reported at once by object and field, not when a frame first uses it.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace scenes {

// "Object: Controller.field" for every reference the scene left null, in scene order; empty
// when the scene is fully wired. Fields a controller finds for itself at Start are not listed.
std::vector<std::string> UnwiredReferences(const engine::Scene& scene);
// One error that lists every unwired reference of the scene, then stops the game: a scene that
// is not wired cannot be played.
void RequireWired(const engine::Scene& scene);

}  // namespace scenes
