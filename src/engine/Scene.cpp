#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/PhysicsWorld.h"
#include "engine/Runtime.h"
#include "engine/UiRect.h"

namespace engine {
namespace {

// Single-precision positions are finer than a thousandth of a unit within this distance of the
// origin; past it along any axis the camera's world is moved back, in whole steps (which keeps
// nearby positions exact: they are multiples of a step's precision).
constexpr float kFarFromOrigin = 2048;
constexpr float kRecentreStep = 1024;

Behaviour* AsBehaviour(Component& component) { return dynamic_cast<Behaviour*>(&component); }

// The list of one name or tag, or an empty one.
const SceneOrderList<Object>& ListOf(
    const std::unordered_map<std::string, SceneOrderList<Object>>& lists, const std::string& key) {
    static const SceneOrderList<Object> kNone;
    auto it = lists.find(key);
    return it == lists.end() ? kNone : it->second;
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
    object.serial_ = ++lastSerial_;
    order_.push_back(&object);
    byName_[object.name()].Insert(object);
    return object;
}

void Scene::Attached(Component& component) {
    byType_[std::type_index(typeid(component))].Insert(component);
}

void Scene::Retagged(Object& object, const std::string& oldTag) {
    if (auto it = byTag_.find(oldTag); it != byTag_.end()) it->second.Erase(object);
    if (!object.tag().empty()) byTag_[object.tag()].Insert(object);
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
    ForgetBehaviours(object);
    for (const auto& c : object.components()) runtime_.scheduler().DropOwner(c.get());
    for (Object* child : object.children_)
        if (!child->destroyed_) MarkDestroyed(*child);
}

void Scene::ForgetBehaviours(const Object& object) {
    for (const auto& c : object.components()) {
        if (Behaviour* b = AsBehaviour(*c)) {
            starting_.Erase(*b);
            updating_.Erase(*b);
        }
    }
}

Object* Scene::Find(const std::string& name) const {
    for (Object* o : ListOf(byName_, name).members())
        if (!o->destroyed_ && o->activeInHierarchy()) return o;
    return nullptr;
}

Object* Scene::FindIncludingInactive(const std::string& name) const {
    for (Object* o : ListOf(byName_, name).members())
        if (!o->destroyed_) return o;
    return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<Object*> found;
    for (Object* o : ListOf(byTag_, tag).members())
        if (!o->destroyed_ && o->activeInHierarchy()) found.push_back(o);
    return found;
}

const std::vector<Component*>& Scene::ComponentsOfType(const std::type_info& type) const {
    static const std::vector<Component*> kNone;
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? kNone : it->second.members();
}

void Scene::WakeObject(Object& object) {
    // Index loop: a step may add components to its own object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Behaviour* b = AsBehaviour(*object.components()[i]);
        if (!b) continue;
        // Listed before its steps run, so that a step hiding or destroying the object unlists it.
        if (!object.destroyed_ && object.activeInHierarchy())
            (b->started_ ? updating_ : starting_).Insert(*b);
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
        b->OnEnable();
    }
    for (size_t i = 0; i < object.children().size(); ++i) {
        Object* child = object.children()[i];
        if (child->activeSelf() && !child->destroyed_) WakeObject(*child);
    }
}

void Scene::SleepObject(Object& object) {
    ForgetBehaviours(object);
    for (Object* child : object.children_) SleepObject(*child);
}

void Scene::WakeAll() {
    for (size_t i = 0; i < order_.size(); ++i) {
        Object* o = order_[i];
        if (!o->parent() && o->activeSelf() && !o->destroyed_) WakeObject(*o);
    }
}

void Scene::RunStarts() {
    starting_.ForEach([this](Behaviour& b) {
        starting_.Erase(b);
        b.started_ = true;
        updating_.Insert(b);  // before Start, which may hide its own object
        b.Start();
    });
}

void Scene::RunUpdates() {
    // Objects created during updates are not started yet: they start next frame.
    updating_.ForEach([](Behaviour& b) { b.Update(); });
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

void Scene::Unindex(const std::vector<Object*>& destroyed) {
    // One pass over each list that lost members (a sweep removes thousands of one tag).
    std::vector<ObjectList*> names, tags;
    std::vector<SceneOrderList<Component>*> types;
    auto note = [](auto& lists, auto* list) {
        if (list && std::find(lists.begin(), lists.end(), list) == lists.end())
            lists.push_back(list);
    };
    for (Object* o : destroyed) {
        note(names, &byName_[o->name()]);
        if (!o->tag().empty()) note(tags, &byTag_[o->tag()]);
        for (const auto& c : o->components()) {
            const Component& component = *c;  // typeid of a plain reference: no call inside it
            note(types, &byType_[std::type_index(typeid(component))]);
        }
        if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o);
    }
    auto gone = [](const Object& o) { return o.destroyed_; };
    for (ObjectList* list : names) list->EraseIf(gone);
    for (ObjectList* list : tags) list->EraseIf(gone);
    for (auto* list : types)
        list->EraseIf([](const Component& c) { return c.object().destroyed_; });
}

void Scene::RemoveDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    std::erase_if(timedDestructions_,
                  [](const TimedDestruction& t) { return t.object->destroyed_; });
    std::vector<Object*> destroyed;
    for (Object* o : order_)
        if (o->destroyed_) destroyed.push_back(o);
    Unindex(destroyed);
    std::erase_if(order_, [](Object* o) { return o->destroyed_; });
    if (mainCamera_ && mainCamera_->object().destroyed_) mainCamera_ = nullptr;
    // The destroyed move to the end, in creation order, and go newest first: children are
    // always created after their parents.
    auto firstGone = std::stable_partition(owned_.begin(), owned_.end(),
                                           [](const auto& o) { return !o->destroyed_; });
    while (owned_.end() != firstGone) owned_.pop_back();
}

void Scene::Recentre(Vec3 origin) {
    physics_->Recentre(origin);
    // The canvas lays the UI out in its own units: the roots of UI elements stay.
    std::unordered_set<const Object*> canvases;
    for (const Component* element : ComponentsOfType<UiRect>()) {
        const Object* root = &element->object();
        while (root->parent_) root = root->parent_;
        canvases.insert(root);
    }
    for (Object* o : order_)
        if (!o->parent_ && !canvases.contains(o)) o->localPosition_ = o->localPosition_ - origin;
    recentredBy_ += origin;
    const Vec3 by = Vec3{} - origin;
    for (Object* o : order_)
        for (size_t i = 0; !o->destroyed_ && i < o->components().size(); ++i)
            if (Behaviour* b = AsBehaviour(*o->components()[i])) b->OnWorldMoved(by);
}

void Scene::KeepNearOrigin() {
    if (!mainCamera_) return;
    const Vec3 at = mainCamera_->object().position();
    if (std::max({std::abs(at.x), std::abs(at.y), std::abs(at.z)}) <= kFarFromOrigin) return;
    auto whole = [](float v) { return std::round(v / kRecentreStep) * kRecentreStep; };
    Recentre({whole(at.x), whole(at.y), whole(at.z)});
}

}  // namespace engine
