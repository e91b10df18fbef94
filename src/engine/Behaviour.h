// The base of every game script: a component with steps that the frame calls.
//   Awake     once, when the object is first active (for scene objects, right after the build);
//   OnEnable  every time the object becomes active (the first time before Start);
//   Start     once, before the first Update, in step 3 of a frame;
//   Update    every frame while the object is active;
//   OnContactBegin / Stay / End  after each physics step, for bodies of this object;
//   OnWorldMoved  when the scene moves its world back toward the origin (between frames): what
//                 the behaviour keeps in world units moves by `by` too.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"

namespace engine {

struct Contact {
    Object* other = nullptr;  // the object of the other body
};

class Behaviour : public Component {
public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnWorldMoved(Vec3 /*by*/) {}

    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

protected:
    // A delayed call of one of this behaviour's methods, after `delay` game seconds.
    template <class T>
    void Invoke(void (T::*method)(), std::string name, float delay) {
        InvokeRepeating(method, std::move(name), delay, 0);
    }
    // The same, repeating every `interval` game seconds after the first call.
    template <class T>
    void InvokeRepeating(void (T::*method)(), std::string name, float first, float interval) {
        T* self = static_cast<T*>(this);
        Schedule([self, method] { (self->*method)(); }, std::move(name), first, interval);
    }
    // Adopts a routine started by calling a coroutine method of this behaviour.
    void StartRoutine(Routine routine);

private:
    friend class Scene;
    friend class Object;
    void Schedule(std::function<void()> call, std::string name, float first, float interval);
    bool started_ = false;
    bool awoken_ = false;
};

}  // namespace engine
