// Animation states played by name on an object. The model only records which state plays and
// since when (game time); the front end draws the motion that the state names.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

class Animator : public Component {
public:
    void Play(const std::string& state);
    const std::string& state() const { return state_; }
    // Game seconds since the state began.
    double StateTime() const;

private:
    std::string state_;
    double startedAt_ = 0;
};

}  // namespace engine
