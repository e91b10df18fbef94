#include "engine/Scene.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/PhysicsWorld.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

template <class F>
void ForEachBehaviour(Object& object, F&& f) {
    // Index loop: a step may add components to its own object.
    for (size_t i = 0; i < object.components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(object.components()[i].get())) f(*b);
}

}  // namespace

Scene::Scene(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)), physics_(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
    for (Object* o : order_)
        for (const auto& c : o->components()) runtime_.scheduler().DropOwner(c.get());
    // Children before parents, newest first, so nothing refers to a freed object.
    order_.clear();
    while (!owned_.empty()) owned_.pop_back();
}

Object& Scene::CreateObject(std::string name, Object* parent) {
    owned_.push_back(std::make_unique<Object>(*this, std::move(name), parent));
    Object& object = *owned_.back();
    order_.push_back(&object);
    return object;
}

Object& Scene::Instantiate(const ObjectTemplate& recipe, Vec3 position, Vec3 eulerDegrees) {
    Object& root = recipe.build(*this);
    root.SetPosition(position);
    root.SetEulerAngles(eulerDegrees);
    if (root.activeInHierarchy()) WakeObject(root);
    return root;
}

void Scene::Destroy(Object& object) {
    if (object.destroyed_) return;
    MarkDestroyed(object);
}

void Scene::Destroy(Object& object, float delaySeconds) {
    timedDestructions_.push_back({&object, runtime_.time().gameTime() + delaySeconds});
}

void Scene::MarkDestroyed(Object& object) {
    object.destroyed_ = true;
    anyDestroyed_ = true;
    for (const auto& c : object.components()) runtime_.scheduler().DropOwner(c.get());
    for (Object* child : object.children_)
        if (!child->destroyed_) MarkDestroyed(*child);
}

Object* Scene::Find(const std::string& name) const {
    for (Object* o : order_)
        if (!o->destroyed_ && o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
}

Object* Scene::FindIncludingInactive(const std::string& name) const {
    for (Object* o : order_)
        if (!o->destroyed_ && o->name() == name) return o;
    return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<Object*> found;
    for (Object* o : order_)
        if (!o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) found.push_back(o);
    return found;
}

void Scene::WakeObject(Object& object) {
    ForEachBehaviour(object, [](Behaviour& b) {
        if (!b.awoken_) {
            b.awoken_ = true;
            b.Awake();
        }
        b.OnEnable();
    });
    for (size_t i = 0; i < object.children().size(); ++i) {
        Object* child = object.children()[i];
        if (child->activeSelf() && !child->destroyed_) WakeObject(*child);
    }
}

void Scene::WakeAll() {
    for (size_t i = 0; i < order_.size(); ++i) {
        Object* o = order_[i];
        if (!o->parent() && o->activeSelf() && !o->destroyed_) WakeObject(*o);
    }
}

void Scene::RunStarts() {
    for (size_t i = 0; i < order_.size(); ++i) {
        Object* o = order_[i];
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        ForEachBehaviour(*o, [o](Behaviour& b) {
            if (b.awoken_ && !b.started_ && !o->destroyed_) {
                b.started_ = true;
                b.Start();
            }
        });
    }
}

void Scene::RunUpdates() {
    const size_t count = order_.size();  // objects created during updates start next frame
    for (size_t i = 0; i < count; ++i) {
        Object* o = order_[i];
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        ForEachBehaviour(*o, [o](Behaviour& b) {
            if (b.started_ && !o->destroyed_) b.Update();
        });
    }
}

void Scene::RunTimedDestructions() {
    const double now = runtime_.time().gameTime();
    std::vector<Object*> due;
    std::erase_if(timedDestructions_, [&](const TimedDestruction& t) {
        if (t.due > now + 1e-9) return false;
        due.push_back(t.object);
        return true;
    });
    for (Object* o : due)
        if (!o->destroyed_) MarkDestroyed(*o);
}

void Scene::RemoveDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    std::erase_if(timedDestructions_, [](const TimedDestruction& t) { return t.object->destroyed_; });
    std::erase_if(order_, [](Object* o) { return o->destroyed_; });
    for (Object* o : order_)
        std::erase_if(o->children_, [](Object* c) { return c->destroyed_; });
    if (mainCamera_ && mainCamera_->object().destroyed_) mainCamera_ = nullptr;
    // Newest first: children are always created after their parents.
    for (size_t i = owned_.size(); i-- > 0;)
        if (owned_[i]->destroyed_) owned_.erase(owned_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace engine
