// A piece attached to an Object: a behaviour, a camera, a body, a UI element, an audio source.
// The object owns its components; a component lives exactly as long as its object.
#pragma once

#include <cstdint>

namespace engine {

class Object;
class Scene;
class Runtime;

class Component {
public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Scene& scene() const;
    Runtime& runtime() const;

    // Place in the scene's order: the object's creation order, then the order on the object.
    uint64_t sceneOrder() const { return order_; }

private:
    friend class Object;
    Object* object_ = nullptr;
    uint64_t order_ = 0;
};

}  // namespace engine
