// The advertising bridge: the one door between the game and an ad network. On a phone the
// network's SDK sits behind it; here a simulated network does (SimulatedAdNetwork). Every
// callback runs on the main loop. While a full-screen ad is up, game time stands still and all
// sound is paused; both are restored when it closes.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct AdConfig {
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
    bool adaptiveBanner = true;
};

class AdBridge {
public:
    using InterstitialClosed = std::function<void(bool displayed)>;
    using RewardedClosed = std::function<void(bool displayed, bool rewarded)>;

    virtual ~AdBridge() = default;
    // Accepted once per run; a second request is refused and logged.
    virtual void Initialize(const AdConfig& config, std::function<void()> onReady) = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    virtual bool IsRewardedLoaded() const = 0;
    virtual void ShowBanner(const std::string& placement) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial(const std::string& placement, InterstitialClosed onClosed) = 0;
    virtual void ShowRewarded(const std::string& placement, const std::string& serverData,
                              RewardedClosed onClosed) = 0;
    // Called once per frame by the runtime: delivers queued network answers on the main loop.
    virtual void Poll() {}
};

}  // namespace engine
