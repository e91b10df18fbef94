/*
 * Stands in for an ad network: the first Initialize stores its callback for Poll to run, and show
 * requests call back with false before returning.
 */
#include "engine/OfflineAdBridge.h"

#include <utility>

#include "engine/Log.h"

namespace engine {

void OfflineAdBridge::Initialize(const AdConfig&, std::function<void()> onReady) {
    if (initialised_) {
        Log::Error("The ad network is already configured; the second configuration is ignored");
        return;
    }
    initialised_ = true;
    pendingReady_ = std::move(onReady);  // reported on the main loop, next frame
}

void OfflineAdBridge::ShowInterstitial(const std::string&, InterstitialClosed onClosed) {
    if (onClosed) onClosed(false);
}

void OfflineAdBridge::ShowRewarded(const std::string&, const std::string&,
                                   RewardedClosed onClosed) {
    if (onClosed) onClosed(false, false);
}

void OfflineAdBridge::Poll() {
    // Emptied before the call, so the callback runs once even if it polls again.
    if (pendingReady_) std::exchange(pendingReady_, nullptr)();
}

}  // namespace engine
