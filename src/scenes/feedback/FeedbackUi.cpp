#include "scenes/feedback/FeedbackUi.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/ControlBotella.h"
#include "game/Misiones.h"
#include "scenes/feedback/LandingFeedback.h"
#include "scenes/ui/UiBuilder.h"

namespace scenes::feedback {
namespace {

using engine::Object;

constexpr engine::Color kShadow{0.05f, 0.08f, 0.2f, 0.55f};
constexpr engine::Color kNewBest{0.96f, 0.36f, 0.08f, 1};
constexpr engine::Color kLost{0.88f, 0.14f, 0.16f, 1};

}  // namespace

void BuildLandingFeedback(engine::Scene& scene, Object& canvas, ControlBotella& bottle,
                          Misiones& missions) {
    ui::UiBuilder ui(scene);
    Object& object = scene.CreateObject("EfectosAterrizaje");
    auto& feedback = object.Add<LandingFeedback>();
    feedback.bottle = &bottle;
    feedback.missions = &missions;
    feedback.missionPopUp = &missions.avisoMisionCompletaParent->object();
    engine::AudioSystem& audio = scene.runtime().audio();
    feedback.failSound = &object.Add<engine::AudioSource>(audio, "fail");
    feedback.starSound = &object.Add<engine::AudioSource>(audio, "star");
    feedback.missionSound = &object.Add<engine::AudioSource>(audio, "mission");

    // Each element is hidden until its effect runs; the last made is drawn on top.
    Object& layer = ui.Element("Efectos", &canvas, {0, 0}, {0, 0});
    for (int i = 0; i < LandingFeedback::kBurstStars; ++i)  // behind the words
        feedback.burst[i] =
            &ui.Image("EfectoDestello" + std::to_string(i), &layer, {0, 0}, {90, 90}, "star");
    const ui::TextStyle big{150, kShadow, engine::UiText::Align::Center, true};
    // The shadow carries the words: it moves, the words ride on it a little up and left.
    feedback.pointsShadow = &ui.Text("EfectoPuntosSombra", &layer, {0, 0}, {900, 200}, "", big);
    feedback.points =
        &ui.Text("EfectoPuntos", &feedback.pointsShadow->object(), {-7, 7}, {900, 200}, "",
                 {150, ui::kWhite, engine::UiText::Align::Center, true});
    feedback.newBest = &ui.Text("EfectoRecord", &layer, {0, 0}, {700, 110}, "NEW BEST!",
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

}  // namespace scenes::feedback
