/*
 * Both lookups go through the owning object, so object_ must be set first.
 */
#include "engine/Component.h"

#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {

Scene& Component::scene() const { return object_->scene(); }
Runtime& Component::runtime() const { return object_->scene().runtime(); }

}  // namespace engine
