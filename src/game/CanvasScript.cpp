/*
 * Switches between the five menu screens, shows the saved score and stars, and counts play time
 * towards two missions. Start fetches the scene's objects, then fills the screens from the store.
 * The button handlers and run handlers go through ChangeCanvasMenu, and the screen it records
 * decides whether Update lets the session clock run. Counted minutes go to the store and on to the
 * missions through Report.
 */
#include "game/CanvasScript.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/ControlBotella.h"
#include "game/ControlCentral.h"
#include "game/Misiones.h"
#include "game/progress/SavedProgress.h"
#include "game/words/Words.h"

namespace {

// Play time, in game seconds.
constexpr float kSegundosPorMinuto = 120.0f;
// Compared with > before a minute is added, so counting goes on at 17 and ends once minutosSesion
// is 18.
constexpr int32_t kMaxMinutosSesion = 17;
constexpr int32_t kMinutosMisionSesion = 5;
constexpr int32_t kMinutosMisionDia = 15;

}  // namespace

// Scene set-up ------------------------------------------------------------------------------------

void CanvasScript::Start() {
    // The scene must hold an object of this name, and the main camera a child "BotellaCam": both
    // results are used without a null check. cam1 has to be set first because cam2 is looked up
    // beneath it.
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
    // Update reads this value, so a screen switched on without this method would leave the session
    // clock out of step.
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

// Unlike BotonHome this also calls ReiniciarPosicion on the bottle. The session time is left
// alone, so it adds up over several runs.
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
    // Only the clock depends on the screen; the checks below run on the other screens too, so
    // minutes still owed are counted there, one per frame.
    if (currentCanvasMenu == CanvasMenu::Game) tiempoSesion += runtime().time().deltaTime();
    if (minutosSesion > kMaxMinutosSesion) return;
    // A minute counts once the time is strictly past it, and at most one per frame.
    if (tiempoSesion <= static_cast<float>(minutosSesion) * kSegundosPorMinuto) return;
    ++minutosSesion;
    progress::SavedProgress saved(runtime().store());
    minutosSesionTotal = saved.Add(progress::kMinutosSesionTotal, 1);
    // With minutosSesion at 5 the time must pass 5 * 120 = 600 s; the count becomes 6 and the
    // mission is reported. It is reported again at each later counted minute, so MisionCompleta
    // gets the same key repeatedly.
    if (minutosSesion > kMinutosMisionSesion) Report("Sesion5Minutos");
    // Uses the stored total, which carries over from earlier sessions: first true at 16.
    if (minutosSesionTotal > kMinutosMisionDia) Report("Jugar15Minutos");
}

// Helpers -----------------------------------------------------------------------------------------

void CanvasScript::PlayClick() { clickSFX->Play(); }

void CanvasScript::Report(const std::string& key) { scriptMisiones->MisionCompleta(key); }

std::string CanvasScript::Texto(std::string_view english) const {
    return words::Say(words::LanguageFor(runtime().device().language), english);
}

ControlBotella& CanvasScript::BottleControl() const {
    return *Botella->object().Get<ControlBotella>();
}

// Takes 1 to 5 without a check: 1 picks kFlags[0], and 0 would index far outside the array. The
// reference is to the member itself, so assigning to it changes the flag in memory but does not
// write the store.
int32_t& CanvasScript::TrailFlag(int32_t colorTrail) {
    static constexpr std::array<int32_t CanvasScript::*, 5> kFlags{
        &CanvasScript::color1Desbloqueado, &CanvasScript::color2Desbloqueado,
        &CanvasScript::color3Desbloqueado, &CanvasScript::color4Desbloqueado,
        &CanvasScript::color5Desbloqueado};
    return this->*kFlags[static_cast<size_t>(colorTrail - 1)];
}

// The same scheme as TrailFlag, with a valid range of 1 to 8.
int32_t& CanvasScript::BottleFlag(int32_t modeloBotella) {
    static constexpr std::array<int32_t CanvasScript::*, 8> kFlags{
        &CanvasScript::botella1Desbloqueada, &CanvasScript::botella2Desbloqueada,
        &CanvasScript::botella3Desbloqueada, &CanvasScript::botella4Desbloqueada,
        &CanvasScript::botella5Desbloqueada, &CanvasScript::botella6Desbloqueada,
        &CanvasScript::botella7Desbloqueada, &CanvasScript::botella8Desbloqueada};
    return this->*kFlags[static_cast<size_t>(modeloBotella - 1)];
}
