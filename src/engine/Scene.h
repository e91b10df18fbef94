// A scene: the objects built by one scene function, their physics world and their templates.
// Creations take effect at once; destructions are queued and applied at the end of the frame.
// The scene keeps lists of what a frame asks for (behaviours to start and to update, objects by
// name and by tag, components by type), so the frame's cost follows what has steps to run, not
// how many objects lie about (a long session's landing marks).
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/ObjectTemplate.h"
#include "engine/SceneOrderList.h"
#include "engine/Vec3.h"

namespace engine {

class Object;
class Behaviour;
class Component;
class Camera;
class PhysicsWorld;
class Runtime;

class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }
    PhysicsWorld& physics() const { return *physics_; }

    // A new object; with a parent it becomes that object's last child.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // A new object from a template at a world position; its behaviours wake at once.
    Object& Instantiate(const ObjectTemplate& recipe, Vec3 position, Vec3 eulerDegrees = {});
    // Removes the object and its children at the end of this frame.
    void Destroy(Object& object);
    // The same after `delaySeconds` of game time.
    void Destroy(Object& object, float delaySeconds);

    // The first active object with that name, or nullptr.
    Object* Find(const std::string& name) const;
    // Any object with that name, active or not (scene set-up only).
    Object* FindIncludingInactive(const std::string& name) const;
    std::vector<Object*> FindAllWithTag(const std::string& tag) const;
    // Every live object, in creation order.
    const std::vector<Object*>& objects() const { return order_; }
    // Every component of exactly type T, in scene order, shown or hidden; those of objects
    // destroyed during this frame stay until its end (check `object().destroyed()`).
    template <class T>
    const std::vector<Component*>& ComponentsOfType() const {
        return ComponentsOfType(typeid(T));
    }
    const std::vector<Component*>& ComponentsOfType(const std::type_info& type) const;

    // Moves the world by -`origin`: every body and every object outside the UI canvas, the
    // camera with them, so nothing changes as seen from the camera.
    void Recentre(Vec3 origin);
    // The sum of every such move so far: a world point remembered from before is now that point
    // minus this (minus what it was when the point was remembered).
    Vec3 recentredBy() const { return recentredBy_; }

    // The main camera (the first object with a Camera that was marked main).
    Camera* mainCamera() const { return mainCamera_; }
    void SetMainCamera(Camera* camera) { mainCamera_ = camera; }

    // Runtime only.
    void WakeAll();                    // after the build: Awake and OnEnable of active objects
    void RunStarts();                  // step 3a
    void RunUpdates();                 // step 3b
    void RunTimedDestructions();       // step 4
    void RemoveDestroyed();            // step 5
    void KeepNearOrigin();             // step 5: far from the origin, the world moves back
    void WakeObject(Object& object);   // Awake/OnEnable of an object that became active
    void SleepObject(Object& object);  // an object became hidden: its steps stop

private:
    friend class Object;
    using ObjectList = SceneOrderList<Object>;
    void Attached(Component& component);
    void Retagged(Object& object, const std::string& oldTag);
    void MarkDestroyed(Object& object);
    void ForgetBehaviours(const Object& object);
    void Unindex(const std::vector<Object*>& destroyed);

    Runtime& runtime_;
    std::string name_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<Object>> owned_;
    std::vector<Object*> order_;
    uint64_t lastSerial_ = 0;
    // Behaviours of active objects, awake and not yet started / started.
    SceneOrderList<Behaviour> starting_;
    SceneOrderList<Behaviour> updating_;
    std::unordered_map<std::string, ObjectList> byName_;
    std::unordered_map<std::string, ObjectList> byTag_;
    std::unordered_map<std::type_index, SceneOrderList<Component>> byType_;
    struct TimedDestruction {
        Object* object;
        double due;
    };
    std::vector<TimedDestruction> timedDestructions_;
    bool anyDestroyed_ = false;
    Camera* mainCamera_ = nullptr;
    Vec3 recentredBy_{};
};

}  // namespace engine
