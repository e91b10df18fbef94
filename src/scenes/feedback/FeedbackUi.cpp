#include "scenes/feedback/FeedbackUi.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/CanvasScript.h"
#include "game/ControlBotella.h"
#include "game/Misiones.h"
#include "scenes/SoundCatalog.h"
#include "scenes/feedback/GiftShow.h"
#include "scenes/feedback/LandingFeedback.h"
#include "scenes/feedback/ScoresStatus.h"
#include "scenes/feedback/ScreenTransition.h"
#include "scenes/ui/UiBuilder.h"

namespace scenes::feedback {
namespace {

using engine::Object;

constexpr engine::Color kShadow{0.05f, 0.08f, 0.2f, 0.55f};
constexpr engine::Color kNewBest{0.96f, 0.36f, 0.08f, 1};
constexpr engine::Color kLost{0.88f, 0.14f, 0.16f, 1};
constexpr engine::Color kOwnBand{1.0f, 0.72f, 0.15f, 0.3f};
constexpr engine::Color kOwnBest{0.85f, 0.38f, 0.0f, 1};  // as the player's own line

}  // namespace

void BuildLandingFeedback(engine::Scene& scene, Object& canvas, ControlBotella& bottle,
                          Misiones& missions) {
    ui::UiBuilder ui(scene);
    Object& object = scene.CreateObject("EfectosAterrizaje");
    auto& feedback = object.Add<LandingFeedback>();
    feedback.bottle = &bottle;
    feedback.missionPopUp = &missions.avisoMisionCompletaParent->object();
    engine::AudioSystem& audio = scene.runtime().audio();
    feedback.failSound = &object.Add<engine::AudioSource>(audio, "fail", kEffectsVolume);
    feedback.starSound = &object.Add<engine::AudioSource>(audio, "star", kEffectsVolume);
    feedback.missionSound = &object.Add<engine::AudioSource>(audio, "mission", kEffectsVolume);

    // Each element is hidden until its effect runs; the last made is drawn on top.
    Object& layer = ui.Element("Efectos", &canvas, {0, 0}, {0, 0});
    for (int i = 0; i < LandingFeedback::kBurstStars; ++i)  // behind the words
        feedback.burst[i] =
            &ui.Image("EfectoDestello" + std::to_string(i), &layer, {0, 0}, {90, 90}, "star");
    const ui::TextStyle big{150, kShadow, engine::UiText::Align::Center, true};
    // The shadow carries the words: it moves, the words ride on it a little up and left.
    feedback.pointsShadow = &ui.Text("EfectoPuntosSombra", &layer, {0, 0}, {1040, 200}, "", big);
    feedback.points =
        &ui.Text("EfectoPuntos", &feedback.pointsShadow->object(), {-7, 7}, {1040, 200}, "",
                 {150, ui::kWhite, engine::UiText::Align::Center, true});
    feedback.newBest = &ui.Text("EfectoRecord", &layer, {0, 0}, {1000, 110}, ui.Say("NEW BEST!"),
                                {80, kNewBest, engine::UiText::Align::Center, true});
    feedback.lost = &ui.Text("EfectoPuntosPerdidos", &layer, {0, 0}, {600, 260}, "",
                             {ui::kFontScore, kLost, engine::UiText::Align::Center, true});
    for (int i = 0; i < LandingFeedback::kMaxFlyingStars; ++i)
        feedback.flying[i] =
            &ui.Image("EfectoEstrella" + std::to_string(i), &layer, {0, 0}, {110, 110}, "star");
    Object& counter =
        ui.Element("EfectoContadorEstrellas", &layer, ui::OnCanvas(925, 1560), {230, 110});
    counter.Add<engine::UiImage>("panel", ui::kPill);
    ui.Image("EfectoIconoEstrella", &counter, {-55, 0}, {80, 80}, "star");
    feedback.starCount =
        &ui.Text("EfectoCuentaEstrellas", &counter, {40, 0}, {120, 90}, "0", ui::kValueStyle);
    feedback.starCounter = &counter;
    for (Object* element : layer.children()) element->SetActive(false);
}

void BuildScoresStatus(engine::Scene& scene) {
    ui::UiBuilder ui(scene);
    Object& list = *scene.FindIncludingInactive("ListaScores");
    auto& status = list.Add<ScoresStatus>();
    for (int i = 0; i < ScoresStatus::kLines; ++i)
        status.lines[static_cast<size_t>(i)] =
            scene.FindIncludingInactive("Entrada" + std::to_string(i))->Get<engine::UiText>();
    status.lineColour = status.lines[0]->color;
    // Over the lines, so light that the words show through it.
    const engine::Vec3 first = status.lines[0]->object().localPosition();
    auto& band = ui.Image("ResaltadoScores", &list, {0, first.y}, {900, 96}, "", kOwnBand);
    band.cornerRadius = 24;
    status.highlight = &band.object();
    status.highlight->SetActive(false);
    for (int i = 0; i < ScoresStatus::kLines; ++i)
        status.ranks[static_cast<size_t>(i)] =
            scene.FindIncludingInactive("PuestoScores" + std::to_string(i));
    // The status in the upper middle of the empty list, a key while it says the list is offline.
    ui::TextStyle says{ui::kFontHeading * 0.85f, ui::kInkSoft, engine::UiText::Align::Center, true};
    says.wrap = true;
    Object& key = ui.Element("BotonEstadoScores", &list, {0, 250}, {760, ui::kButtonHeight});
    status.statusKey = &key.Add<engine::UiImage>("button", ui::kBlue);
    auto& retry = key.Add<engine::UiButton>([&status] { status.Retry(); });
    status.status = &ui.Label(retry, "EstadoScores", "", says);
    // The player's own best under the table, when their line is not on it.
    ui::TextStyle own{ui::kFontBody, kOwnBest, engine::UiText::Align::Center, true};
    status.ownBest = &ui.Text("MejorPropioScores", &list, {0, -545}, {900, 70}, "", own);
    status.ownBest->object().SetActive(false);
}

void BuildGiftShow(engine::Scene& scene, Object& canvas, CanvasScript& menus) {
    ui::UiBuilder ui(scene);
    Object& showObject = scene.CreateObject("EfectoRegalo");
    auto& show = showObject.Add<GiftShow>();
    show.menus = &menus;
    show.revealSound =
        &showObject.Add<engine::AudioSource>(scene.runtime().audio(), "gift", kEffectsVolume);
    // Over the gift's elements, which are built before.
    for (int i = 0; i < GiftShow::kSparks; ++i) {
        show.sparks[static_cast<size_t>(i)] =
            &ui.Image("ChispaRegalo" + std::to_string(i), &canvas, {0, 0}, {70, 70}, "star");
        show.sparks[static_cast<size_t>(i)]->object().SetActive(false);
    }
    show.alreadyYours = &ui.Text("TextoYaTuyo", &canvas, ui::OnCanvas(540, 470), {800, 80},
                                 ui.Say("Already yours"), ui::kHeadingStyle);
    show.alreadyYours->object().SetActive(false);
}

void BuildScreenTransition(engine::Scene& scene, CanvasScript& menus) {
    auto& transition = scene.CreateObject("TransicionPantallas").Add<ScreenTransition>();
    transition.screens = {menus.menuMain, menus.menuMissions, menus.menuScores, menus.menuOptions,
                          menus.menuGame};
}

}  // namespace scenes::feedback
