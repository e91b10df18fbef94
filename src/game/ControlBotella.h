// The bottle controller, heart of play: grab, drag and throw under the finger, the spin decay,
// the landing judgement and scoring, the landing marks, the best score and the daily counters,
// and publishing a finished run. It sits on the bottle's main body.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ObjectTemplate.h"
#include "engine/PhysicsWorld.h"
#include "engine/Plane.h"
#include "engine/RigidBody.h"
#include "engine/UiText.h"

class Misiones;

class ControlBotella : public engine::Behaviour {
public:
    ControlBotella();

    // Scene references and state, in declaration order.
    engine::Object* posicionAnclaje = nullptr;  // the kinematic anchor the finger drags
    engine::Joint* ejeAnclaje = nullptr;        // the anchor's hinge to the world, while held
    engine::Joint* eje = nullptr;            // the hinge from the bottle to the anchor, while held
    engine::RigidBody* rbBotella = nullptr;  // the bottle's main body
    bool botellaAgarrada = false;            // the finger holds the bottle
    engine::Plane planoCosa;                 // the drag plane z = 0 the finger's ray meets
    engine::Object* botella = nullptr;       // the bottle object "Botella"
    engine::Object* botella2 = nullptr;      // the water, the heavy ball sliding in the bottle
    engine::Object* Suelo = nullptr;         // the floor (the table)
    engine::ObjectTemplate prefabSueloWin, prefabSueloEpic, prefabSueloFail;  // landing marks
    float contadorSegundos = 0;     // seconds since the last judgement
    float tiempoDeColision = 0;     // seconds at rest on the floor, toward the judgement
    bool yaColisiono = false;       // judged; false from the floor's touch until the judgement
    bool touchBlocked = false;      // released unjudged: no new grab until it is judged
    bool estuvoBocaAbajo = false;   // was upside down during this throw
    bool estuvoBocaArriba = false;  // was upright in the air during this throw
    bool recienLanzada = false;     // thrown since the last judgement
    int32_t puntosActuales = 0;     // the score of the run
    engine::Object* canvasInicial = nullptr;     // the menu canvas, carrying CanvasScript
    engine::ObjectTemplate notLoopedPrefab;      // the "Not looped!" pop-up
    engine::UiText* puntuacionInGame = nullptr;  // the score shown during a run
    float posicionFinalManchaY = 0;        // the next mark's height: newer marks lie over older
    engine::Object* SFXManager = nullptr;  // the object carrying the sound-cue player
    static int32_t muertesHastaAnuncio;    // fails toward the next interstitial; survives reloads
    Misiones* scriptMisiones = nullptr;
    float contadorAereo = 0;  // seconds in the air since the throw
    int32_t contadorLanzamientosDiarios = 0;
    int32_t contadorLanzamientosEpicos = 0;
    int32_t contadorLanzamientosEpicosDiarios = 0;
    int32_t contadorPuntosDiarios = 0;
    bool puntoPreEpic = false;   // the last landing was a normal one
    bool epicPreEpic = false;    // the last landing was an epic one
    engine::Vec3 angular1{};     // the bottle's spin at the throw, decaying until the first impact
    engine::Vec3 angular2{};     // the water's spin at the throw, likewise
    bool primerImpacto = false;  // the spin decay is over (slowed below a throw, or done)
    float contadorLerpTorque = 0;  // the spin decay's progress, 0 to 1

    void Start() override;
    void Update() override;
    void OnContactBegin(const engine::Contact& choque) override;
    void OnContactStay(const engine::Contact& choque) override;
    void OnContactEnd(const engine::Contact& choque) override;

    void ReiniciarPosicion();
    void PosicionMancha(const std::string& accion);
    void ReiniciarContadoresDiarios();
    void ResetearMuertesHastaAnuncio();
    void ContadorDeMuertesDeLaSesion();

    // The roll angle of `botella` in degrees, as the engine reports it.
    float RollAngle() const;

private:
    void PressBottle();
    bool PosicionarClick();
    void HoldBottle();
    void ReleaseBottle();
    void QuitarInicio();
    void SpinDecay();
    void TrackOrientation();
    void Judge();
    void NormalLanding();
    void EpicLanding();
    void NotLoopedLanding();
    void FailLanding();
    void ClosingSteps();
    void PlaceMark(const engine::ObjectTemplate& mark);
    void ContadorPuntos(int32_t puntosASumar);
    void ActualizarPuntuacionInGame();
    void GuardarHighscore();
    void PublicarPuntos();
    void Report(const std::string& key);
    void Cue(const std::string& cue);
    engine::Ray PointerRay() const;
};
