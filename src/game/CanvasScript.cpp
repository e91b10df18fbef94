#include "game/CanvasScript.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TrailRenderer.h"
#include "game/AdsManager.h"
#include "game/Collection.h"
#include "game/ControlBotella.h"
#include "game/ControlCentral.h"
#include "game/DisplayMetricsUtil.h"
#include "game/ManoTapon.h"
#include "game/Misiones.h"
#include "game/progress/SavedProgress.h"
#include "game/words/Words.h"

namespace {

// Play time, in game seconds.
constexpr float kSegundosPorMinuto = 120.0f;
constexpr int32_t kMaxMinutosSesion = 17;
constexpr int32_t kMinutosMisionSesion = 5;
constexpr int32_t kMinutosMisionDia = 15;

// The star gift.
constexpr int32_t kPrecioRegalo = 3;
constexpr float kSegundosRegalo = 20.0f;

// The cleaning box: local heights in canvas units, slide length in game seconds.
constexpr float kCuadroFuera = 1040.0f;
constexpr float kCuadroDentro = 507.0f;
constexpr float kCuadroUmbral = 700.0f;
constexpr float kSegundosSlide = 1.0f;
constexpr const char* kTagRoja = "ManchaSueloRoja";
constexpr const char* kTagAzul = "ManchaSueloAzul";
constexpr const char* kTagDorada = "ManchaSueloDorada";

// Nickname and music.
constexpr const char* kPidoNick = "Max. 7 letters...";
constexpr float kSegundosPistaInicio = 30.0f;
constexpr float kVolumenMusica = 0.1f;

// Ads: banner heights in density-independent points, check period in game seconds.
constexpr int kBannerPequeno = 32, kBannerMedio = 50, kBannerGrande = 90;
constexpr int kAltoPantallaPequena = 400, kAltoPantallaMedia = 720;
constexpr float kSegundosEntreChequeos = 25.0f;
constexpr float kSegundosChequeoTrasVideo = 5.0f;

}  // namespace

// Scene set-up ------------------------------------------------------------------------------------

void CanvasScript::Start() {
    controlCentral = scene().Find("ControlCentral")->Get<ControlCentral>();
    cam1 = scene().mainCamera();
    cam2 = cam1->object().FindChild("BotellaCam")->Get<engine::Camera>();
    ChangeCanvasMenu(CanvasMenu::Main);
    runtime().device().keepScreenOn = true;
    MostrarLocalHighscore();
    DetectarSiYaPusoNick();
    InicializarMusica();
    LeerDesbloqueos();
    MostrarEstrellas();
    progress::SavedProgress saved(runtime().store());
    CambiarTrail(saved.Get(progress::kUltimoTrail));
    CambiarBotella(saved.Get(progress::kUltimoModeloBotella));
    LoadBanner();
    StartRoutine(CheckForAdsRoutine());
}

// Screens and runs --------------------------------------------------------------------------------

void CanvasScript::ChangeCanvasMenu(CanvasMenu _newMenu) {
    currentCanvasMenu = _newMenu;
    menuMain->SetActive(_newMenu == CanvasMenu::Main);
    menuOptions->SetActive(_newMenu == CanvasMenu::Options);
    menuScores->SetActive(_newMenu == CanvasMenu::Scores);
    menuGame->SetActive(_newMenu == CanvasMenu::Game);
    menuMissions->SetActive(_newMenu == CanvasMenu::Mission);
}

void CanvasScript::BotonScores() {
    PlayClick();
    ChangeCanvasMenu(CanvasMenu::Scores);
}

void CanvasScript::BotonOptions() {
    PlayClick();
    ChangeCanvasMenu(CanvasMenu::Options);
}

void CanvasScript::BotonMisions() {
    PlayClick();
    ChangeCanvasMenu(CanvasMenu::Mission);
}

void CanvasScript::BotonHome() {
    PlayClick();
    ChangeCanvasMenu(CanvasMenu::Main);
}

void CanvasScript::BotonJuegoTarvo() {
    PlayClick();
    runtime().device().OpenUrl(runtime().settings().Get("url.otro_juego"));
}

void CanvasScript::EmpezarJuego() {
    ChangeCanvasMenu(CanvasMenu::Game);
    avisoComoEmpezar->SetActive(false);
}

void CanvasScript::AcabarJuego() {
    PlayClick();
    ChangeCanvasMenu(CanvasMenu::Main);
    BottleControl().ReiniciarPosicion();
}

void CanvasScript::MostrarLocalHighscore() {
    LocalHighscore->text =
        std::to_string(progress::SavedProgress(runtime().store()).Get(progress::kLocalHighscore));
}

void CanvasScript::MostrarEstrellas() {
    const int32_t n = progress::SavedProgress(runtime().store()).Get(progress::kEstrellas);
    contadorEstrellas->text = std::to_string(n);
    contadorEstrellasOptions->text = std::to_string(n) + "/3";
}

void CanvasScript::Update() {
    if (currentCanvasMenu == CanvasMenu::Game) tiempoSesion += runtime().time().deltaTime();
    if (minutosSesion > kMaxMinutosSesion) return;
    // A minute counts once the time is strictly past it, and at most one per frame.
    if (tiempoSesion <= static_cast<float>(minutosSesion) * kSegundosPorMinuto) return;
    ++minutosSesion;
    progress::SavedProgress saved(runtime().store());
    minutosSesionTotal = saved.Add(progress::kMinutosSesionTotal, 1);
    if (minutosSesion > kMinutosMisionSesion) Report("Sesion5Minutos");
    if (minutosSesionTotal > kMinutosMisionDia) Report("Jugar15Minutos");
}

// Trails, bottle models and the star gift ---------------------------------------------------------

void CanvasScript::CambiarTrail(int32_t colorTrail) {
    PlayClick();
    // An index no button has (a damaged stored choice) is refused like a locked colour.
    if (colorTrail < 0 || colorTrail >= collection::kTrailCount) return;
    if (!muestraBotonTrail[static_cast<size_t>(colorTrail)]->activeSelf()) return;
    for (engine::UiButton* boton : botonTrail) boton->outline = false;
    botonTrail[static_cast<size_t>(colorTrail)]->outline = true;
    if (colorTrail == 0) {
        trailBotella->SetActive(false);
    } else {
        trailBotella->SetActive(true);
        engine::Color colour = collection::TrailColour(colorTrail);
        colour.a = collection::kTrailAlpha;
        trailBotella->Get<engine::TrailRenderer>()->baseColor = colour;
    }
    progress::SavedProgress(runtime().store()).Set(progress::kUltimoTrail, colorTrail);
}

void CanvasScript::CambiarBotella(int32_t modeloBotella) {
    PlayClick();
    if (modeloBotella < 0 || modeloBotella >= collection::kBottleCount) return;
    const auto i = static_cast<size_t>(modeloBotella);
    if (!muestraBotonBotella[i]->activeSelf()) return;
    for (engine::UiButton* boton : botonModeloBotella) boton->outline = false;
    botonModeloBotella[i]->outline = true;
    Botella->object().Get<engine::Sprite>()->picture = spriteBotella[i];
    progress::SavedProgress(runtime().store()).Set(progress::kUltimoModeloBotella, modeloBotella);
}

void CanvasScript::LeerDesbloqueos() {
    progress::SavedProgress saved(runtime().store());
    for (int32_t i = 1; i < collection::kTrailCount; ++i)
        TrailFlag(i) = saved.Get(progress::kColorDesbloqueado[static_cast<size_t>(i - 1)]);
    for (int32_t i = 1; i < collection::kBottleCount; ++i)
        BottleFlag(i) = saved.Get(progress::kBotellaDesbloqueada[static_cast<size_t>(i - 1)]);
    MaterializarDesbloqueos();
}

void CanvasScript::MaterializarDesbloqueos() {
    // Only ever unlocks: a preview is never hidden again, a padlock never shown again.
    for (int32_t i = 1; i < collection::kTrailCount; ++i)
        if (TrailFlag(i) == 1) muestraBotonTrail[static_cast<size_t>(i)]->SetActive(true);
    for (int32_t i = 1; i < collection::kBottleCount; ++i) {
        if (BottleFlag(i) != 1) continue;
        candadoBotella[static_cast<size_t>(i)]->SetActive(false);
        muestraBotonBotella[static_cast<size_t>(i)]->SetActive(true);
    }
}

void CanvasScript::GuardarDesbloqueos() {
    progress::SavedProgress saved(runtime().store());
    for (int32_t i = 1; i < collection::kTrailCount; ++i)
        if (TrailFlag(i) == 1)
            saved.Set(progress::kColorDesbloqueado[static_cast<size_t>(i - 1)], 1);
    for (int32_t i = 1; i < collection::kBottleCount; ++i)
        if (BottleFlag(i) == 1)
            saved.Set(progress::kBotellaDesbloqueada[static_cast<size_t>(i - 1)], 1);
}

void CanvasScript::ComprarRegalo() {
    progress::SavedProgress saved(runtime().store());
    const int32_t estrellas = saved.Get(progress::kEstrellas);
    if (estrellas < kPrecioRegalo) return;
    PlayClick();
    // Each of the thirteen prizes 1 in 13, owned or not.
    const int32_t premio = runtime().random().Range(1, collection::kPrizeCount + 1);
    saved.Add(progress::kEstrellas, -kPrecioRegalo);
    MostrarEstrellas();
    AnimacionRegalo(premio);
}

void CanvasScript::AnimacionRegalo(int32_t premio) {
    if (premio < 1 || premio > collection::kPrizeCount) {
        engine::Log::Error("No gift numbered " + std::to_string(premio));
        return;
    }
    bloqueoPantalla->SetActive(true);
    camionRegalo->SetActive(true);
    cajaRegalo->SetActive(true);
    fondoRegalo->SetActive(true);
    textoRegalo->object().SetActive(true);
    Invoke(&CanvasScript::DesactivarAnimacionRegalo, "DesactivarAnimacionRegalo", kSegundosRegalo);
    if (premio >= collection::kFirstBottlePrize) {
        const int32_t modelo = premio - collection::kFirstBottlePrize + 1;
        objetoRegalo->picture = spriteBotella[static_cast<size_t>(modelo)];
        objetoRegalo->object().SetActive(true);
        BottleFlag(modelo) = 1;
        textoRegalo->text = Texto(collection::BottleGiftText(modelo));
    } else {
        trailRegalo->tint = collection::TrailColour(premio);
        trailRegalo->object().SetActive(true);
        flechitaTrailRegalo->SetActive(true);
        TrailFlag(premio) = 1;
        textoRegalo->text = Texto(collection::TrailGiftText(premio));
    }
    // Stored at once; the selection buttons learn of it when the animation ends.
    GuardarDesbloqueos();
    Invoke(&CanvasScript::LeerDesbloqueos, "LeerDesbloqueos", kSegundosRegalo);
}

void CanvasScript::DesactivarAnimacionRegalo() {
    camionRegalo->SetActive(false);
    cajaRegalo->SetActive(false);
    fondoRegalo->SetActive(false);
    objetoRegalo->object().SetActive(false);
    trailRegalo->object().SetActive(false);
    flechitaTrailRegalo->SetActive(false);
    textoRegalo->object().SetActive(false);
    bloqueoPantalla->SetActive(false);
}

// The landing-mark cleaning box -------------------------------------------------------------------

void CanvasScript::MinimenuBorrar() {
    // A slide already under way goes on; a second one may run alongside it.
    if (cuadroBorrar->localPosition().y > kCuadroUmbral)
        TransicionBorrar();
    else
        TransicionOcultarBorrar();
}

void CanvasScript::TransicionBorrar() { StartRoutine(SlideIn()); }

void CanvasScript::TransicionOcultarBorrar() { StartRoutine(SlideOut()); }

engine::Routine CanvasScript::SlideIn() {
    float currentLerpTime = 0;
    const float totalLerpTime = kSegundosSlide;
    const float borrarOrigen = kCuadroFuera;
    const float borrarDestino = kCuadroDentro;
    cuadroBorrar->SetActive(true);
    CargarTextosManchas(true);
    while (currentLerpTime < totalLerpTime) {
        currentLerpTime += runtime().time().deltaTime();
        const float t = std::clamp(currentLerpTime / totalLerpTime, 0.0f, 1.0f);
        cuadroBorrar->SetLocalPosition({0, borrarOrigen + t * (borrarDestino - borrarOrigen), 0});
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

engine::Routine CanvasScript::SlideOut() {
    float currentLerpTime = 0;
    const float totalLerpTime = kSegundosSlide;
    const float borrarOrigen = kCuadroDentro;
    const float borrarDestino = kCuadroFuera;
    auto step = [&] {
        currentLerpTime += runtime().time().deltaTime();
        const float t = std::clamp(currentLerpTime / totalLerpTime, 0.0f, 1.0f);
        cuadroBorrar->SetLocalPosition({0, borrarOrigen + t * (borrarDestino - borrarOrigen), 0});
    };
    step();
    co_await engine::NextFrame{};
    while (currentLerpTime < totalLerpTime) {
        step();
        co_await engine::NextFrame{};
    }
    cuadroBorrar->SetActive(false);
    co_await engine::NextFrame{};
}

void CanvasScript::CargarTextosManchas(bool contar) {
    int32_t rojas = 0, azules = 0, doradas = 0;
    if (contar) {
        doradas = CountMarks(kTagDorada, false);
        azules = CountMarks(kTagAzul, false);
        rojas = CountMarks(kTagRoja, false);
    }
    textoContadorRojos->text = Texto("Redspots: ") + std::to_string(rojas);
    textoContadorAzules->text = Texto("Bluespots: ") + std::to_string(azules);
    textoContadorDorados->text = Texto("Goldenspots: ") + std::to_string(doradas);
}

void CanvasScript::BtnBorrar() {
    barrerSFX->Play();
    const int32_t doradas = CountMarks(kTagDorada, true);
    const int32_t azules = CountMarks(kTagAzul, true);
    const int32_t rojas = CountMarks(kTagRoja, true);
    CargarTextosManchas(false);
    // At most one key of each pair; the higher threshold wins.
    const int32_t total = doradas + azules + rojas;
    if (total >= 75)
        Report("Borrar75Totales");
    else if (total >= 45)
        Report("Borrar45Totales");
    if (doradas >= 3)
        Report("Borrar3Doradas");
    else if (doradas == 2)
        Report("Borrar2Doradas");
    if (azules >= 20)
        Report("Borrar20Azules");
    else if (azules >= 12)
        Report("Borrar12Azules");
    if (rojas >= 50)
        Report("Borrar50Rojas");
    else if (rojas >= 30)
        Report("Borrar30Rojas");
}

std::string CanvasScript::Texto(std::string_view english) const {
    return words::Say(words::LanguageFor(runtime().device().language), english);
}

int32_t CanvasScript::CountMarks(const char* tag, bool remove) {
    // The next mark goes back to the floor's height before any count or removal.
    BottleControl().PosicionMancha("Reiniciar");
    const std::vector<engine::Object*> marks = scene().FindAllWithTag(tag);
    if (remove)
        for (engine::Object* mark : marks) scene().Destroy(*mark);
    return static_cast<int32_t>(marks.size());
}

// Nickname and music ------------------------------------------------------------------------------

void CanvasScript::DetectarSiYaPusoNick() {
    const std::string nick = progress::SavedProgress(runtime().store()).Get(progress::kNickname);
    engine::UiText* caja = cajetinNick->Get<engine::UiText>();
    // The leaderboard's stand-in name counts as no nickname at all.
    if (nick == progress::kNickname.defaultValue || nick.empty()) {
        avisoPonerNick->SetActive(true);
        avisoComoEmpezar->SetActive(false);
        caja->text = Texto(kPidoNick);
        Nick->text.clear();  // the request shows (dimmed) in the empty entry
    } else {
        avisoPonerNick->SetActive(false);
        Invoke(&CanvasScript::NoSabeEmpezar, "NoSabeEmpezar", kSegundosPistaInicio);
        caja->text = nick;
        // The stored nickname is the entry's own text: drawn as the player's name, not as a
        // hint, and edited from there.
        Nick->text = nick;
    }
}

void CanvasScript::NoSabeEmpezar() {
    avisoComoEmpezar->SetActive(currentCanvasMenu != CanvasMenu::Game);
}

void CanvasScript::BotonAyuda() {
    PlayClick();
    if (avisoPonerNick->activeSelf())
        manoTapon->Mostrar();
    else
        NoSabeEmpezar();
}

void CanvasScript::GuardarNick() {
    cajetinNick->Get<engine::UiText>()->text = Nick->text;
    progress::SavedProgress(runtime().store()).Set(progress::kNickname, Nick->text);
    DetectarSiYaPusoNick();
}

void CanvasScript::InicializarMusica() {
    if (progress::SavedProgress(runtime().store()).Get(progress::kVolumenMusica) == 1) {
        musica->SetVolume(kVolumenMusica);
        iconoMusica->picture = musicaActiva;
    } else {
        musica->SetVolume(0);
        iconoMusica->picture = musicaMuted;
    }
}

void CanvasScript::CambiarMusica() {
    PlayClick();
    progress::SavedProgress saved(runtime().store());
    // Decided by the live volume, not by the stored choice.
    if (musica->volume() == kVolumenMusica) {
        musica->SetVolume(0);
        iconoMusica->picture = musicaMuted;
        saved.Set(progress::kVolumenMusica, 0);
    } else {
        musica->SetVolume(kVolumenMusica);
        iconoMusica->picture = musicaActiva;
        saved.Set(progress::kVolumenMusica, 1);
    }
}

// Banner layout and rewarded videos ---------------------------------------------------------------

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

// Helpers -----------------------------------------------------------------------------------------

void CanvasScript::PlayClick() { clickSFX->Play(); }

void CanvasScript::Report(const std::string& key) { scriptMisiones->MisionCompleta(key); }

ControlBotella& CanvasScript::BottleControl() const {
    return *Botella->object().Get<ControlBotella>();
}

int32_t& CanvasScript::TrailFlag(int32_t colorTrail) {
    static constexpr std::array<int32_t CanvasScript::*, 5> kFlags{
        &CanvasScript::color1Desbloqueado, &CanvasScript::color2Desbloqueado,
        &CanvasScript::color3Desbloqueado, &CanvasScript::color4Desbloqueado,
        &CanvasScript::color5Desbloqueado};
    return this->*kFlags[static_cast<size_t>(colorTrail - 1)];
}

int32_t& CanvasScript::BottleFlag(int32_t modeloBotella) {
    static constexpr std::array<int32_t CanvasScript::*, 8> kFlags{
        &CanvasScript::botella1Desbloqueada, &CanvasScript::botella2Desbloqueada,
        &CanvasScript::botella3Desbloqueada, &CanvasScript::botella4Desbloqueada,
        &CanvasScript::botella5Desbloqueada, &CanvasScript::botella6Desbloqueada,
        &CanvasScript::botella7Desbloqueada, &CanvasScript::botella8Desbloqueada};
    return this->*kFlags[static_cast<size_t>(modeloBotella - 1)];
}
