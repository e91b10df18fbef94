// A named thing in a scene: a tag, an active flag, a transform, children and components.
// Objects are owned by their scene and are only ever removed at the end of a frame, so a
// reference held during a frame never dangles. The transform is planar-friendly: the world
// position composes the parent's position and its rotation about z; Euler angles (degrees) add up.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

class RigidBody;

class Object {
public:
    Object(Scene& scene, std::string name, Object* parent);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    Scene& scene() const { return *scene_; }
    // Place in the scene's creation order (later objects have larger values).
    uint64_t sceneOrder() const { return serial_; }

    // Own flag, and whether the object and all its parents are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Shows or hides the object; showing runs the enable step of its behaviours.
    void SetActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    Object* FindChild(const std::string& name) const;

    // Transform. World values compose the parent's; setting them moves a body with the object.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    Vec3 scale() const { return scale_; }
    void SetScale(Vec3 s) { scale_ = s; }

    // Components.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* Get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    RigidBody* body() const { return body_; }
    bool destroyed() const { return destroyed_; }

    // Physics writes the simulated pose back without re-teleporting the body.
    void SetPoseFromPhysics(Vec3 position, Vec3 eulerDegrees);

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void ActivationChanged(bool nowActive);

    Scene* scene_;
    uint64_t serial_ = 0;  // set by the scene as it creates the object
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroyed_ = false;
    Object* parent_;
    std::vector<Object*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 scale_{1, 1, 1};
    std::vector<std::unique_ptr<Component>> components_;
    RigidBody* body_ = nullptr;
};

}  // namespace engine
