// Turns the touching body pairs of each physics step into begin / stay / end events: begin in the
// first touching step, stay in every later one, end in the first step without touch. Events come
// for both bodies of a pair, ordered by the bodies' creation. Owned by PhysicsWorld.
#pragma once

#include <vector>

#include "engine/PhysicsWorld.h"

namespace engine::physics {

struct NativeBody;

class ContactTracker {
public:
    struct Pair {
        NativeBody* first;  // the older body
        NativeBody* second;
    };

    // This step's touching pairs (any order, repeats allowed) in, this step's events out.
    void Update(std::vector<Pair> touching, std::vector<ContactEvent>& events);
    // Forgets the pairs of a body that leaves the world: no end event reaches its going object.
    void Forget(const NativeBody* body);
    void Clear() { previous_.clear(); }

private:
    std::vector<Pair> previous_;  // sorted by the serials of (first, second)
};

}  // namespace engine::physics
