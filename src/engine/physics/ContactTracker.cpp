/*
 * Compares the touching pairs of this step with those of the step before and reports the
 * difference as events. Update brings the pairs into one sorted form without repeats, walks them
 * alongside the stored list and then stores them for the next call. The stored pairs are raw
 * pointers whose serials the next Update reads, so Forget has to run before a body is destroyed.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "engine/Object.h"
#include "engine/physics/NativeBody.h"

namespace engine::physics {
namespace {

auto Key(const ContactTracker::Pair& p) {
    return std::make_tuple(p.first->serial, p.second->serial);
}

bool Before(const ContactTracker::Pair& a, const ContactTracker::Pair& b) {
    return Key(a) < Key(b);
}

struct KeyedEvent {
    uint64_t body, other;  // serials
    ContactEvent event;
};

void Emit(ContactEvent::Phase phase, const ContactTracker::Pair& pair,
          std::vector<KeyedEvent>& out) {
    const NativeBody& a = *pair.first;
    const NativeBody& b = *pair.second;
    out.push_back({a.serial, b.serial, {phase, a.owner, &b.owner->object()}});
    out.push_back({b.serial, a.serial, {phase, b.owner, &a.owner->object()}});
}

}  // namespace

void ContactTracker::Update(std::vector<Pair> touching, std::vector<ContactEvent>& events) {
    // Lower serial first, so that (7, 3) and (3, 7) get the same key and count as one pair.
    for (Pair& p : touching)
        if (p.second->serial < p.first->serial) std::swap(p.first, p.second);
    std::sort(touching.begin(), touching.end(), Before);
    touching.erase(std::unique(touching.begin(), touching.end(),
                               [](const Pair& a, const Pair& b) { return Key(a) == Key(b); }),
                   touching.end());

    // Both lists are sorted: one merge walk tells new, kept and lost pairs apart.
    std::vector<KeyedEvent> keyed;
    size_t was = 0, now = 0;
    // With 1-2 and 1-3 stored, and 1-3 and 2-4 touching now, 1-2 ends, 1-3 stays and 2-4 begins.
    while (was < previous_.size() || now < touching.size()) {
        if (now == touching.size() ||
            (was < previous_.size() && Before(previous_[was], touching[now]))) {
            Emit(ContactEvent::Phase::End, previous_[was++], keyed);
        } else if (was == previous_.size() || Before(touching[now], previous_[was])) {
            Emit(ContactEvent::Phase::Begin, touching[now++], keyed);
        } else {
            Emit(ContactEvent::Phase::Stay, touching[now++], keyed);
            ++was;
        }
    }
    // Each body's events together, in the order the bodies were created.
    std::sort(keyed.begin(), keyed.end(), [](const KeyedEvent& a, const KeyedEvent& b) {
        // The pair 3-7 gave the entries (3, 7) and (7, 3), which land in the groups of bodies 3
        // and 7.
        return std::tie(a.body, a.other) < std::tie(b.body, b.other);
    });
    events.clear();
    for (const KeyedEvent& k : keyed) events.push_back(k.event);
    previous_ = std::move(touching);
}

void ContactTracker::Forget(const NativeBody* body) {
    // Erasing keeps the remaining pairs in order, which the next merge walk relies on.
    std::erase_if(previous_, [body](const Pair& p) { return p.first == body || p.second == body; });
}

}  // namespace engine::physics
