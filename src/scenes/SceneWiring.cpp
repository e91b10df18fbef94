/*
 * Walks the objects of a built scene and gathers the name of every listed reference that is still
 * null or empty. For each known controller found on an object, Check makes a Wiring that holds the
 * name prefix and calls the List overload for that type, which names its fields one by one. The
 * Wirings of one pass append to the same vector, so the result follows scene order. RequireWired
 * turns that result into one log message and aborts, so it belongs after the last assignment of a
 * scene's builder. The check reads the controllers and changes nothing in them.
 */
#include "scenes/SceneWiring.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "game/CanvasScript.h"
#include "game/ControlBotella.h"
#include "game/ControlCentral.h"
#include "game/ManoTapon.h"
#include "game/Misiones.h"
#include "game/NotLoopedPopUp.h"
#include "game/SFXManager.h"
#include "game/intro/CargarJuego.h"
#include "game/intro/PoliticaPrivacidad.h"
#include "game/online/HighscoresDisplay.h"
#include "scenes/IntroScene.h"
#include "scenes/ui/CollectionLocks.h"
#include "scenes/ui/GrabCue.h"
#include "scenes/ui/NicknameHints.h"
#include "scenes/ui/RewardStar.h"
#include "scenes/ui/SweepShow.h"
#include "scenes/ui/TurnPhoneNotice.h"

namespace scenes {
namespace {

// Collects the unwired references of one controller, each as "Object: Controller.field".
class Wiring {
public:
    // The prefix is built once per controller: object "Canvas" with controller "CanvasScript"
    // gives "Canvas: CanvasScript.", and Need only adds the field. Controller and field names are
    // plain text typed by hand, so renaming a member elsewhere does not update what is reported.
    Wiring(std::vector<std::string>& missing, const engine::Object& object, const char* controller)
        : missing_(missing), prefix_(object.name() + ": " + controller + ".") {}

    // Takes a pointer of any object type through the implicit conversion to const void*, so List
    // needs no cast. It proves only that the pointer is not null, not that it points at the right
    // object.
    void Need(std::string_view field, const void* reference) {
        if (!reference) missing_.push_back(prefix_ + std::string(field));
    }
    // A template is no pointer, so its own conversion to bool decides whether it was set.
    void Need(std::string_view field, const engine::ObjectTemplate& made) {
        if (!made) missing_.push_back(prefix_ + std::string(field));
    }
    // A picture is held by name and cannot be null, so an empty string counts as unset. Whether a
    // picture of that name exists is not looked at.
    void Need(std::string_view field, const std::string& picture) {
        if (picture.empty()) missing_.push_back(prefix_ + std::string(field));
    }
    // Every slot from `first` on.
    template <class T, size_t N>
    void NeedEach(std::string_view field, const std::array<T, N>& slots, size_t first = 0) {
        // The index reported is the array's own, even when the first slots are skipped: with first
        // = 1, a null slot 2 of candadoBotella is reported as "candadoBotella[2]", and slot 0 is
        // never read. The slot type T picks the Need overload.
        for (size_t i = first; i < N; ++i)
            Need(std::string(field) + "[" + std::to_string(i) + "]", slots[i]);
    }

private:
    // Held by reference, so the vector must outlive the Wiring. Check keeps each Wiring local to
    // one call for that reason.
    std::vector<std::string>& missing_;
    std::string prefix_;
};

// controlCentral, cam1 and cam2 are found by the controller at Start.
void List(const CanvasScript& c, Wiring& w) {
    w.Need("menuMain", c.menuMain);
    w.Need("menuMissions", c.menuMissions);
    w.Need("menuOptions", c.menuOptions);
    w.Need("menuScores", c.menuScores);
    w.Need("menuGame", c.menuGame);
    w.Need("Botella", c.Botella);
    // BuildGameUi copies musica and trailBotella from GameWorld without using them, so one left
    // null by the world's builder first shows up here.
    w.Need("musica", c.musica);
    w.Need("iconoMusica", c.iconoMusica);
    w.Need("musicaActiva", c.musicaActiva);
    w.Need("musicaMuted", c.musicaMuted);
    w.Need("LocalHighscore", c.LocalHighscore);
    w.Need("Nick", c.Nick);
    w.Need("cajetinNick", c.cajetinNick);
    w.Need("avisoPonerNick", c.avisoPonerNick);
    w.Need("avisoComoEmpezar", c.avisoComoEmpezar);
    w.Need("contadorEstrellas", c.contadorEstrellas);
    w.Need("contadorEstrellasOptions", c.contadorEstrellasOptions);
    w.Need("trailBotella", c.trailBotella);
    w.NeedEach("botonTrail", c.botonTrail);
    w.NeedEach("botonModeloBotella", c.botonModeloBotella);
    w.NeedEach("spriteBotella", c.spriteBotella);
    w.NeedEach("candadoBotella", c.candadoBotella, 1);  // the first model is never locked
    w.NeedEach("muestraBotonBotella", c.muestraBotonBotella);
    w.NeedEach("muestraBotonTrail", c.muestraBotonTrail);
    w.Need("scriptMisiones", c.scriptMisiones);
    w.Need("clickSFX", c.clickSFX);
    w.Need("barrerSFX", c.barrerSFX);
    w.Need("fondoRegalo", c.fondoRegalo);
    w.Need("cajaRegalo", c.cajaRegalo);
    w.Need("camionRegalo", c.camionRegalo);
    w.Need("objetoRegalo", c.objetoRegalo);
    w.Need("trailRegalo", c.trailRegalo);
    w.Need("flechitaTrailRegalo", c.flechitaTrailRegalo);
    w.Need("textoRegalo", c.textoRegalo);
    w.Need("bloqueoPantalla", c.bloqueoPantalla);
    w.Need("cuadroBorrar", c.cuadroBorrar);
    w.Need("textoContadorRojos", c.textoContadorRojos);
    w.Need("textoContadorAzules", c.textoContadorAzules);
    w.Need("textoContadorDorados", c.textoContadorDorados);
    w.Need("manoTapon", c.manoTapon);
}

// The two joints (ejeAnclaje, eje) exist only while the bottle is held.
void List(const ControlBotella& c, Wiring& w) {
    w.Need("posicionAnclaje", c.posicionAnclaje);
    w.Need("rbBotella", c.rbBotella);
    w.Need("botella", c.botella);
    w.Need("botella2", c.botella2);
    w.Need("Suelo", c.Suelo);
    w.Need("prefabSueloWin", c.prefabSueloWin);
    w.Need("prefabSueloEpic", c.prefabSueloEpic);
    w.Need("prefabSueloFail", c.prefabSueloFail);
    // BuildGameUi sets this only near its end, as it does objetoCanvas in Misiones and
    // canvasScript in ControlCentral. A check run before the canvas is built would report all
    // three.
    w.Need("canvasInicial", c.canvasInicial);
    w.Need("notLoopedPrefab", c.notLoopedPrefab);
    w.Need("puntuacionInGame", c.puntuacionInGame);
    w.Need("SFXManager", c.SFXManager);
    w.Need("scriptMisiones", c.scriptMisiones);
}

void List(const ControlCentral& c, Wiring& w) {
    w.Need("canvasScript", c.canvasScript);
    w.Need("misiones", c.misiones);
    w.Need("controlBotella", c.controlBotella);
}

// controlCentral is found by the controller at Start; the fourth mission has no description.
void List(const Misiones& c, Wiring& w) {
    w.Need("descripcionMisionA", c.descripcionMisionA);
    w.Need("descripcionMisionB", c.descripcionMisionB);
    w.Need("descripcionMisionC", c.descripcionMisionC);
    w.Need("misionCheckA", c.misionCheckA);
    w.Need("misionCheckB", c.misionCheckB);
    w.Need("misionCheckC", c.misionCheckC);
    w.Need("misionCheckD", c.misionCheckD);
    w.Need("botella", c.botella);
    w.Need("objetoCanvas", c.objetoCanvas);
    w.Need("misionAd", c.misionAd);
    w.Need("avisoMisionCompletaParent", c.avisoMisionCompletaParent);
    w.Need("avisoMisionCompleta", c.avisoMisionCompleta);
}

void List(const SFXManager& c, Wiring& w) {
    // BottleHit may hold fewer entries than there are cues, so it is copied into a fixed array
    // that starts out all null. A cue past the end of BottleHit is then reported like a null one,
    // and entries beyond kCueCount are ignored.
    std::array<engine::AudioSource*, SFXManager::kCueCount> cues{};
    for (size_t i = 0; i < cues.size() && i < c.BottleHit.size(); ++i) cues[i] = c.BottleHit[i];
    w.NeedEach("BottleHit", cues);
}

void List(const ManoTapon& c, Wiring& w) {
    w.Need("mano", c.mano);
    w.Need("tapon", c.tapon);
    // CanvasScript has its own pointer of this name. Setting one does not set the other, so both
    // are listed.
    w.Need("avisoPonerNick", c.avisoPonerNick);
    w.Need("controlBotella", c.controlBotella);
}

void List(const NotLoopedPopUp& c, Wiring& w) { w.Need("rb", c.rb); }

// In the game scene the same controller only plays the logo's animation and needs nothing.
void ListLoader(const engine::Scene& scene, const CargarJuego& c, Wiring& w) {
    if (scene.name() != kIntroSceneName) return;
    w.Need("barraDeCarga", c.barraDeCarga);
    w.Need("logo", c.logo);
}

// The intro scene fills these five by position in its panel table. Swapping two would still pass
// here, since only null is detected.
void List(const PoliticaPrivacidad& c, Wiring& w) {
    w.Need("panelES", c.panelES);
    w.Need("panelFR", c.panelFR);
    w.Need("panelIT", c.panelIT);
    w.Need("panelPO", c.panelPO);
    w.Need("panelEN", c.panelEN);
    w.Need("logo", c.logo);
}

void List(const HighscoresDisplay& c, Wiring& w) { w.Need("padreEntradas", c.padreEntradas); }

void List(const ui::CollectionLocks& c, Wiring& w) {
    w.NeedEach("trailPreviews", c.trailPreviews);
    w.NeedEach("trailPadlocks", c.trailPadlocks, 1);  // no trail is never locked
    w.Need("giftKey", c.giftKey);
    w.Need("giftWords", c.giftWords);
    w.Need("giftBox", c.giftBox);
}

void List(const ui::GrabCue& c, Wiring& w) {
    w.Need("bottle", c.bottle);
    w.Need("sound", c.sound);
}

void List(const ui::NicknameHints& c, Wiring& w) {
    w.Need("entry", c.entry);
    w.Need("request", c.request);
    w.Need("count", c.count);
    w.Need("change", c.change);
}

void List(const ui::RewardStar& c, Wiring& w) {
    w.Need("from", c.from);
    w.Need("to", c.to);
    w.Need("star", c.star);
    w.Need("words", c.words);
    w.Need("count", c.count);
}

void List(const ui::SweepShow& c, Wiring& w) {
    // BuildGameUi copies box from cuadroBorrar when it adds the SweepShow. Taken before
    // cuadroBorrar is set, the copy would stay null and be reported here, although CanvasScript's
    // own field passes.
    w.Need("box", c.box);
    w.Need("sweepSound", c.sweepSound);
}

void List(const ui::TurnPhoneNotice& c, Wiring& w) {
    w.Need("notice", c.notice);
    w.Need("words", c.words);
}

// Does nothing when the object lacks the controller, so every type can be tried on every object.
// The name is passed in because it is only used as text in the report.
template <class Controller>
void Check(const engine::Object& object, const char* name, std::vector<std::string>& missing) {
    if (const auto* controller = object.Get<Controller>()) {
        Wiring wiring(missing, object, name);
        List(*controller, wiring);
    }
}

}  // namespace

std::vector<std::string> UnwiredReferences(const engine::Scene& scene) {
    std::vector<std::string> missing;
    for (const engine::Object* object : scene.objects()) {
        // A new controller needs both a List overload and a line here; without the line its null
        // fields go unreported. The order of these lines sets the order of the report within one
        // object.
        Check<CanvasScript>(*object, "CanvasScript", missing);
        Check<ControlBotella>(*object, "ControlBotella", missing);
        Check<ControlCentral>(*object, "ControlCentral", missing);
        Check<Misiones>(*object, "Misiones", missing);
        Check<SFXManager>(*object, "SFXManager", missing);
        Check<ManoTapon>(*object, "ManoTapon", missing);
        Check<NotLoopedPopUp>(*object, "NotLoopedPopUp", missing);
        Check<PoliticaPrivacidad>(*object, "PoliticaPrivacidad", missing);
        Check<HighscoresDisplay>(*object, "HighscoresDisplay", missing);
        Check<ui::CollectionLocks>(*object, "CollectionLocks", missing);
        Check<ui::GrabCue>(*object, "GrabCue", missing);
        Check<ui::NicknameHints>(*object, "NicknameHints", missing);
        Check<ui::RewardStar>(*object, "RewardStar", missing);
        Check<ui::SweepShow>(*object, "SweepShow", missing);
        Check<ui::TurnPhoneNotice>(*object, "TurnPhoneNotice", missing);
        // Handled apart from Check because ListLoader also needs the scene, to tell the intro's
        // loader from the other one.
        if (const auto* loader = object->Get<CargarJuego>()) {
            Wiring wiring(missing, *object, "CargarJuego");
            ListLoader(scene, *loader, wiring);
        }
    }
    return missing;
}

// Returns only when nothing is missing.
void RequireWired(const engine::Scene& scene) {
    const std::vector<std::string> missing = UnwiredReferences(scene);
    if (missing.empty()) return;
    std::string message = "Scene " + scene.name() + " is not wired; null references:";
    // Every missing reference goes into the same message, one per indented line such as
    // "CargarJuego: CargarJuego.logo", so a single run shows them all.
    for (const std::string& reference : missing) message += "\n  " + reference;
    engine::Log::Error(message);
    // The abort ends the process without unwinding or running destructors, so the message has to
    // be logged before it.
    std::abort();
}

}  // namespace scenes
