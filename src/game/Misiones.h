// The mission controller: the day's three missions picked from the date, the new-day reset,
// completion by key, the fourth slot, the star balance, the score-goal bonus, the completion
// pop-up and the missions screen's rewarded-video button. The scene owns it and every object it
// refers to; the mission numbers live in memory only and are computed again at each scene start.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/UiText.h"
#include "game/progress/Keys.h"

class ControlCentral;

class Misiones : public engine::Behaviour {
public:
    ControlCentral* controlCentral = nullptr;
    int32_t misionA = 0;  // the day's three missions, by number in the catalogue
    int32_t misionB = 0;
    int32_t misionC = 0;
    engine::UiText* descripcionMisionA = nullptr;  // the missions' descriptions, A to C
    engine::UiText* descripcionMisionB = nullptr;
    engine::UiText* descripcionMisionC = nullptr;
    engine::Object* misionCheckA = nullptr;  // the ticks of missions A to D, shown once done
    engine::Object* misionCheckB = nullptr;
    engine::Object* misionCheckC = nullptr;
    engine::Object* misionCheckD = nullptr;
    engine::Object* botella = nullptr;       // the bottle object "Botella"
    engine::Object* objetoCanvas = nullptr;  // the menu canvas, carrying CanvasScript
    engine::Object* misionAd = nullptr;      // the rewarded-video key of the missions screen
    engine::UiText* avisoMisionCompletaParent =
        nullptr;                                    // the pop-up's title; its object is the pop-up
    engine::UiText* avisoMisionCompleta = nullptr;  // the pop-up's body

    void Start() override;
    void RandomizadorDeMisiones(int32_t dia, int32_t mes);
    void CheckNuevoDia();
    // Virtual only so that a test can stand in for the controller and record the reports.
    virtual void MisionCompleta(const std::string& nombreMision);
    void EstrellaBonus(int32_t estrellasBonus);
    void SumarEstrella(int32_t nuevasEstrellas);
    void ActualizarBotonVerAnuncio();
    void anuncioMisionAd();

private:
    // A shown text in the device's language.
    std::string Texto(std::string_view english) const;
    void CompletaMisionA();
    void CompletaMisionB();
    void CompletaMisionC();
    void CheckearMisionD();
    void MostrarMensajeLogroCompleto();
    void DesactivarMensajeLogroCompleto();
    // The steps shared by the three slots: store the flag, show the pop-up, pay, test slot D,
    // tick the slot.
    void CompletaMision(const progress::IntKey& completa, engine::Object* tick);

    // The date read from the device's clock by this scene start: the roster and the new-day test
    // see the same day even when the start falls on midnight.
    engine::LocalDate hoy_;
};
