// Delayed and repeating calls of a method, and routines, all on game time. Each belongs to an
// owning component and dies with it; delayed calls cannot be cancelled one by one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameTime.h"
#include "engine/Routine.h"

namespace engine {

class Component;

class Scheduler {
public:
    explicit Scheduler(const GameTime& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `call` after `delay` game seconds; then every `interval` seconds when interval > 0.
    void Invoke(Component* owner, std::function<void()> call, std::string name, float delay,
                float interval = 0);
    // Takes a routine that has run up to its first wait; it is resumed by RunDue.
    void Adopt(Component* owner, Routine routine);
    // Drops every call and routine of `owner` (its object is going away).
    void DropOwner(const Component* owner);
    // Step 4 of the frame: due calls, then routines whose wait is over.
    void RunDue();

    size_t pendingCalls() const { return calls_.size(); }
    size_t runningRoutines() const { return routines_.size(); }
    // Names of the pending delayed calls of `owner`, for tests and the log.
    std::vector<std::string> PendingNames(const Component* owner) const;

    const GameTime& time() const { return time_; }
    // The scheduler whose routines are being started or resumed (for the awaitables).
    static Scheduler*& Current();

private:
    struct Call {
        Component* owner;
        std::function<void()> call;
        std::string name;
        double due;
        float interval;
        uint64_t order;
        bool dropped = false;
    };
    struct Running {
        Component* owner;
        Routine::Handle handle;
        bool dropped = false;
    };

    void RunDueCalls();
    void ResumeRoutines();
    bool WaitIsOver(const RoutineWait& wait) const;

    const GameTime& time_;
    std::vector<Call> calls_;
    std::vector<Running> routines_;
    uint64_t nextOrder_ = 0;
    Routine::Handle resuming_{};
};

}  // namespace engine
