/*
 * Plays the part of an ad network, driven by polling instead of threads. Initialize only notes
 * when start-up is due; Poll then marks the network ready, starts both loads and moves them along,
 * so nothing loads unless Poll keeps being called. A show uses up its loaded slot, freezes the
 * game through the Runtime, and EndShow undoes that and starts the next load. Close results are
 * queued and reach the game from a later Poll, except that a show requested before Initialize is
 * refused on the spot.
 */
#include "engine/SimulatedAdNetwork.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"

namespace engine {
namespace {

// A missing or empty setting gives the fallback silently; text that doesn't start with a number,
// or a negative one, gives it with a logged error.
float ReadSeconds(const Settings& settings, const std::string& key, float fallback) {
    std::string text = settings.Get(key);
    if (text.empty()) return fallback;
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || value < 0) {
        Log::Error("The setting " + key + " is not a number of seconds; using the default");
        return fallback;
    }
    return value;
}

}  // namespace

SimulatedAdSettings SimulatedAdNetwork::FromSettings(const Settings& settings) {
    SimulatedAdSettings s;
    std::string fill = settings.Get("ads.fill", "always");
    if (fill == "always") {
        s.fillRate = 1;
    } else if (fill == "never") {
        s.fillRate = 0;
    } else {
        // A rejected rate leaves fillRate at the struct's default of 1, so loads go on being
        // filled.
        char* end = nullptr;
        float rate = std::strtof(fill.c_str(), &end);
        if (end == fill.c_str() || rate < 0 || rate > 1)
            Log::Error("The setting ads.fill must be always, never or a rate from 0 to 1");
        else
            s.fillRate = rate;
    }
    s.initDelaySeconds = ReadSeconds(settings, "ads.init_seconds", s.initDelaySeconds);
    s.loadDelaySeconds = ReadSeconds(settings, "ads.load_seconds", s.loadDelaySeconds);
    s.interstitialSeconds =
        ReadSeconds(settings, "ads.interstitial_seconds", s.interstitialSeconds);
    s.rewardedSeconds = ReadSeconds(settings, "ads.rewarded_seconds", s.rewardedSeconds);
    return s;
}

// The generator starts from the configured seed, so equal seeds give the same sequence of fill
// draws.
SimulatedAdNetwork::SimulatedAdNetwork(Runtime& runtime, SimulatedAdSettings settings)
    : runtime_(runtime), settings_(settings), fill_(static_cast<uint32_t>(settings.seed)) {}

double SimulatedAdNetwork::Now() const { return runtime_.time().realTimeSinceStartup(); }

void SimulatedAdNetwork::Initialize(const AdConfig& config, std::function<void()> onReady) {
    // Tests the request, not readiness, so a second call during the start-up delay is refused too.
    if (initRequested_) {
        Log::Error("The ad network is already configured; the second configuration is ignored");
        return;
    }
    initRequested_ = true;
    config_ = config;
    onReady_ = std::move(onReady);
    initAt_ = Now() + settings_.initDelaySeconds;
}

bool SimulatedAdNetwork::IsInterstitialLoaded() const {
    return initialised_ && interstitial_.loaded;
}
bool SimulatedAdNetwork::IsRewardedLoaded() const { return initialised_ && rewarded_.loaded; }

void SimulatedAdNetwork::ShowBanner(const std::string&) {
    if (initRequested_) bannerVisible_ = true;
}

void SimulatedAdNetwork::HideBanner() {
    if (initRequested_) bannerVisible_ = false;
}

void SimulatedAdNetwork::StartLoad(PendingLoad& slot) {
    slot.loading = true;
    slot.loaded = false;
    slot.readyAt = Now() + settings_.loadDelaySeconds;
}

void SimulatedAdNetwork::AdvanceLoad(PendingLoad& slot) {
    if (!slot.loading || Now() < slot.readyAt) return;
    // No fill: the network tries again after another delay.
    if (std::uniform_real_distribution<float>(0, 1)(fill_) < settings_.fillRate) {
        slot.loading = false;
        slot.loaded = true;
    } else {
        slot.readyAt = Now() + settings_.loadDelaySeconds;
    }
}

void SimulatedAdNetwork::ShowInterstitial(const std::string&, InterstitialClosed onClosed) {
    if (!initRequested_) {
        if (onClosed) onClosed(false);
        return;
    }
    pendingRewarded_ = nullptr;  // one pending close callback: the newest request's
    pendingInterstitial_ = std::move(onClosed);
    // Refused when nothing is loaded or another ad is on screen. The callback is moved out of its
    // member first, so a later EndShow cannot call it again.
    if (!IsInterstitialLoaded() || showing_ != Showing::Nothing) {
        auto call = std::exchange(pendingInterstitial_, nullptr);
        Deliver([call] {
            if (call) call(false);
        });
        return;
    }
    interstitial_.loaded = false;
    BeginShow(Showing::Interstitial);
}

void SimulatedAdNetwork::ShowRewarded(const std::string&, const std::string&,
                                      RewardedClosed onClosed) {
    if (!initRequested_) {
        if (onClosed) onClosed(false, false);
        return;
    }
    pendingInterstitial_ = nullptr;
    pendingRewarded_ = std::move(onClosed);
    if (!IsRewardedLoaded() || showing_ != Showing::Nothing) {
        auto call = std::exchange(pendingRewarded_, nullptr);
        Deliver([call] {
            if (call) call(false, false);
        });
        return;
    }
    rewarded_.loaded = false;
    BeginShow(Showing::Rewarded);
}

void SimulatedAdNetwork::BeginShow(Showing kind) {
    showing_ = kind;
    shownAt_ = Now();
    // Both Show methods refuse while an ad is up, so this never saves the 0 set by an earlier ad.
    savedTimeScale_ = runtime_.time().timeScale();
    runtime_.time().SetTimeScale(0);
    runtime_.audio().PauseAll(true);
}

float SimulatedAdNetwork::SecondsLeft() const {
    if (showing_ == Showing::Nothing) return 0;
    // The subtraction is done in double and only the short difference becomes float, which keeps
    // the countdown precise after a long uptime.
    float length =
        showing_ == Showing::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    return std::max(0.0f, length - static_cast<float>(Now() - shownAt_));
}

void SimulatedAdNetwork::Close() {
    if (showing_ == Showing::Nothing) return;
    // A rewarded video may be closed early: at 10 of 15 seconds, 5 are left, and its callback gets
    // (true, false).
    if (showing_ == Showing::Interstitial && !CountdownOver()) return;
    EndShow();
}

void SimulatedAdNetwork::EndShow() {
    // Must be worked out before showing_ is reset, because SecondsLeft returns 0 when nothing is
    // showing and the countdown would then count as over.
    const bool rewarded = showing_ == Showing::Rewarded && CountdownOver();
    const Showing was = showing_;
    showing_ = Showing::Nothing;
    // Restores the saved scale instead of 1, so a game already paused before the ad stays paused.
    runtime_.time().SetTimeScale(savedTimeScale_);
    runtime_.audio().PauseAll(false);
    StartLoad(was == Showing::Rewarded ? rewarded_ : interstitial_);
    if (was == Showing::Rewarded) {
        if (auto call = std::exchange(pendingRewarded_, nullptr))
            Deliver([call, rewarded] { call(true, rewarded); });
    } else if (auto call = std::exchange(pendingInterstitial_, nullptr)) {
        Deliver([call] { call(true); });
    }
}

void SimulatedAdNetwork::Deliver(std::function<void()> call) { queued_.push_back(std::move(call)); }

void SimulatedAdNetwork::Poll() {
    // Callbacks queued during the last frame reach the game now, on the main loop.
    std::vector<std::function<void()>> due = std::move(queued_);
    // The queue is emptied before the calls run: a callback may request another ad and queue a new
    // result, which then waits for the next Poll and leaves this loop's vector untouched.
    queued_.clear();
    for (auto& call : due) call();

    if (initRequested_ && !initialised_ && Now() >= initAt_) {
        initialised_ = true;
        StartLoad(interstitial_);
        StartLoad(rewarded_);
        // Queued after this Poll's deliveries, so onReady runs in the next Poll, with both loads
        // already started.
        if (onReady_) Deliver(std::exchange(onReady_, nullptr));
    }
    if (!initialised_) return;
    AdvanceLoad(interstitial_);
    AdvanceLoad(rewarded_);
}

}  // namespace engine
