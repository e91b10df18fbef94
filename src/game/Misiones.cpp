/*
 * Runs the day's missions from scene start to payout. Start reads the date once, picks three
 * missions from it, clears the stored flags if the date has changed and restores the ticks. A
 * reported key then goes through MisionCompleta to one slot, which stores its flag, shows the
 * pop-up, pays a star and tests whether the fourth slot is earned. Score goals share the pop-up
 * and the payout but store no flag.
 */
#include "game/Misiones.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/AdsManager.h"
#include "game/CanvasScript.h"
#include "game/ControlBotella.h"
#include "game/ControlCentral.h"
#include "game/MissionCatalogue.h"
#include "game/progress/SavedProgress.h"
#include "game/words/Words.h"

namespace {

constexpr const char* kTituloMision = "MISSION\nCOMPLETE";
constexpr const char* kTituloMeta = " GOAL\nREACHED!";
constexpr float kSegundosMensaje = 5.0f;  // game time the pop-up stays up
constexpr int32_t kEstrellasMisionD = 3;

}  // namespace

// The hub must be found before ActualizarBotonVerAnuncio, which does nothing without it, and hoy_
// must be set before the roster and the new-day test use it.
void Misiones::Start() {
    controlCentral = scene().Find("ControlCentral")->Get<ControlCentral>();
    hoy_ = runtime().device().Today();
    RandomizadorDeMisiones(hoy_.day, hoy_.month);
    CheckNuevoDia();
    // After the new-day test, so that a new day shows no ticks.
    progress::SavedProgress saved(runtime().store());
    if (saved.Get(progress::kMisionACompleta) == 1) misionCheckA->SetActive(true);
    if (saved.Get(progress::kMisionBCompleta) == 1) misionCheckB->SetActive(true);
    if (saved.Get(progress::kMisionCCompleta) == 1) misionCheckC->SetActive(true);
    if (saved.Get(progress::kMisionDCompleta) == 1) misionCheckD->SetActive(true);
    ActualizarBotonVerAnuncio();
}

// Depends on the date alone, so a scene reload on the same day gives the same missions. For 15
// June the sum is 21: A is 21 mod 11 + 1 = 11, B is 10 and C is 2.
void Misiones::RandomizadorDeMisiones(int32_t dia, int32_t mes) {
    const missions::DayRoster roster = missions::RosterFor(dia, mes);
    misionA = roster.a;
    descripcionMisionA->text = Texto(missions::Description(missions::SlotA(), misionA));
    misionB = roster.b;
    descripcionMisionB->text = Texto(missions::Description(missions::SlotB(), misionB));
    misionC = roster.c;
    descripcionMisionC->text = Texto(missions::Description(missions::SlotC(), misionC));
}

void Misiones::CheckNuevoDia() {
    const engine::LocalDate& hoy = hoy_;
    progress::SavedProgress saved(runtime().store());
    // All three parts must match, so the same day and month a year later still counts as new.
    if (saved.Get(progress::kUltimoDia) == hoy.day &&
        saved.Get(progress::kUltimoMes) == hoy.month && saved.Get(progress::kUltimoAno) == hoy.year)
        return;
    // Any other date is a new day, an earlier one too (a clock set back).
    saved.Set(progress::kMisionACompleta, 0);
    saved.Set(progress::kMisionBCompleta, 0);
    saved.Set(progress::kMisionCCompleta, 0);
    saved.Set(progress::kMisionDCompleta, 0);
    saved.Set(progress::kUltimoDia, hoy.day);
    saved.Set(progress::kUltimoMes, hoy.month);
    saved.Set(progress::kUltimoAno, hoy.year);
    botella->Get<ControlBotella>()->ReiniciarContadoresDiarios();
}

// A row must match both the key and the day's number, so a report for a mission not on today's
// roster does nothing. A slot already done is passed over, and the key is then tried on the later
// ones.
void Misiones::MisionCompleta(const std::string& nombreMision) {
    progress::SavedProgress saved(runtime().store());
    const int32_t a = saved.Get(progress::kMisionACompleta);
    const int32_t b = saved.Get(progress::kMisionBCompleta);
    const int32_t c = saved.Get(progress::kMisionCCompleta);
    // At most one slot per report; the body is written after the pop-up has been shown.
    if (a == 0) {
        if (const auto* row = missions::Match(missions::SlotA(), nombreMision, misionA)) {
            CompletaMisionA();
            avisoMisionCompleta->text = Texto(row->message);
            return;
        }
    }
    if (b == 0) {
        if (const auto* row = missions::Match(missions::SlotB(), nombreMision, misionB)) {
            CompletaMisionB();
            avisoMisionCompleta->text = Texto(row->message);
            return;
        }
    }
    if (c == 0) {
        if (const auto* row = missions::Match(missions::SlotC(), nombreMision, misionC)) {
            CompletaMisionC();
            avisoMisionCompleta->text = Texto(row->message);
        }
    }
}

void Misiones::CompletaMisionA() { CompletaMision(progress::kMisionACompleta, misionCheckA); }
void Misiones::CompletaMisionB() { CompletaMision(progress::kMisionBCompleta, misionCheckB); }
void Misiones::CompletaMisionC() { CompletaMision(progress::kMisionCCompleta, misionCheckC); }

// The flag is stored first because CheckearMisionD reads it back from the store. When C completes
// last, this pays 1 star and the D test 3 more, 4 in all.
void Misiones::CompletaMision(const progress::IntKey& completa, engine::Object* tick) {
    progress::SavedProgress(runtime().store()).Set(completa, 1);
    MostrarMensajeLogroCompleto();
    SumarEstrella(1);
    CheckearMisionD();
    tick->SetActive(true);
}

void Misiones::CheckearMisionD() {
    progress::SavedProgress saved(runtime().store());
    // D has no key of its own: the other three earn it. Its own flag must still be 0, so the bonus
    // is paid once until the new-day reset.
    if (saved.Get(progress::kMisionACompleta) != 1 || saved.Get(progress::kMisionBCompleta) != 1 ||
        saved.Get(progress::kMisionCCompleta) != 1 || saved.Get(progress::kMisionDCompleta) != 0)
        return;
    saved.Set(progress::kMisionDCompleta, 1);
    misionCheckD->SetActive(true);
    engine::Log::Info("HACE LA D");
    SumarEstrella(kEstrellasMisionD);
}

void Misiones::SumarEstrella(int32_t nuevasEstrellas) {
    progress::SavedProgress saved(runtime().store());
    saved.Add(progress::kEstrellas, nuevasEstrellas);
    saved.Commit();
    objetoCanvas->Get<CanvasScript>()->MostrarEstrellas();
}

// Takes the goal's number, not the score: 3 announces 3 stars for a score of 30 and pays 3. It
// needs at least 1, since the pop-up shows whatever the value.
void Misiones::EstrellaBonus(int32_t estrellasBonus) {
    const int32_t n = estrellasBonus;
    avisoMisionCompletaParent->text = Texto(kTituloMeta);
    avisoMisionCompleta->text =
        n == 1 ? Texto("You won 1 star for reaching the score of 10.")
               : words::Fill(Texto("You won {0} stars for reaching the score of {1}."),
                             std::to_string(n), std::to_string(n * 10));
    MostrarMensajeLogroCompleto();
    SumarEstrella(n);
}

void Misiones::MostrarMensajeLogroCompleto() {
    avisoMisionCompletaParent->object().SetActive(true);
    // Every showing schedules its own hiding; an earlier one still pending is left as it is.
    Invoke(&Misiones::DesactivarMensajeLogroCompleto, "DesactivarMensajeLogroCompleto",
           kSegundosMensaje);
}

void Misiones::DesactivarMensajeLogroCompleto() {
    // EstrellaBonus changes the title while MisionCompleta writes only the body, so the mission
    // title is put back here for the next showing.
    avisoMisionCompletaParent->text = Texto(kTituloMision);
    avisoMisionCompletaParent->object().SetActive(false);
}

std::string Misiones::Texto(std::string_view english) const {
    return words::Say(words::LanguageFor(runtime().device().language), english);
}

void Misiones::ActualizarBotonVerAnuncio() {
    if (!controlCentral) return;  // the start step has not run yet
    misionAd->SetActive(AdsManager::instance && AdsManager::instance->IsRewardedReady());
}

void Misiones::anuncioMisionAd() {
    // Finds the hub itself if called before Start has run.
    if (!controlCentral) controlCentral = scene().Find("ControlCentral")->Get<ControlCentral>();
    controlCentral->canvasScript->VerRewardedMisionAnuncio();
}
