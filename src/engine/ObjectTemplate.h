// A template: a recipe that builds an object (and its children and components) in a scene.
// Scenes keep their templates as values; creating from one places the new object at a position.
#pragma once

#include <functional>

namespace engine {

class Object;
class Scene;

struct ObjectTemplate {
    // Builds the object in `scene` and returns its root; the caller then positions it.
    std::function<Object&(Scene& scene)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
