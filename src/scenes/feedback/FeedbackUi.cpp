#include "scenes/feedback/FeedbackUi.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "game/CanvasScript.h"
#include "game/ControlBotella.h"
#include "game/Misiones.h"
#include "scenes/SoundCatalog.h"
#include "scenes/feedback/FeedbackTexts.h"
#include "scenes/feedback/GiftShow.h"
#include "scenes/feedback/HeightMarker.h"
#include "scenes/feedback/LandingFeedback.h"
#include "scenes/feedback/PopUpQueue.h"
#include "scenes/feedback/ScoresStatus.h"
#include "scenes/feedback/ScreenTransition.h"
#include "scenes/feedback/TouchdownPuff.h"
#include "scenes/ui/UiBuilder.h"

namespace scenes::feedback {
namespace {

using engine::Object;

constexpr engine::Color kShadow{0.05f, 0.08f, 0.2f, 0.55f};
// The rewards' words are chunky and rimmed as the logo's letters are, in its deep blue: each
// reads against its rim at well over 4.5:1, and the rim against the sky, whatever the sky.
constexpr engine::Color kLogoRim{0.09f, 0.145f, 0.37f, 1};
constexpr engine::Color kNewBest{1.0f, 0.62f, 0.16f, 1};
constexpr engine::Color kLost{1.0f, 0.42f, 0.4f, 1};
// The points and the new best sized so that their longest words (French) fit their boxes.
constexpr float kPointsFont = 130, kNewBestFont = 82, kLostFont = 120, kHeightFont = 64;
constexpr engine::Color kOwnBand{1.0f, 0.72f, 0.15f, 0.3f};
constexpr engine::Color kOwnBest{0.85f, 0.38f, 0.0f, 1};    // as the player's own line
constexpr engine::Color kDust{0.97f, 0.92f, 0.82f, 0.85f};  // the table's pale dust
// Where the copy of the mission pop-up shows its title bar (canvas units, origin bottom-left):
// under the score, well above the resting bottle's top on any phone shape.
constexpr engine::Vec2 kPopUpAt{540, 1110};

// An element that looks as `from` does (its rect's size, picture and text style), empty of text.
Object& CopyLook(ui::UiBuilder& ui, const Object& from, const std::string& name, Object* parent,
                 engine::Vec2 at) {
    Object& copy = ui.Element(name, parent, at, from.Get<engine::UiRect>()->size);
    if (const auto* image = from.Get<engine::UiImage>()) {
        auto& look = copy.Add<engine::UiImage>(image->picture, image->tint);
        look.cornerRadius = image->cornerRadius;
    }
    if (const auto* text = from.Get<engine::UiText>()) {
        auto& look = copy.Add<engine::UiText>("", text->fontSize);
        look.color = text->color;
        look.align = text->align;
        look.bold = text->bold;
        look.outline = text->outline;
        look.outlineWidth = text->outlineWidth;
        look.wrap = text->wrap;
    }
    return copy;
}

// Clear: the object keeps its state and texts, and draws nothing.
void MakeClear(Object& object) {
    if (auto* image = object.Get<engine::UiImage>()) image->tint.a = 0;
    if (auto* text = object.Get<engine::UiText>()) text->color.a = 0;
}

// The mission pop-up as the player sees it: a copy of the mission controller's, which then draws
// nothing, shown when the queue lets it.
PopUpQueue& BuildPopUpQueue(engine::Scene& scene, Object& canvas, ControlBotella& bottle,
                            Misiones& missions, const LandingFeedback& landing) {
    ui::UiBuilder ui(scene);
    auto& queue = scene.CreateObject("ColaAvisos").Add<PopUpQueue>();
    queue.bottle = &bottle;
    queue.landing = &landing;
    queue.ruleTitle = missions.avisoMisionCompletaParent;
    queue.ruleBody = missions.avisoMisionCompleta;
    queue.menuGame = canvas.Get<CanvasScript>()->menuGame;
    Object& ruleBar = missions.avisoMisionCompletaParent->object();
    Object& ruleCard = missions.avisoMisionCompleta->object();
    Object& bar =
        CopyLook(ui, ruleBar, "AvisoMisionVista", &canvas, ui::OnCanvas(kPopUpAt.x, kPopUpAt.y));
    // Every part hanging from the bar, in the order drawn: the body's card, then its words.
    Object* card = nullptr;
    for (Object* part : ruleBar.children()) {
        const bool words = part == &ruleCard;
        const std::string name =
            words ? "AvisoMisionVistaTexto" : "AvisoMisionVista" + part->name();
        Object& copy =
            CopyLook(ui, *part, name, &bar, {part->localPosition().x, part->localPosition().y});
        if (words) card = &copy;
        MakeClear(*part);
    }
    queue.view = &bar;
    queue.viewTitle = bar.Get<engine::UiText>();
    queue.viewBody = card->Get<engine::UiText>();
    MakeClear(ruleBar);
    bar.SetActive(false);
    return queue;
}

}  // namespace

void BuildLandingFeedback(engine::Scene& scene, Object& canvas, ControlBotella& bottle,
                          Misiones& missions) {
    ui::UiBuilder ui(scene);
    Object& object = scene.CreateObject("EfectosAterrizaje");
    auto& feedback = object.Add<LandingFeedback>();
    feedback.bottle = &bottle;
    engine::AudioSystem& audio = scene.runtime().audio();
    feedback.failSound = &object.Add<engine::AudioSource>(audio, "fail", kEffectsVolume);
    feedback.starSound = &object.Add<engine::AudioSource>(audio, "star", kEffectsVolume);
    feedback.missionSound = &object.Add<engine::AudioSource>(audio, "mission", kMissionVolume);
    feedback.newBestSound = &object.Add<engine::AudioSource>(audio, "newbest", kNewBestVolume);

    // Each element is hidden until its effect runs; the last made is drawn on top.
    Object& layer = ui.Element("Efectos", &canvas, {0, 0}, {0, 0});
    auto& puff = bottle.object().Add<TouchdownPuff>();
    puff.bottle = &bottle;
    for (int i = 0; i < TouchdownPuff::kPuffs; ++i) {  // under everything else
        auto& dust =
            ui.Image("EfectoPolvo" + std::to_string(i), &layer, {0, 0}, {70, 70}, "", kDust);
        dust.cornerRadius = 35;
        puff.puffs[static_cast<size_t>(i)] = &dust;
    }
    for (int i = 0; i < LandingFeedback::kBurstStars; ++i)  // behind the words
        feedback.burst[i] =
            &ui.Image("EfectoDestello" + std::to_string(i), &layer, {0, 0}, {90, 90}, "star");
    auto rimmed = [](float font, engine::Color fill, engine::UiText::Align align) {
        return ui::TextStyle{font, fill, align, true, kLogoRim, font * 0.085f};
    };
    constexpr auto kCentre = engine::UiText::Align::Center, kLeft = engine::UiText::Align::Left;
    // The shadow carries the words: it moves, the words ride on it a little up and left.
    feedback.pointsShadow = &ui.Text("EfectoPuntosSombra", &layer, {0, 0}, {900, 210}, "",
                                     {kPointsFont, kShadow, kCentre, true});
    feedback.points = &ui.Text("EfectoPuntos", &feedback.pointsShadow->object(), {-8, 8},
                               {900, 210}, "", rimmed(kPointsFont, ui::kWhite, kCentre));
    feedback.newBest = &ui.Text("EfectoRecord", &layer, {0, 0}, {960, 140}, ui.Say(kNewBestText),
                                rimmed(kNewBestFont, kNewBest, kLeft));
    feedback.lost = &ui.Text("EfectoPuntosPerdidos", &layer, {0, 0}, {420, 170}, "",
                             rimmed(kLostFont, kLost, kLeft));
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
    auto& height = scene.CreateObject("MarcadorAltura").Add<HeightMarker>();
    height.bottle = &bottle;
    height.label = &ui.Text("EfectoAltura", &layer, {0, 0}, {330, 100}, "",
                            rimmed(kHeightFont, ui::kWhite, kCentre));
    for (Object* element : layer.children()) element->SetActive(false);
    feedback.missionPopUp = BuildPopUpQueue(scene, canvas, bottle, missions, feedback).view;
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

// The screens are read from the menus here, so those fields must be filled in before the call.
void BuildScreenTransition(engine::Scene& scene, CanvasScript& menus) {
    auto& transition = scene.CreateObject("TransicionPantallas").Add<ScreenTransition>();
    transition.screens = {menus.menuMain, menus.menuMissions, menus.menuScores, menus.menuOptions,
                          menus.menuGame};
}

}  // namespace scenes::feedback
