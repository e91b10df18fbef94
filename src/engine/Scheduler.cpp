/*
 * Runs delayed calls and coroutine routines against game time. RunDue fires the due calls first,
 * then resumes the routines whose wait is over. The code being run may add or drop entries in
 * either list, so drops only mark or empty an entry, and each pass erases the dead ones at its
 * end.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {
// Absorbs rounding in summed times, so a call due on this very frame does not slip to the next.
constexpr double kTimeEpsilon = 1e-9;
}

Scheduler*& Scheduler::Current() {
    static Scheduler* current = nullptr;
    return current;
}

Scheduler::~Scheduler() {
    for (Running& r : routines_)
        if (r.handle) r.handle.destroy();
    if (Current() == this) Current() = nullptr;
}

void Scheduler::Invoke(Component* owner, std::function<void()> call, std::string name, float delay,
                       float interval) {
    calls_.push_back({owner, std::move(call), std::move(name), time_.gameTime() + delay, interval,
                      nextOrder_++});
}

void Scheduler::Adopt(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    // A routine that finished without waiting has nothing to resume, so its frame is freed here
    // and it never enters the list.
    if (h.done()) {
        if (h.promise().error) Log::Error("A routine failed before its first wait");
        h.destroy();
        return;
    }
    routines_.push_back({owner, h, false});
}

void Scheduler::DropOwner(const Component* owner) {
    for (Call& c : calls_)
        if (c.owner == owner) c.dropped = true;
    for (Running& r : routines_) {
        if (r.owner != owner || !r.handle) continue;
        // A routine may drop its own owner while it runs, and destroying a coroutine that is not
        // suspended is undefined behaviour.
        if (r.handle == resuming_) {
            r.dropped = true;  // destroyed once it suspends again
        } else {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

std::vector<std::string> Scheduler::PendingNames(const Component* owner) const {
    std::vector<std::string> names;
    for (const Call& c : calls_)
        if (c.owner == owner && !c.dropped) names.push_back(c.name);
    return names;
}

void Scheduler::RunDue() {
    Current() = this;
    RunDueCalls();
    ResumeRoutines();
}

void Scheduler::RunDueCalls() {
    const double now = time_.gameTime();
    // Due calls are noted by time and order number, not by iterator, because a call may grow
    // calls_ and move its elements. Equal times run in the order they were added.
    std::vector<std::pair<double, uint64_t>> due;
    for (const Call& c : calls_)
        if (!c.dropped && c.due <= now + kTimeEpsilon) due.emplace_back(c.due, c.order);
    std::sort(due.begin(), due.end());
    for (const auto& [when, order] : due) {
        auto it = std::find_if(calls_.begin(), calls_.end(),
                               [order = order](const Call& c) { return c.order == order; });
        if (it == calls_.end() || it->dropped) continue;
        std::function<void()> call = it->call;  // the call may add or drop calls
        // The next time counts from the planned one, so late frames cause no drift. A call runs at
        // most once per pass: due at 1.0 with interval 0.5, at time 2.2 it runs once and moves to
        // 1.5.
        if (it->interval > 0)
            it->due += it->interval;
        else
            it->dropped = true;
        call();
    }
    std::erase_if(calls_, [](const Call& c) { return c.dropped; });
}

bool Scheduler::WaitIsOver(const RoutineWait& wait) const {
    switch (wait.kind) {
        case RoutineWait::Kind::Frame:
            return time_.frameCount() > wait.suspendedAtFrame;
        case RoutineWait::Kind::GameSeconds:
            return time_.gameTime() + kTimeEpsilon >= wait.resumeAtGameTime;
        case RoutineWait::Kind::Condition:
            return !wait.ready || wait.ready();
        case RoutineWait::Kind::None:
            return true;
    }
    return true;
}

void Scheduler::ResumeRoutines() {
    const size_t count = routines_.size();  // routines started now wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        if (!routines_[i].handle || !WaitIsOver(routines_[i].handle.promise().wait)) continue;
        Routine::Handle h = routines_[i].handle;
        resuming_ = h;
        h.resume();
        resuming_ = {};
        Running& r = routines_[i];  // the vector may have grown during the resume
        if (h.done() || r.dropped) {
            if (h.done() && h.promise().error) Log::Error("A routine ended with an error");
            h.destroy();
            r.handle = {};
        }
    }
    std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

}  // namespace engine
