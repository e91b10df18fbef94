/*
 * Passes ad requests from the game to the engine's bridge and keeps a local copy of whether a
 * rewarded video is loaded. OnInitialize is static and works without a manager object; Awake then
 * publishes the object through instance and starts the repeating poll. The poll feeds
 * SetIsRewardedReady, which tells the listeners about changes.
 */
#include "game/AdsManager.h"

#include <cmath>

#include "engine/AdBridge.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

AdsManager* AdsManager::instance = nullptr;

namespace {

engine::AdConfig ConfigFromSettings(const engine::Settings& settings) {
    engine::AdConfig config;
    config.bannerId = settings.Get("ads.banner_id");
    config.interstitialId = settings.Get("ads.interstitial_id");
    config.rewardedId = settings.Get("ads.rewarded_id");
    config.adaptiveBanner = true;
    return config;
}

}  // namespace

AdsManager::~AdsManager() {
    // The comparison matters when a second manager has already taken the pointer in its own Awake:
    // destroying the older one must not clear it.
    if (instance == this) instance = nullptr;
}

void AdsManager::OnInitialize(engine::Runtime& runtime) {
    runtime.ads().Initialize(ConfigFromSettings(runtime.settings()),
                             [] { engine::Log::Info("Ads initialized."); });
}

void AdsManager::Awake() {
    const engine::Settings& settings = runtime().settings();
    bannerId = settings.Get("ads.banner_id");
    interstitialId = settings.Get("ads.interstitial_id");
    rewardId = settings.Get("ads.rewarded_id");
    instance = this;
    InvokeRepeating(&AdsManager::UpdateAdsStatus, "UpdateAdsStatus", 1.0f, 1.0f);
}

void AdsManager::SetIsRewardedReady(bool value) {
    if (value == _isRewardedReady) return;
    // Stored before the listeners run, so one that calls IsRewardedReady sees the new value. A
    // listener must not add to or remove from the vector, because that would invalidate this loop.
    _isRewardedReady = value;
    if (_isRewardedReady) engine::Log::Info("Rewarded ad ready");
    for (const auto& listener : OnRewardedReadyChange) listener(_isRewardedReady);
}

void AdsManager::UpdateAdsStatus() {
    bool loaded = runtime().ads().IsRewardedLoaded();
    if (loaded != _isRewardedReady) SetIsRewardedReady(loaded);
}

void AdsManager::ShowBanner(bool _show) {
    if (_show)
        runtime().ads().ShowBanner("top");
    else
        runtime().ads().HideBanner();
}

bool AdsManager::IsInterReady() { return runtime().ads().IsInterstitialLoaded(); }

void AdsManager::ShowInterstitial(std::function<void(bool)> onAdClosed) {
    bool loaded = runtime().ads().IsInterstitialLoaded();
    if (onAdClosed && !loaded) onAdClosed(false);
    runtime().ads().ShowInterstitial("interstitial", std::move(onAdClosed));
}

void AdsManager::ShowRewarded(std::function<void(bool, bool)> onAdClosed) {
    bool loaded = runtime().ads().IsRewardedLoaded();
    if (onAdClosed && !loaded) onAdClosed(false, false);
    runtime().ads().ShowRewarded("rewarded", "", std::move(onAdClosed));
    SetIsRewardedReady(false);
}

void AdsManager::ShowInterstitialAd() {
    if (!runtime().ads().IsInterstitialLoaded()) return;
    const double now = runtime().time().realTimeSinceStartup();
    // With the initial values the first interstitial has to wait until 300 + 300 = 600 s of real
    // time. One shown at 612.4 s is stamped 613, so the next is possible from 913 s.
    if (now < static_cast<double>(minTimeBetweenInterstitials + lastInterstitialShownAt)) return;
    lastInterstitialShownAt =
        static_cast<int32_t>(std::ceil(runtime().time().realTimeSinceStartup()));
    ShowInterstitial();
}
