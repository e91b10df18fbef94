/*
 * Turns pointer input into throws of the bottle and scores how it comes to rest. Update grabs the
 * bottle by its cap, drags it through a hinge and lets it go; the contact callbacks then wait
 * until it rests on the floor and call Judge. Judge has the landing classified, runs the matching
 * outcome for marks, points, sounds and missions, and ends with ClosingSteps, which readies the
 * next throw. Shared flags tie the steps together: yaColisiono is cleared when the bottle leaves
 * the floor and set by Judge, so one stay on the floor is judged once.
 */
#include "game/ControlBotella.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/AdsManager.h"
#include "game/CanvasScript.h"
#include "game/LandingRules.h"
#include "game/Misiones.h"
#include "game/SFXManager.h"
#include "game/online/HighscoreManager.h"
#include "game/progress/SavedProgress.h"

using engine::Vec3;

namespace {

// Daily counts come from the store and are used as read; a hand-edited huge value must not
// overflow when the game adds to it.
int32_t SaturatingAdd(int32_t a, int32_t b) { return progress::SavedProgress::SaturatingSum(a, b); }

}  // namespace

// Static, so it outlives the scene reload of ReiniciarPosicion and failed throws add up across
// scenes.
int32_t ControlBotella::muertesHastaAnuncio = 0;

namespace {

// Speeds in world units per second; angles in degrees; times in game seconds.
constexpr float kThrowSpeed = 3.0f;
constexpr float kSpeedCap = 5.0f;
constexpr float kShakeSpin = 7.0f;
constexpr float kRestSpeed = 0.1f;
constexpr float kRestNeeded = 0.5f;
constexpr float kSecondsBetweenJudgements = 2.0f;
constexpr float kFallResetHeight = -5.0f;
constexpr float kAnchorMinY = -2.8f;
constexpr float kAnchorMaxY = 26.5f;
constexpr float kHitCueMaxSpeedX = 12.0f;
constexpr float kMarkStep = 0.0001f;
constexpr float kMarkBaseHeight = -6.0f;

}  // namespace

// The plane z = 0, facing the camera at z = -30; HoldBottle intersects pointer rays with it to
// find where the anchor goes.
ControlBotella::ControlBotella() { planoCosa = engine::Plane{{0, 0, -1}, 0}; }

float ControlBotella::RollAngle() const { return botella->eulerAngles().z; }

void ControlBotella::Start() {
    // Starts as already judged, so a bottle resting on the floor isn't scored before it has left
    // the floor once.
    yaColisiono = true;
    contadorSegundos = 2;
    puntosActuales = 0;
    runtime().time().SetTimeScale(1.8f);
    puntuacionInGame->text = "0";
    posicionFinalManchaY = kMarkBaseHeight;
    progress::SavedProgress saved(runtime().store());
    contadorLanzamientosDiarios = saved.Get(progress::kContadorLanzamientosDiarios);
    contadorPuntosDiarios = saved.Get(progress::kContadorPuntosDiarios);
    contadorLanzamientosEpicosDiarios = saved.Get(progress::kContadorLanzamientosEpicosDiarios);
}

void ControlBotella::Update() {
    const float dt = runtime().time().deltaTime();
    const engine::Pointer& pointer = runtime().pointer();

    // Keep the roll angle within one turn either way.
    float angle = RollAngle();
    if (angle >= 360)
        botella->SetEulerAngles({0, 0, angle - 360});
    else if (angle <= -360)
        botella->SetEulerAngles({0, 0, angle + 360});

    // A bottle that got through or past the floor falls again from above.
    Vec3 p = botella->position();
    if (p.y < kFallResetHeight) botella->SetPosition({p.x, 20, p.z});

    Vec3 v = rbBotella->velocity();
    if (v.x > kSpeedCap) rbBotella->SetVelocity({kSpeedCap, v.y, v.z});
    // Read again so that the y cap keeps an x that has just been capped; with the old v the second
    // call would bring the excess back.
    v = rbBotella->velocity();
    if (v.y > kSpeedCap) rbBotella->SetVelocity({v.x, kSpeedCap, v.z});

    // While the bottle is held, the camera and floor stay put and the orientation flags aren't
    // touched, so turning it by hand doesn't count as a flip. Otherwise both follow the x of
    // botella2.
    if (!(pointer.held() && botellaAgarrada)) {
        float x = botella2->position().x;
        if (engine::Camera* cam = scene().mainCamera()) cam->object().SetPosition({x, 10, -30});
        Suelo->SetPosition({x, -6, 0});
        TrackOrientation();
    }

    contadorSegundos += dt;
    // HoldBottle and OnContactStay zero this, so it measures time without touch or grip. The
    // reports below use windows a second wide because a frame rarely lands on exactly 6 or 10.
    contadorAereo += dt;
    if (contadorAereo >= 10 && contadorAereo <= 11) Report("Aereo10s");
    if (contadorAereo >= 6 && contadorAereo <= 7) Report("Aereo6s");

    Vec3 own = object().position();
    object().SetPosition({own.x, own.y, 0});

    // A press the UI took (a button, the gift's screen cover) is not a press on the bottle.
    if (pointer.pressedThisFrame() && !touchBlocked && !runtime().ui().pressTaken()) PressBottle();
    if (pointer.held()) HoldBottle();
    if (pointer.releasedThisFrame() && botellaAgarrada) ReleaseBottle();

    if (!primerImpacto) SpinDecay();
}

void ControlBotella::TrackOrientation() {
    float angle = RollAngle();
    if (landing::UpsideDownInFlight(angle))
        estuvoBocaAbajo = true;
    else if (landing::UprightInFlight(angle))
        estuvoBocaArriba = true;
}

engine::Ray ControlBotella::PointerRay() const {
    const engine::Device& device = runtime().device();
    return scene().mainCamera()->ScreenPointToRay(runtime().pointer().position(),
                                                  static_cast<float>(device.screenWidth),
                                                  static_cast<float>(device.screenHeight));
}

// Grabs the bottle when the ray's hit is the object called Tapon, and puts the anchor at the point
// hit, so the bottle hangs from where it was touched. On a miss nothing changes.
bool ControlBotella::PosicionarClick() {
    engine::Ray ray = PointerRay();
    auto hit = scene().physics().Raycast(ray, std::numeric_limits<float>::infinity());
    if (!hit || hit->object->name() != "Tapon") return false;
    posicionAnclaje->SetPosition(ray.origin + ray.direction * hit->distance);
    botellaAgarrada = true;
    return true;
}

void ControlBotella::PressBottle() {
    PosicionarClick();
    posicionAnclaje->SetEulerAngles({0, 0, 0});
    if (!botellaAgarrada) return;
    recienLanzada = true;
    engine::PhysicsWorld& physics = scene().physics();
    // The bottle hangs by a z-axis hinge from the anchor's body, so it swings in the plane of play
    // while HoldBottle moves the anchor. ReleaseBottle has to destroy both joints to set it free.
    eje = physics.CreateHinge(*rbBotella, {{0, 0, 0}, {0, 0, -1}, posicionAnclaje->body()});
    ejeAnclaje = physics.CreateHinge(*posicionAnclaje->body(), {{0, 0, 0}, {0, 1, 0}, nullptr});
    QuitarInicio();
    if (scene().Find("Cuadro")) canvasInicial->Get<CanvasScript>()->MinimenuBorrar();
}

void ControlBotella::QuitarInicio() { canvasInicial->Get<CanvasScript>()->EmpezarJuego(); }

void ControlBotella::HoldBottle() {
    if (!botellaAgarrada) return;
    contadorAereo = 0;
    engine::Ray ray = PointerRay();
    float t = 0;
    if (!planoCosa.Raycast(ray, t)) return;
    Vec3 target = ray.origin + ray.direction * t;
    posicionAnclaje->body()->MoveKinematic(
        {target.x, std::clamp(target.y, kAnchorMinY, kAnchorMaxY), target.z});
    Cue(rbBotella->angularVelocity().Length() > kShakeSpin ? "AgitarBotella" : "PararBotella");
}

void ControlBotella::ReleaseBottle() {
    engine::PhysicsWorld& physics = scene().physics();
    physics.DestroyJoint(eje);
    physics.DestroyJoint(ejeAnclaje);
    eje = ejeAnclaje = nullptr;
    Cue("PararBotella");
    // If the bottle has left the floor since the last judgement, new grabs are blocked until
    // ClosingSteps, and SpinDecay starts to run. A bottle let go without having left the floor can
    // be grabbed again at once.
    if (!yaColisiono) {
        touchBlocked = true;
        primerImpacto = false;
    }
    botellaAgarrada = false;
    if (rbBotella->velocity().Length() > kThrowSpeed) {
        Cue("LanzarBotella");
        contadorLanzamientosDiarios = SaturatingAdd(contadorLanzamientosDiarios, 1);
        // Compared with ==, so each key is reported as the count reaches it. Counts above
        // kMaxStoredThrows go on in memory but are no longer stored.
        if (contadorLanzamientosDiarios == 60) Report("Lanzamientos60");
        if (contadorLanzamientosDiarios == 100) Report("Lanzamientos100");
        if (contadorLanzamientosDiarios <= progress::kMaxStoredThrows)
            progress::SavedProgress(runtime().store())
                .Set(progress::kContadorLanzamientosDiarios, contadorLanzamientosDiarios);
    }
    engine::RigidBody& water = *botella2->body();
    angular1 = rbBotella->angularVelocity();
    angular2 = water.angularVelocity();
    rbBotella->SetAngularVelocity(angular1 * 1.5f);
    water.SetAngularVelocity(angular2 * 1.5f);
    contadorLerpTorque = 0;
}

// Fades both spins in a straight line from their values at release: the counter grows at half of
// game time, so after 1 second half the spin is left and after 2 none. It ends early when the
// speed drops below 3 or the bottle hits the floor.
void ControlBotella::SpinDecay() {
    if (rbBotella->velocity().Length() >= kThrowSpeed)
        contadorLerpTorque += runtime().time().deltaTime() * 0.5f;
    else
        primerImpacto = true;
    float t = std::clamp(contadorLerpTorque, 0.0f, 1.0f);
    rbBotella->SetAngularVelocity(angular1 * (1 - t));
    botella2->body()->SetAngularVelocity(angular2 * (1 - t));
    if (contadorLerpTorque >= 1) primerImpacto = true;
}

void ControlBotella::ReiniciarPosicion() { runtime().LoadScene(scene().name()); }

// Landing judgement --------------------------------------------------------------------------

void ControlBotella::OnContactBegin(const engine::Contact& choque) {
    if (choque.other->name() != "Suelo") return;
    if (rbBotella->velocity().x < kHitCueMaxSpeedX) Cue("GolpearBotella");
    primerImpacto = true;
}

void ControlBotella::OnContactEnd(const engine::Contact& choque) {
    if (choque.other->name() == "Suelo") yaColisiono = false;
}

void ControlBotella::OnContactStay(const engine::Contact& choque) {
    // Touching anything ends the airtime, so this comes before the floor check.
    contadorAereo = 0;
    if (choque.other->name() != "Suelo") return;
    if (rbBotella->velocity().Length() >= kRestSpeed) return;
    if (yaColisiono) return;
    if (runtime().pointer().held()) return;
    // Time at rest adds up until it passes 0.5 s; more than 2 s must also have gone by since the
    // last judgement.
    tiempoDeColision += runtime().time().deltaTime();
    if (tiempoDeColision <= kRestNeeded) return;
    if (contadorSegundos <= kSecondsBetweenJudgements) return;
    Judge();
}

void ControlBotella::Judge() {
    // Reset before the outcome runs. yaColisiono keeps OnContactStay from judging this same
    // landing again until OnContactEnd clears it.
    contadorSegundos = 0;
    tiempoDeColision = 0;
    yaColisiono = true;

    switch (landing::Classify(RollAngle(), estuvoBocaAbajo, estuvoBocaArriba, recienLanzada)) {
        case landing::Outcome::Normal:
            NormalLanding();
            break;
        case landing::Outcome::Epic:
            EpicLanding();
            break;
        case landing::Outcome::NotLooped:
            NotLoopedLanding();
            break;
        case landing::Outcome::Fail:
            FailLanding();
            break;
        case landing::Outcome::None:
            break;
    }
    // Runs after the outcome because it clears the flags Classify reads, and for None too, as
    // touchBlocked would otherwise stay set.
    ClosingSteps();
    // Besides the two commits of the rules, every judged throw (the end of a run among them) is
    // committed: a game killed or a tab crashed mid-session then loses at most the throw still
    // in the air, never the day's counts, a new best or a finished run.
    progress::SavedProgress(runtime().store()).Commit();
}

void ControlBotella::NormalLanding() {
    PlaceMark(prefabSueloWin);
    PosicionMancha("Elevar");
    ContadorPuntos(1);
    Cue("NormalWin");
    puntoPreEpic = true;
    epicPreEpic = false;
}

void ControlBotella::EpicLanding() {
    PlaceMark(prefabSueloEpic);
    ContadorPuntos(5);
    PosicionMancha("Elevar");
    Cue("EpicWin");
    if (++contadorLanzamientosEpicos == 2) Report("2LanzamientosEpicos");
    contadorLanzamientosEpicosDiarios = SaturatingAdd(contadorLanzamientosEpicosDiarios, 1);
    if (contadorLanzamientosEpicosDiarios <= progress::kMaxStoredEpics) {
        progress::SavedProgress(runtime().store())
            .Set(progress::kContadorLanzamientosEpicosDiarios, contadorLanzamientosEpicosDiarios);
        if (contadorLanzamientosEpicosDiarios >= 3)
            Report("3LanzamientosEpicosDiarios");
        else if (contadorLanzamientosEpicosDiarios == 2)
            Report("2LanzamientosEpicosDiarios");
    }
    // These flags still describe the previous scored landing, so they are read before being set
    // for this one. NotLoopedLanding leaves them as they were, so it doesn't break a streak.
    if (puntoPreEpic) Report("EpicTrasNormal");
    if (epicPreEpic) Report("EpicTrasEpic");
    puntoPreEpic = false;
    epicPreEpic = true;
}

void ControlBotella::NotLoopedLanding() {
    scene().Instantiate(notLoopedPrefab, object().position());
}

// Ends the run. The points go into the day's total, are compared with the best and are published
// before they are zeroed; in another order a 0 would be recorded. A run without points goes
// through the same steps, but without the Fail cue.
void ControlBotella::FailLanding() {
    PlaceMark(prefabSueloFail);
    PosicionMancha("Elevar");
    ContadorDeMuertesDeLaSesion();
    if (puntosActuales >= 1) Cue("Fail");
    contadorPuntosDiarios = SaturatingAdd(contadorPuntosDiarios, puntosActuales);
    if (contadorPuntosDiarios >= 30) Report("PuntosDiarios30");
    if (contadorPuntosDiarios >= 18) Report("PuntosDiarios18");
    if (contadorPuntosDiarios <= progress::kMaxStoredDailyPoints)
        progress::SavedProgress(runtime().store())
            .Set(progress::kContadorPuntosDiarios, contadorPuntosDiarios);
    puntoPreEpic = false;
    epicPreEpic = false;
    GuardarHighscore();
    PublicarPuntos();
    puntosActuales = 0;
    ActualizarPuntuacionInGame();
}

// The ranges overlap, so 16 points report both keys. They are wide enough that a 5-point landing
// can't jump over one: 14 goes to 19. After a failed throw the points are already 0 and neither is
// reported.
void ControlBotella::ClosingSteps() {
    const int32_t p = puntosActuales;
    if (p >= 15 && p <= 24) Report("Solo15Puntos");
    if (p >= 9 && p <= 18) Report("Solo9Puntos");
    touchBlocked = false;
    estuvoBocaAbajo = false;
    estuvoBocaArriba = false;
    recienLanzada = false;
}

// Depth falls as height rises: the first mark lies at y -6, z 0, the next at y -5.9999, z -0.0001,
// slightly nearer the camera, so successive marks at the same x don't coincide.
void ControlBotella::PlaceMark(const engine::ObjectTemplate& mark) {
    float x = botella2->position().x;
    scene().Instantiate(mark, {x, posicionFinalManchaY, kMarkBaseHeight - posicionFinalManchaY});
}

void ControlBotella::PosicionMancha(const std::string& accion) {
    if (accion == "Elevar")
        posicionFinalManchaY += kMarkStep;
    else if (accion == "Reiniciar")
        posicionFinalManchaY = kMarkBaseHeight;
}

void ControlBotella::ContadorPuntos(int32_t puntosASumar) {
    const int32_t old = puntosActuales;
    const int32_t now = SaturatingAdd(old, puntosASumar);
    if (int32_t stars = landing::GoalBonus(old, now)) scriptMisiones->EstrellaBonus(stars);
    puntosActuales = now;
    ActualizarPuntuacionInGame();
}

void ControlBotella::ActualizarPuntuacionInGame() {
    puntuacionInGame->text = std::to_string(puntosActuales);
}

// End of a run -------------------------------------------------------------------------------

void ControlBotella::GuardarHighscore() {
    progress::SavedProgress saved(runtime().store());
    const int32_t p = puntosActuales;
    const int32_t best = saved.Get(progress::kLocalHighscore);
    // A new best needs more points than the old one, while an equal score still reports
    // BeatLocalScore below; best keeps the old value for both checks.
    if (p > best) {
        saved.Set(progress::kLocalHighscore, p);
        canvasInicial->Get<CanvasScript>()->MostrarLocalHighscore();
    }
    if (p >= best) Report("BeatLocalScore");
    // Halved as a double so an odd best isn't rounded down: with a best of 5, 2 points aren't
    // enough and 3 are.
    if (static_cast<double>(best) * 0.5 <= static_cast<double>(p)) Report("50LocalScore");
    const int32_t top1 = saved.Get(progress::kTop1);
    const int32_t top10 = saved.Get(progress::kTop10);
    if (p > top1 / 3) Report("33TopRanking");
    if (p >= top10) Report("EntraRanking");
}

void ControlBotella::PublicarPuntos() {
    const std::string name = progress::SavedProgress(runtime().store()).Get(progress::kNickname);
    if (!HighscoreManager::_instance) {
        engine::Log::Error("No leaderboard client in the scene; the score is not published");
        return;
    }
    HighscoreManager::_instance->UploadScore(name, puntosActuales, "");
}

// Zeroes the copies in memory along with the store; otherwise the next throw would write the old
// count plus one back.
void ControlBotella::ReiniciarContadoresDiarios() {
    progress::SavedProgress saved(runtime().store());
    saved.Set(progress::kContadorLanzamientosDiarios, 0);
    saved.Set(progress::kContadorLanzamientosEpicosDiarios, 0);
    saved.Set(progress::kContadorPuntosDiarios, 0);
    saved.Set(progress::kMinutosSesionTotal, 0);
    contadorLanzamientosDiarios = 0;
    contadorLanzamientosEpicosDiarios = 0;
    contadorPuntosDiarios = 0;
}

void ControlBotella::ContadorDeMuertesDeLaSesion() {
    ++muertesHastaAnuncio;
    // If no ad is ready at the fifteenth failed throw, the count goes on and the ad comes with the
    // first failed throw that finds one ready.
    if (AdsManager::instance && AdsManager::instance->IsInterReady() && muertesHastaAnuncio >= 15) {
        AdsManager::instance->ShowInterstitialAd();
        muertesHastaAnuncio = 0;
    }
}

// CanvasScript::OnRewardedComplete calls this after a completed video, so fifteen more failed
// throws are needed before the next interstitial.
void ControlBotella::ResetearMuertesHastaAnuncio() { muertesHastaAnuncio = 0; }

void ControlBotella::Report(const std::string& key) { scriptMisiones->MisionCompleta(key); }

void ControlBotella::Cue(const std::string& cue) {
    SFXManager->Get<::SFXManager>()->SonidoBotella(cue);
}
