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
    engine::Object* posicionAnclaje = nullptr;
    engine::Joint* ejeAnclaje = nullptr;
    engine::Joint* eje = nullptr;
    engine::RigidBody* rbBotella = nullptr;
    bool botellaAgarrada = false;
    engine::Plane planoCosa;
    engine::Object* botella = nullptr;
    engine::Object* botella2 = nullptr;
    engine::Object* Suelo = nullptr;
    engine::ObjectTemplate prefabSueloWin, prefabSueloEpic, prefabSueloFail;
    float contadorSegundos = 0;
    float tiempoDeColision = 0;
    bool yaColisiono = false;
    bool touchBlocked = false;
    bool estuvoBocaAbajo = false;
    bool estuvoBocaArriba = false;
    bool recienLanzada = false;
    int32_t puntosActuales = 0;
    engine::Object* canvasInicial = nullptr;
    engine::ObjectTemplate notLoopedPrefab;
    engine::UiText* puntuacionInGame = nullptr;
    float posicionFinalManchaY = 0;
    engine::Object* SFXManager = nullptr;
    static int32_t muertesHastaAnuncio;  // fails toward the next interstitial; survives reloads
    Misiones* scriptMisiones = nullptr;
    float contadorAereo = 0;
    int32_t contadorLanzamientosDiarios = 0;
    int32_t contadorLanzamientosEpicos = 0;
    int32_t contadorLanzamientosEpicosDiarios = 0;
    int32_t contadorPuntosDiarios = 0;
    bool puntoPreEpic = false;
    bool epicPreEpic = false;
    engine::Vec3 angular1{};
    engine::Vec3 angular2{};
    bool primerImpacto = false;
    float contadorLerpTorque = 0;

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
