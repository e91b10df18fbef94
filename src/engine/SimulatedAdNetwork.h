// Our own simulated ad network behind the advertising bridge (the phone's ad network cannot run
// here). It initialises after a delay, loads an interstitial and a rewarded video after a delay
// (with a configurable fill: always, never, or a rate), loads again after each show, and shows a
// full-screen ad — an "Advertisement" card with a countdown and a close button that the front
// end draws — during which game time stands still and all sound is paused. A rewarded video pays
// only when watched to its end. The network's clock is the real-time clock.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/AdBridge.h"

namespace engine {

class Runtime;

struct SimulatedAdSettings {
    float fillRate = 1;  // chance that a load finds an ad: 1 always, 0 never
    float initDelaySeconds = 1;
    float loadDelaySeconds = 3;
    float interstitialSeconds = 5;  // the countdown before an interstitial can be closed
    float rewardedSeconds = 15;     // the video's length; closing earlier earns nothing
    uint64_t seed = 7;
};

class SimulatedAdNetwork : public AdBridge {
public:
    enum class Showing { Nothing, Interstitial, Rewarded };

    SimulatedAdNetwork(Runtime& runtime, SimulatedAdSettings settings);
    // Reads ads.fill ("always", "never" or a rate 0..1) and the ads.*_seconds settings.
    static SimulatedAdSettings FromSettings(const class Settings& settings);

    void Initialize(const AdConfig& config, std::function<void()> onReady) override;
    bool IsInterstitialLoaded() const override;
    bool IsRewardedLoaded() const override;
    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;
    void ShowInterstitial(const std::string& placement, InterstitialClosed onClosed) override;
    void ShowRewarded(const std::string& placement, const std::string& serverData,
                      RewardedClosed onClosed) override;
    void Poll() override;

    // What the front end draws and the player does.
    Showing showing() const { return showing_; }
    bool bannerVisible() const { return bannerVisible_; }
    bool initialised() const { return initialised_; }
    // Seconds until the countdown ends (0 when it has).
    float SecondsLeft() const;
    // The countdown is over: an interstitial may be closed, a video has earned its reward.
    bool CountdownOver() const { return SecondsLeft() <= 0; }
    // The player closes the ad (an interstitial only once its countdown is over).
    void Close();
    const AdConfig& config() const { return config_; }

private:
    struct PendingLoad {
        bool loading = false;
        bool loaded = false;
        double readyAt = 0;
    };
    double Now() const;
    void StartLoad(PendingLoad& slot);
    void AdvanceLoad(PendingLoad& slot);
    void BeginShow(Showing kind);
    void EndShow();
    void Deliver(std::function<void()> call);

    Runtime& runtime_;
    SimulatedAdSettings settings_;
    std::mt19937 fill_;
    AdConfig config_;
    bool initRequested_ = false;
    bool initialised_ = false;
    double initAt_ = 0;
    std::function<void()> onReady_;
    PendingLoad interstitial_, rewarded_;
    bool bannerVisible_ = false;
    Showing showing_ = Showing::Nothing;
    double shownAt_ = 0;
    float savedTimeScale_ = 1;
    InterstitialClosed pendingInterstitial_;
    RewardedClosed pendingRewarded_;
    std::vector<std::function<void()>> queued_;
};

}  // namespace engine
