/*
 * Fills in the wait record in a suspending coroutine's promise, from which the scheduler later
 * decides when to resume it; frame number and game time come from the current scheduler.
 */
#include "engine/Routine.h"

#include "engine/Scheduler.h"

namespace engine {
namespace {

const GameTime* CurrentTime() {
    Scheduler* s = Scheduler::Current();
    return s ? &s->time() : nullptr;
}

}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineWait& w = h.promise().wait;
    // Clears what an earlier wait left, such as a condition and its captures.
    w = {};
    w.kind = RoutineWait::Kind::Frame;
    if (const GameTime* t = CurrentTime()) w.suspendedAtFrame = t->frameCount();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineWait& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::GameSeconds;
    w.seconds = seconds;
    if (const GameTime* t = CurrentTime()) w.resumeAtGameTime = t->gameTime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineWait& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::Condition;
    w.ready = ready;
}

}  // namespace engine
