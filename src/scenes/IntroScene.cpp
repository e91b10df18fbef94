#include "scenes/IntroScene.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "game/intro/CargarJuego.h"
#include "game/intro/PoliticaPrivacidad.h"
#include "game/progress/SavedProgress.h"
#include "game/words/Words.h"
#include "scenes/SceneWiring.h"
#include "scenes/ui/TurnPhoneNotice.h"
#include "scenes/ui/UiBuilder.h"
#include "scenes/ui/UiStyle.h"

namespace scenes {
namespace {

using engine::Object;
using engine::Scene;
using engine::Vec2;

// The five panels, each in its own language, whatever the device speaks: the gate picks one.
struct PanelLanguage {
    const char* name;
    words::Language language;
};
constexpr const char* kPolicySummary =
    "Upend keeps your progress on this device\nonly. We send your nickname and your\n"
    "scores to our world leaderboard, and the\nad network may use device data to\n"
    "show you advertising.";

constexpr PanelLanguage kPanels[] = {
    {"PanelES", words::Language::Spanish}, {"PanelFR", words::Language::French},
    {"PanelIT", words::Language::Italian}, {"PanelPO", words::Language::Portuguese},
    {"PanelEN", words::Language::English},
};

// The centre is a local position, so it is measured from the parent: {0, 0} puts the element on
// the parent's own position.
Object& Element(Scene& scene, const std::string& name, Object* parent, Vec2 centre, Vec2 size) {
    Object& o = scene.CreateObject(name, parent);
    o.SetLocalPosition({centre.x, centre.y, 0});
    o.Add<engine::UiRect>(size);
    return o;
}

Object& Label(Scene& scene, const std::string& name, Object* parent, Vec2 centre, Vec2 size,
              const std::string& text, float fontSize, bool bold = false) {
    Object& o = Element(scene, name, parent, centre, size);
    auto& label = o.Add<engine::UiText>(text, fontSize);
    label.bold = bold;
    return o;
}

Object& Button(Scene& scene, const std::string& name, Object* parent, Vec2 centre,
               const std::string& text, engine::Color colour, std::function<void()> onClick) {
    Object& o = Element(scene, name, parent, centre, {720, scenes::ui::kButtonHeight});
    o.Add<engine::UiImage>("button", colour);
    o.Add<engine::UiButton>(std::move(onClick));
    auto& label = o.Add<engine::UiText>(text, 54);
    label.bold = true;
    label.color = {1, 1, 1, 1};
    return o;
}

// A short summary of the policy; the full policy is on the web.
Object& BuildPanel(Scene& scene, Object& canvas, const PanelLanguage& which,
                   PoliticaPrivacidad& gate) {
    auto say = [&which](std::string_view english) { return words::Say(which.language, english); };
    Object& panel = Element(scene, which.name, &canvas, {0, 0}, {940, 1240});
    panel.Add<engine::UiImage>("panel", engine::Color{1, 1, 1, 1}).cornerRadius = 48;
    std::string prefix = which.name;
    Label(scene, prefix + "Titulo", &panel, {0, 470}, {860, 120}, say("Your privacy"), 72, true);
    Label(scene, prefix + "Texto", &panel, {0, 120}, {860, 520}, say(kPolicySummary), 38);
    Button(scene, "IrAPoliticaWeb", &panel, {0, -260}, say("Read the policy"),
           {0.36f, 0.55f, 0.95f, 1}, [&gate] { gate.IrAPoliticaWeb(); });
    Button(scene, "AceptarPolitica", &panel, {0, -450}, say("Accept"), {0.18f, 0.75f, 0.45f, 1},
           [&gate] { gate.AceptarPolitica(); });
    panel.SetActive(false);
    return panel;
}

// Canvas units: as wide as a 4:3 screen shows, as tall as a 21:9 one does.
constexpr Vec2 kSkySize{1440, 2560};

}  // namespace

void BuildIntroScene(Scene& scene) {
    Object& canvas = scene.CreateObject("Canvas");
    canvas.SetPosition({engine::kCanvasWidth / 2, engine::kCanvasHeight / 2, 0});
    canvas.Add<engine::UiRect>(Vec2{engine::kCanvasWidth, engine::kCanvasHeight});
    // The sky reaches past the canvas to every edge of any portrait screen, 4:3 to 21:9.
    // Beside it, on screens wider than 4:3 (a phone on its side, a desktop window), its gradient
    // without clouds, seamless against it.
    Element(scene, "FondoLados", &canvas, {0, 0}, {kSkySize.x * 8, kSkySize.y})
        .Add<engine::UiImage>("sky_fill");
    Object& background = Element(scene, "Fondo", &canvas, {0, 0}, kSkySize);
    background.Add<engine::UiImage>("sky");

    // The logo stands where the menu's logo will: the game takes over without it moving over
    // the menu's panels. The bar loads under it.
    Object& logo = Element(scene, "Logo", &canvas, ui::kLogoCentre, ui::kLogoSize);
    logo.Add<engine::UiImage>("logo");
    Object& frame = Element(scene, "BarraMarco", &canvas, {0, 250}, {760, 64});
    frame.Add<engine::UiImage>("bar_frame");
    Object& bar = Element(scene, "BarraDeCarga", &frame, {0, 0}, {740, 44});
    auto& fill = bar.Add<engine::UiImage>("bar_fill");

    Object& loaderObject = scene.CreateObject("CargarJuego");
    auto& loader = loaderObject.Add<CargarJuego>();
    loader.barraDeCarga = &fill;
    loader.logo = &logo;

    // The music's first bars under the logo and the panel, as the player set it (on at 0.1, or
    // off); the game scene's music carries on from here where the sound output allows.
    const bool musicOn =
        progress::SavedProgress(scene.runtime().store()).Get(progress::kVolumenMusica) == 1;
    scene.CreateObject("Musica")
        .Add<engine::AudioSource>(scene.runtime().audio(), "music", musicOn ? 0.1f : 0.0f, true)
        .Play();

    Object& gateObject = scene.CreateObject("PoliticaPrivacidad");
    auto& gate = gateObject.Add<PoliticaPrivacidad>();
    gate.logo = &logo;
    Object* panels[5];
    for (int i = 0; i < 5; ++i) panels[i] = &BuildPanel(scene, canvas, kPanels[i], gate);
    gate.panelES = panels[0];
    gate.panelFR = panels[1];
    gate.panelIT = panels[2];
    gate.panelPO = panels[3];
    gate.panelEN = panels[4];
    ui::UiBuilder builder(scene);
    ui::BuildTurnPhoneNotice(builder, canvas);  // over everything
    RequireWired(scene);
}

}  // namespace scenes
