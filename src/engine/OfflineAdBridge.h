// An ad bridge with no network behind it: it initialises, never has an ad to show, and ends
// every show request at once with "not displayed". Used when ads are switched off.
#pragma once

#include "engine/AdBridge.h"

namespace engine {

class OfflineAdBridge : public AdBridge {
public:
    void Initialize(const AdConfig& config, std::function<void()> onReady) override;
    bool IsInterstitialLoaded() const override { return false; }
    bool IsRewardedLoaded() const override { return false; }
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
    void ShowInterstitial(const std::string& placement, InterstitialClosed onClosed) override;
    void ShowRewarded(const std::string& placement, const std::string& serverData,
                      RewardedClosed onClosed) override;
    void Poll() override;

private:
    bool initialised_ = false;
    std::function<void()> pendingReady_;
};

}  // namespace engine
