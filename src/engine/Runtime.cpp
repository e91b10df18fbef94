/*
 * Runs the game frame by frame and swaps scenes between frames. Both Step overloads feed RunFrame,
 * which advances input, clock, audio and network first, then takes the active scene through UI
 * dispatch, physics, starts, updates, due routines and removals. Scene changes wait for the end of
 * the frame, because the objects calling for them belong to the scene that would be freed.
 * Background preparation shares only a SceneLoad with the main thread; building the scene itself
 * stays on the main thread.
 */
#include "engine/Runtime.h"

#include <cmath>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/OfflineAdBridge.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Frames whose game time is a whole number of physics steps (1/60 s at scale 1.8 is two steps of
// 0.015) must run exactly that many, despite float rounding.
constexpr double kStepTolerance = 1e-6;

// An earlier event of the same step may have destroyed or hidden this object, so its state is
// checked on delivery. Behaviours whose Start has not run yet get no contacts.
void DeliverContact(const ContactEvent& event) {
    Object& object = event.body->object();
    if (object.destroyed() || !object.activeInHierarchy()) return;
    Contact contact{event.other};
    // Indexed, with the size read again each round, because a handler may add components and so
    // invalidate iterators.
    for (size_t i = 0; i < object.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (!b || !b->started()) continue;
        switch (event.phase) {
            case ContactEvent::Phase::Begin:
                b->OnContactBegin(contact);
                break;
            case ContactEvent::Phase::Stay:
                b->OnContactStay(contact);
                break;
            case ContactEvent::Phase::End:
                b->OnContactEnd(contact);
                break;
        }
    }
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : store_(std::make_unique<Store>(options.storePath)),
      http_(std::make_unique<HttpClient>(options.http)),
      random_(options.seed),
      ads_(std::make_unique<OfflineAdBridge>()) {
    Scheduler::Current() = &scheduler_;
}

Runtime::~Runtime() {
    // Destroying a std::thread that is still joinable terminates the program.
    if (asyncWorker_.joinable()) asyncWorker_.join();
    scene_.reset();  // objects first: their components unregister from the services
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

void Runtime::RegisterStartupHook(std::function<void(Runtime&)> hook) {
    startupHooks_.push_back(std::move(hook));
}

void Runtime::RegisterScenePreparation(const std::string& name, ScenePreparation preparation) {
    preparations_[name] = std::move(preparation);
}

// Blocks until a preparation still running has finished. A load not yet activated is then
// displaced: its scene never replaces the active one and it never counts as done.
std::shared_ptr<SceneLoad> Runtime::LoadSceneAsync(const std::string& name) {
    if (asyncWorker_.joinable()) asyncWorker_.join();  // one background load at a time
    auto load = std::make_shared<SceneLoad>(name);
    asyncLoad_ = load;
    auto it = preparations_.find(name);
    if (it == preparations_.end()) {
        load->MarkPrepared();
        return load;
    }
    ScenePreparation prepare = it->second;
    // The worker holds its own copies, so it touches neither the runtime nor its maps.
    asyncWorker_ = std::thread([load, prepare] {
        prepare([&load](float fraction) { load->ReportPreparation(fraction); });
        load->MarkPrepared();
    });
    return load;
}

void Runtime::FinishAsyncLoad() {
    if (!asyncLoad_ || !asyncLoad_->prepared() || !asyncLoad_->allowSceneActivation()) return;
    if (asyncWorker_.joinable()) asyncWorker_.join();
    // Cleared before the scene is built, so that a LoadSceneAsync call from the new scene's
    // builder or starts is kept.
    std::shared_ptr<SceneLoad> load = std::move(asyncLoad_);
    asyncLoad_.reset();
    ReplaceScene(load->sceneName());
    load->MarkDone();
}

bool Runtime::HasScene(const std::string& name) const { return builders_.contains(name); }

void Runtime::LoadScene(const std::string& name) { pendingScene_ = name; }

void Runtime::LoadSceneNow(const std::string& name) {
    Scheduler::Current() = &scheduler_;
    ReplaceScene(name);
}

// An unknown name leaves the current scene running. Otherwise the old scene is freed before the
// new one is built, and leftover physics time is dropped with it.
void Runtime::ReplaceScene(std::string name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("No scene named " + name);
        return;
    }
    if (!startupHooksRan_) {
        startupHooksRan_ = true;
        for (auto& hook : startupHooks_) hook(*this);
    }
    scene_.reset();
    physicsAccumulator_ = 0;
    scene_ = std::make_unique<Scene>(*this, name);
    it->second(*scene_);
    scene_->WakeAll();
    scene_->RunStarts();
}

void Runtime::Step(float realSeconds) { RunFrame(realSeconds, std::nullopt); }

void Runtime::Step(float frameStep, double clockReading) { RunFrame(frameStep, clockReading); }

void Runtime::RunFrame(float realSeconds, std::optional<double> clockReading) {
    Scheduler::Current() = &scheduler_;
    // A load allowed during this frame activates at the end of the next one, so the frame that
    // allowed it is still drawn.
    const bool activateLoad =
        asyncLoad_ && asyncLoad_->prepared() && asyncLoad_->allowSceneActivation();
    pointer_.BeginFrame();
    time_.BeginFrame(realSeconds, clockReading);
    audio_.Advance(realSeconds);
    http_->Poll();
    ads_->Poll();
    if (scene_) {
        ui_.Dispatch(*scene_, pointer_, static_cast<float>(device_.screenWidth),
                     static_cast<float>(device_.screenHeight));
        StepPhysics();
        scene_->RunStarts();
        scene_->RunUpdates();
        scheduler_.RunDue();
        scene_->RunTimedDestructions();
        scene_->RemoveDestroyed();
        scene_->KeepNearOrigin();
    }
    if (activateLoad) FinishAsyncLoad();
    if (!pendingScene_.empty()) {
        // Emptied first, so a LoadScene call made while the new scene starts survives until the
        // next frame.
        std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        ReplaceScene(next);
    }
}

// Carries unspent game time over: with steps of 0.015, frames of 0.02 run 1, 1 and 2 steps,
// leaving 0.005, 0.010 and 0.
void Runtime::StepPhysics() {
    const double step = time_.fixedDeltaTime();
    physicsAccumulator_ += time_.deltaTime();
    const int steps = static_cast<int>(std::floor((physicsAccumulator_ + kStepTolerance) / step));
    if (steps <= 0) return;
    // The tolerance can grant a step slightly early, which would leave a tiny negative remainder.
    physicsAccumulator_ = std::max(0.0, physicsAccumulator_ - steps * step);
    PhysicsWorld& world = scene_->physics();
    time_.SetInFixedStep(true);
    for (int i = 0; i < steps; ++i) {
        // The second argument is the share of this frame's steps completed, exactly 1 on the last.
        world.Step(static_cast<float>(step), static_cast<float>(i + 1) / static_cast<float>(steps));
        // Copy: a contact step may create or destroy bodies.
        std::vector<ContactEvent> events = world.contacts();
        for (const ContactEvent& e : events) DeliverContact(e);
    }
    time_.SetInFixedStep(false);
}

}  // namespace engine
