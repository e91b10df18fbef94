// The menu controller of the game scene: the scene set-up, the five screens and their switch,
// the start and end of a run, the highscore and star labels, play-time counting, trails and
// bottle models with the star gift, the landing-mark cleaning box, the nickname and the music
// switch, and the banner layout with the rewarded video of the missions screen.
// Its concerns are in files of their own: CanvasScript.cpp (set-up, screens and runs, play time),
// CanvasScriptGift.cpp, CanvasScriptCleaning.cpp, CanvasScriptNickname.cpp, CanvasScriptMusic.cpp
// and CanvasScriptAds.cpp.
// One per game scene, on the canvas object; the scene owns it and every object it refers to, and
// its delayed calls and routines end with it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/RigidBody.h"
#include "engine/Routine.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "engine/UiTextField.h"
#include "game/CanvasMenu.h"

class ControlBotella;
class ControlCentral;
class ManoTapon;
class Misiones;

class CanvasScript : public engine::Behaviour {
public:
    ControlCentral* controlCentral = nullptr;
    CanvasMenu currentCanvasMenu = CanvasMenu::Main;  // the screen shown
    engine::Object* menuMain = nullptr;
    engine::Object* menuMissions = nullptr;
    engine::Object* menuOptions = nullptr;
    engine::Object* menuScores = nullptr;
    engine::Object* menuGame = nullptr;
    engine::RigidBody* Botella = nullptr;                   // the bottle's main body
    engine::AudioSource* musica = nullptr;                  // the music loop
    engine::UiImage* iconoMusica = nullptr;                 // the music key's icon
    std::string musicaActiva;                               // picture of the music-on icon
    std::string musicaMuted;                                // picture of the music-off icon
    engine::UiText* LocalHighscore = nullptr;               // the best score, on the main screen
    engine::UiTextField* Nick = nullptr;                    // the nickname entry
    engine::Object* cajetinNick = nullptr;                  // the nickname box (with a text label)
    engine::Object* avisoPonerNick = nullptr;               // "Choose your nickname:"
    engine::Object* avisoComoEmpezar = nullptr;             // the start hint of the "?" key
    engine::UiText* contadorEstrellas = nullptr;            // the star balance, main screen
    engine::UiText* contadorEstrellasOptions = nullptr;     // the same, collection screen
    engine::Object* trailBotella = nullptr;                 // carries the TrailRenderer
    std::array<engine::UiButton*, 6> botonTrail{};          // trail keys, 0 is no trail
    std::array<engine::UiButton*, 9> botonModeloBotella{};  // bottle model keys
    std::array<std::string, 9> spriteBotella{};             // pictures of the nine models
    std::array<engine::Object*, 9> candadoBotella{};        // 1..8 used
    std::array<engine::Object*, 9> muestraBotonBotella{};   // a key's model, shown once unlocked
    std::array<engine::Object*, 6> muestraBotonTrail{};     // a key's ribbon, shown once unlocked
    // Unlock flags (1: unlocked) of trail colours 1..5 and bottle models 1..8.
    int32_t color1Desbloqueado = 0, color2Desbloqueado = 0, color3Desbloqueado = 0,
            color4Desbloqueado = 0, color5Desbloqueado = 0;
    int32_t botella1Desbloqueada = 0, botella2Desbloqueada = 0, botella3Desbloqueada = 0,
            botella4Desbloqueada = 0, botella5Desbloqueada = 0, botella6Desbloqueada = 0,
            botella7Desbloqueada = 0, botella8Desbloqueada = 0;
    Misiones* scriptMisiones = nullptr;
    engine::AudioSource* clickSFX = nullptr;         // a key's click
    engine::AudioSource* barrerSFX = nullptr;        // the cleaning sweep
    float tiempoSesion = 0;                          // seconds played in this session
    int32_t minutosSesion = 1;                       // the next whole minute of play to count
    int32_t minutosSesionTotal = 0;                  // minutes played today, as stored
    engine::Camera* cam1 = nullptr;                  // the main camera (found at Start)
    engine::Camera* cam2 = nullptr;                  // the bottle camera under it (found at Start)
    engine::Object* fondoRegalo = nullptr;           // the gift's card
    engine::Object* cajaRegalo = nullptr;            // the gift's box
    engine::Object* camionRegalo = nullptr;          // the truck that brings the gift
    engine::UiImage* objetoRegalo = nullptr;         // a bottle model won
    engine::UiImage* trailRegalo = nullptr;          // a trail colour won
    engine::Object* flechitaTrailRegalo = nullptr;   // the arrow beside a won trail
    engine::UiText* textoRegalo = nullptr;           // the gift's name
    engine::Object* bloqueoPantalla = nullptr;       // the shade over the screen during the gift
    engine::Object* cuadroBorrar = nullptr;          // the landing-mark cleaning box
    engine::UiText* textoContadorRojos = nullptr;    // the box's count of red (failed) marks
    engine::UiText* textoContadorAzules = nullptr;   // of blue (landed) marks
    engine::UiText* textoContadorDorados = nullptr;  // of gold (epic) marks
    ManoTapon* manoTapon = nullptr;                  // the first-time player's hand at the cap

    void Start() override;
    void Update() override;

    // Screens and runs.
    void ChangeCanvasMenu(CanvasMenu _newMenu);
    void BotonScores();
    void BotonOptions();
    void BotonMisions();
    void BotonHome();
    void BotonJuegoTarvo();
    void EmpezarJuego();
    void AcabarJuego();
    void MostrarLocalHighscore();
    void MostrarEstrellas();

    // Trails, bottle models and the star gift.
    void CambiarTrail(int32_t colorTrail);
    void CambiarBotella(int32_t modeloBotella);
    void LeerDesbloqueos();
    void MaterializarDesbloqueos();
    void GuardarDesbloqueos();
    void ComprarRegalo();
    void AnimacionRegalo(int32_t premio);
    void DesactivarAnimacionRegalo();

    // The landing-mark cleaning box.
    void MinimenuBorrar();
    void TransicionBorrar();
    void TransicionOcultarBorrar();
    void CargarTextosManchas(bool contar);
    void BtnBorrar();

    // Nickname and music.
    void DetectarSiYaPusoNick();
    void NoSabeEmpezar();
    // The "?" key: the start hint once a nickname is stored; before that the hint stays hidden
    // and the hand at the cap comes back.
    void BotonAyuda();
    void GuardarNick();
    void InicializarMusica();
    void CambiarMusica();

    // Banner layout and rewarded videos.
    void LoadBanner();
    void PonerSizePantallaCompletaDependiendoDeBanner(bool isBannerOn);
    void CheckForAds();
    void TareasOnRewardedLoaded();
    void VerRewardedMisionAnuncio();
    void OnRewardedComplete(bool _displayed, bool _success);

private:
    engine::Routine CheckForAdsRoutine();
    engine::Routine SlideIn();
    engine::Routine SlideOut();
    void PlayClick();
    void Report(const std::string& key);
    // A shown text in the device's language.
    std::string Texto(std::string_view english) const;
    ControlBotella& BottleControl() const;
    // The unlock flag of trail colour 1..5 and of bottle model 1..8.
    int32_t& TrailFlag(int32_t colorTrail);
    int32_t& BottleFlag(int32_t modeloBotella);
    // Counts (and with `remove`, removes) the landing marks of one colour.
    int32_t CountMarks(const char* tag, bool remove);
    // Lives exactly as long as this controller: the ad bridge's close callback holds it weakly,
    // so a video that closes after the scene has gone finds no controller to call.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};
