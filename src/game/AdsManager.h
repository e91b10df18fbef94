// The ad manager: the game's only contact with the advertising bridge. Configures it once per
// run, shows the banner, paces interstitials on the real-time clock, shows rewarded videos and
// keeps the rewarded-ready flag in step with the bridge by a 1 s poll in game time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Runtime;
}

class AdsManager : public engine::Behaviour {
public:
    std::string bannerId;
    std::string interstitialId;
    std::string rewardId;
    static AdsManager* instance;
    std::vector<std::function<void(bool)>> OnRewardedReadyChange;

    ~AdsManager() override;

    // The start-up hook: hands the bridge its configuration, once per run.
    static void OnInitialize(engine::Runtime& runtime);

    void Awake() override;
    bool IsRewardedReady() const { return _isRewardedReady; }
    void SetIsRewardedReady(bool value);
    void UpdateAdsStatus();
    void ShowBanner(bool _show);
    bool IsInterReady();
    void ShowInterstitial(std::function<void(bool)> onAdClosed = {});
    void ShowRewarded(std::function<void(bool, bool)> onAdClosed = {});
    void ShowInterstitialAd();

    int32_t lastInterstitialShownAtForTests() const { return lastInterstitialShownAt; }

private:
    int32_t minTimeBetweenInterstitials = 300;
    int32_t lastInterstitialShownAt = 300;
    bool _isRewardedReady = false;
};
