// The menu controller: the banner layout and the rewarded video of the missions screen.
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/AdsManager.h"
#include "game/CanvasScript.h"
#include "game/ControlBotella.h"
#include "game/ControlCentral.h"
#include "game/DisplayMetricsUtil.h"
#include "game/Misiones.h"

namespace {

// Banner heights in density-independent points, check period in game seconds.
constexpr int kBannerPequeno = 32, kBannerMedio = 50, kBannerGrande = 90;
constexpr int kAltoPantallaPequena = 400, kAltoPantallaMedia = 720;
constexpr float kSegundosEntreChequeos = 25.0f;
constexpr float kSegundosChequeoTrasVideo = 5.0f;

}  // namespace

void CanvasScript::LoadBanner() {
    if (AdsManager::instance) AdsManager::instance->ShowBanner(true);
    PonerSizePantallaCompletaDependiendoDeBanner(true);
}

void CanvasScript::PonerSizePantallaCompletaDependiendoDeBanner(bool isBannerOn) {
    if (!isBannerOn) {
        cam1->viewport = {0, 0, 1, 1};
        cam2->viewport = {0, 0, 1, 1};
        return;
    }
    const engine::Device& device = runtime().device();
    const int alto = device.screenHeight;  // pixels
    const float s = DisplayMetricsUtil::GetScale(device);
    // Density-independent points to pixels, rounded to the nearest pixel (halves up).
    auto px = [s](int puntos) { return static_cast<int>(s * static_cast<float>(puntos) + 0.5f); };
    const int puntos = alto <= px(kAltoPantallaPequena) ? kBannerPequeno
                       : alto <= px(kAltoPantallaMedia) ? kBannerMedio
                                                        : kBannerGrande;
    const float f = static_cast<float>(px(puntos)) / static_cast<float>(alto);
    // The cameras draw below the strip the banner takes at the top.
    cam1->viewport = {0, 0, 1, 1 - f};
    cam2->viewport = {0, 0, 1, 1 - f};
}

engine::Routine CanvasScript::CheckForAdsRoutine() {
    for (;;) {
        CheckForAds();
        co_await engine::WaitSeconds{kSegundosEntreChequeos};
    }
}

void CanvasScript::CheckForAds() {
    controlCentral->misiones->ActualizarBotonVerAnuncio();
    LoadBanner();
    if (AdsManager::instance && AdsManager::instance->IsRewardedReady()) TareasOnRewardedLoaded();
}

void CanvasScript::TareasOnRewardedLoaded() {
    controlCentral->misiones->ActualizarBotonVerAnuncio();
}

void CanvasScript::VerRewardedMisionAnuncio() {
    std::weak_ptr<char> vivo = alive_;
    if (!AdsManager::instance) {
        OnRewardedComplete(false, false);
        return;
    }
    AdsManager::instance->ShowRewarded([this, vivo](bool displayed, bool success) {
        if (vivo.expired()) {
            engine::Log::Error("A rewarded video closed after its game scene had gone");
            return;
        }
        OnRewardedComplete(displayed, success);
    });
    // Game time stands still under the video, so this runs 5 s after it has closed.
    Invoke(&CanvasScript::CheckForAds, "CheckForAds", kSegundosChequeoTrasVideo);
}

void CanvasScript::OnRewardedComplete(bool _displayed, bool _success) {
    if (_displayed && _success) {
        engine::Log::Info("Ad shown");
        controlCentral->misiones->SumarEstrella(1);
        controlCentral->controlBotella->ResetearMuertesHastaAnuncio();
    } else {
        engine::Log::Info("Ad closed");
    }
    controlCentral->misiones->ActualizarBotonVerAnuncio();
}
