// The runtime: owns the services (time, scheduler, pointer, store, audio, device, HTTP, random,
// settings), the registered scene functions and the active scene, and runs the frame:
//   1 input  2 physics steps with their contacts  3 starts, then updates
//   4 due delayed calls and routines  5 destroyed objects removed, the world moved back if the
//   camera is far from the origin, a requested scene load applied
// The front end draws after Step() returns.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/AdBridge.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/GameTime.h"
#include "engine/HttpClient.h"
#include "engine/Pointer.h"
#include "engine/Random.h"
#include "engine/SceneLoad.h"
#include "engine/Scheduler.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "engine/UiSystem.h"

namespace engine {

class Scene;

struct RuntimeOptions {
    std::string storePath = ":memory:";
    uint64_t seed = 1;
    HttpClient::Options http{};
};

class Runtime {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    // Work a scene needs done before it is built (its generated assets), run off the main
    // thread by LoadSceneAsync; it reports its progress as a fraction 0..1.
    using ScenePreparation = std::function<void(const std::function<void(float)>& progress)>;

    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    void RegisterScene(const std::string& name, SceneBuilder builder);
    // A class-wide operation run once per run, before the first scene loads.
    void RegisterStartupHook(std::function<void(Runtime&)> hook);
    void RegisterScenePreparation(const std::string& name, ScenePreparation preparation);
    bool HasScene(const std::string& name) const;
    // Starts preparing the scene in the background; it replaces the active scene at the end of
    // the first frame in which it is prepared and its activation is allowed.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Replaces the active scene at the end of this frame (step 5).
    void LoadScene(const std::string& name);
    // Replaces the active scene now (start-up and tests, never from inside a frame).
    void LoadSceneNow(const std::string& name);
    Scene* scene() const { return scene_.get(); }

    // One frame of `realSeconds` of real time.
    void Step(float realSeconds);
    // One frame whose game time is scaled from `frameStep` (a front end caps it after a stall),
    // while the real-time clock reads `clockReading`: seconds since the application started,
    // from the monotonic clock.
    void Step(float frameStep, double clockReading);

    GameTime& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Pointer& pointer() { return pointer_; }
    Store& store() { return *store_; }
    AudioSystem& audio() { return audio_; }
    Device& device() { return device_; }
    HttpClient& http() { return *http_; }
    Random& random() { return random_; }
    Settings& settings() { return settings_; }
    UiSystem& ui() { return ui_; }
    AdBridge& ads() { return *ads_; }
    void SetAdBridge(std::unique_ptr<AdBridge> bridge) { ads_ = std::move(bridge); }

private:
    void ReplaceScene(std::string name);  // by value: callers may pass the old scene's name
    void FinishAsyncLoad();
    void StepPhysics();
    void RunFrame(float frameStep, std::optional<double> clockReading);

    GameTime time_;
    Scheduler scheduler_{time_};
    Pointer pointer_;
    std::unique_ptr<Store> store_;
    AudioSystem audio_;
    Device device_;
    std::unique_ptr<HttpClient> http_;
    Random random_;
    Settings settings_;
    UiSystem ui_;
    std::unique_ptr<AdBridge> ads_;
    std::vector<std::function<void(Runtime&)>> startupHooks_;
    bool startupHooksRan_ = false;
    std::map<std::string, SceneBuilder> builders_;
    std::map<std::string, ScenePreparation> preparations_;
    std::shared_ptr<SceneLoad> asyncLoad_;
    std::thread asyncWorker_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    double physicsAccumulator_ = 0;
};

}  // namespace engine
