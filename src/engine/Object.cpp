/*
 * Keeps an object's place in the parent tree, its pose and its components, and tells the scene
 * when activity, tag or components change. World poses are computed on demand by walking up the
 * parents, and the world setters convert to local values before storing them. The local setters
 * also teleport the object's own body, while SetPoseFromPhysics writes the fields directly.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/PhysicsWorld.h"
#include "engine/RigidBody.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Positive angles turn counter-clockwise: 90 degrees takes (1, 0) to (0, 1); z is kept.
Vec3 RotateZ(Vec3 v, float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Object::Object(Scene& scene, std::string name, Object* parent)
    : scene_(&scene), name_(std::move(name)), parent_(parent) {
    if (parent_) parent_->children_.push_back(this);
}

Object::~Object() {
    // Components go first (a body leaves the world while its object is still whole).
    components_.clear();
    // Not owned: the body was destroyed with the components above.
    body_ = nullptr;
    scene_->physics().RemoveRayTargetsOf(*this);
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (active_ == active) return;
    bool wasActive = activeInHierarchy();
    active_ = active;
    bool nowActive = activeInHierarchy();
    // Under an inactive parent the flag changes but the effective state does not, so the scene is
    // not told.
    if (wasActive != nowActive) ActivationChanged(nowActive);
}

void Object::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    // The object already carries the new tag here, so the old one is passed along.
    scene_->Retagged(*this, old);
}

void Object::ActivationChanged(bool nowActive) {
    // Waking recurses into the active children; hiding runs no step of theirs.
    if (destroyed_) return;
    if (nowActive)
        scene_->WakeObject(*this);
    else
        scene_->SleepObject(*this);
}

Object* Object::FindChild(const std::string& name) const {
    for (Object* child : children_)
        if (child->name_ == name && !child->destroyed_) return child;
    return nullptr;
}

void Object::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    if (body_) body_->TeleportToObject();
}

Vec3 Object::position() const {
    if (!parent_) return localPosition_;
    return parent_->position() + RotateZ(localPosition_, parent_->eulerAngles().z);
}

void Object::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // The inverse of position(): with a parent at (2, 0) rolled 90 degrees, world (2, 3) gives the
    // offset (0, 3), turned back to local (3, 0).
    SetLocalPosition(RotateZ(p - parent_->position(), -parent_->eulerAngles().z));
}

void Object::SetLocalEulerAngles(Vec3 degrees) {
    localEuler_ = degrees;
    if (body_) body_->TeleportToObject();
}

Vec3 Object::eulerAngles() const {
    if (!parent_) return localEuler_;
    return parent_->eulerAngles() + localEuler_;
}

void Object::SetEulerAngles(Vec3 degrees) {
    SetLocalEulerAngles(parent_ ? degrees - parent_->eulerAngles() : degrees);
}

void Object::SetPoseFromPhysics(Vec3 position, Vec3 eulerDegrees) {
    localPosition_ = position;
    localEuler_ = eulerDegrees;
}

void Object::Attach(std::unique_ptr<Component> component) {
    // Room for 2^16 components on one object, far more than any object carries.
    constexpr int kComponentBits = 16;
    component->object_ = this;
    // Orders by object first, then by attachment: the second component of object 3 gets 3 * 65536
    // + 1 = 196609.
    component->order_ = (serial_ << kComponentBits) | components_.size();
    if (auto* body = dynamic_cast<RigidBody*>(component.get())) body_ = body;
    components_.push_back(std::move(component));
    // Called last, so the scene sees the component with its owner, order and place in the list
    // set.
    scene_->Attached(*components_.back());
}

}  // namespace engine
