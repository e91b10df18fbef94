// A piece attached to an Object: a behaviour, a camera, a body, a UI element, an audio source.
// The object owns its components; a component lives exactly as long as its object.
#pragma once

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

private:
    friend class Object;
    Object* object_ = nullptr;
};

}  // namespace engine
