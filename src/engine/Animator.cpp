/*
 * Times a named state by subtracting its start from the game clock; replaying it restarts from
 * zero.
 */
#include "engine/Animator.h"

#include "engine/Runtime.h"

namespace engine {

void Animator::Play(const std::string& state) {
    state_ = state;
    startedAt_ = runtime().time().gameTime();
}

double Animator::StateTime() const {
    return state_.empty() ? 0 : runtime().time().gameTime() - startedAt_;
}

}  // namespace engine
