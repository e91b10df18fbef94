/*
 * Passes routines and delayed calls to the runtime's scheduler together with this behaviour;
 * Invoke sends interval 0 for a single call.
 */
#include "engine/Behaviour.h"

#include "engine/Runtime.h"

namespace engine {

void Behaviour::StartRoutine(Routine routine) {
    runtime().scheduler().Adopt(this, std::move(routine));
}

void Behaviour::Schedule(std::function<void()> call, std::string name, float first,
                         float interval) {
    runtime().scheduler().Invoke(this, std::move(call), std::move(name), first, interval);
}

}  // namespace engine
