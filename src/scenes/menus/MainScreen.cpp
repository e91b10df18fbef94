// The Main screen, and the first-time player's hand over it.
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "engine/UiTextField.h"
#include "game/CanvasScript.h"
#include "game/ControlBotella.h"
#include "game/ManoTapon.h"
#include "game/online/HighscoreManager.h"
#include "scenes/GameUi.h"
#include "scenes/menus/MenuLayout.h"
#include "scenes/menus/MenuScreens.h"
#include "scenes/ui/NicknameHints.h"
#include "scenes/ui/UiBuilder.h"

namespace scenes::menus {

using engine::Object;
using engine::Vec2;
using ui::OnCanvas;
using ui::UiBuilder;

namespace {

constexpr size_t kNickLength = 7;

}  // namespace

// Main: logo, best score, stars, nickname, the menu keys and the start hint.
void BuildMain(UiBuilder& ui, Object& screen, CanvasScript& script) {
    // Logo and panels sit where the open cleaning box covers them whole.
    ui.Image("Logo", &screen, ui::kLogoCentre, ui::kLogoSize, "logo");

    // Heading and value each keep about 20 units from the panel's edges.
    Object& best = ui.Element("PanelHighscore", &screen, OnCanvas(310, 1235), {420, 180});
    best.Add<engine::UiImage>("panel", ui::kPill);
    ui.Text("TituloHighscore", &best, {0, 36}, {380, 66}, ui.Say("BEST"), ui::kHeadingStyle);
    script.LocalHighscore =
        &ui.Text("LocalHighscore", &best, {0, -30}, {380, 84}, "0", ui::kValueStyle);

    Object& stars = ui.Element("PanelEstrellas", &screen, OnCanvas(770, 1235), {420, 180});
    stars.Add<engine::UiImage>("panel", ui::kPill);
    ui.Text("TituloEstrellas", &stars, {0, 36}, {380, 66}, ui.Say("STARS"), ui::kHeadingStyle);
    ui.Image("IconoEstrella", &stars, {-70, -30}, {72, 72}, "star");
    script.contadorEstrellas =
        &ui.Text("ContadorEstrellas", &stars, {40, -30}, {160, 84}, "0", ui::kValueStyle);

    script.avisoPonerNick = &ui.Text("AvisoPonerNick", &screen, OnCanvas(540, 1080), {760, 64},
                                     ui.Say("Choose your nickname:"), ui::kSkyStyle)
                                 .object();
    script.avisoPonerNick->SetActive(false);

    // The box is the entry itself: its label shows the stored nickname or the request, and
    // stands in (dimmed) for the typed text while the field is empty.
    Object& box = ui.Element("CajetinNick", &screen, OnCanvas(540, 965), {640, 152});
    box.Add<engine::UiImage>("field", ui::kWhite);
    auto& entry = box.Add<engine::UiTextField>();
    entry.maxLength = kNickLength;
    entry.refusedCharacters = HighscoreManager::kReplySeparators;  // the name could not come back
    entry.onSubmit = [&script] { script.GuardarNick(); };
    auto& label = box.Add<engine::UiText>(ui.Say("Max. 7 letters..."), ui::kFontHeading);
    label.color = ui::kInk;
    label.bold = true;
    script.Nick = &entry;
    script.cajetinNick = &box;
    // The letters used while typing, and, once a name is saved, that it can be changed.
    auto& hints = box.Add<ui::NicknameHints>();
    hints.entry = &entry;
    hints.request = script.avisoPonerNick;
    ui::TextStyle used = ui::kHeadingStyle;
    used.fontSize = ui::kFontCaption;
    hints.count = &ui.Text("LetrasNick", &box, {240, 0}, {90, 60}, "", used);
    hints.count->object().SetActive(false);
    ui::TextStyle change = ui::kSkyStyle;
    change.fontSize = ui::kFontCaption;
    hints.change = &ui.Text("CambiarNick", &screen, OnCanvas(540, 1080), {760, 64},
                            ui.Say("Tap to change"), change);
    hints.change->object().SetActive(false);

    const float row1 = 775, row2 = 590, key = 300, wideKey = 290;
    const Vec2 keySize{key, ui::kButtonHeight};
    auto& missions = ui.Button("BotonMisions", &screen, OnCanvas(210, row1), keySize, ui::kOrange,
                               [&script] { script.BotonMisions(); });
    ui.Label(missions, "TextoBotonMisions", ui.Say("MISSIONS"));
    auto& scores = ui.Button("BotonScores", &screen, OnCanvas(540, row1), keySize, ui::kBlue,
                             [&script] { script.BotonScores(); });
    ui.Label(scores, "TextoBotonScores", ui.Say("SCORES"));
    auto& options = ui.Button("BotonOptions", &screen, OnCanvas(870, row1), keySize, ui::kPurple,
                              [&script] { script.BotonOptions(); });
    ui.Label(options, "TextoBotonOptions", ui.Say("OPTIONS"));

    // Second row: 290 + 170 + 170 + 290 wide, 15, 10 and 15 between them, fills the 960.
    const Vec2 squareKey{ui::kMinKeyWidth, ui::kButtonHeight};
    auto& more =
        ui.Button("BotonJuegoTarvo", &screen, OnCanvas(205, row2), {wideKey, ui::kButtonHeight},
                  ui::kGreen, [&script] { script.BotonJuegoTarvo(); });
    ui.Label(more, "TextoBotonJuegoTarvo", ui.Say("MORE GAMES"));
    auto& music = ui.Button("CambiarMusica", &screen, OnCanvas(450, row2), squareKey, ui::kSlate,
                            [&script] { script.CambiarMusica(); });
    script.iconoMusica = &ui.Image("IconoMusica", &music.object(), {0, 6}, {110, 110}, "music_on");
    script.musicaActiva = "music_on";
    script.musicaMuted = "music_off";
    auto& help = ui.Button("NoSabeEmpezar", &screen, OnCanvas(630, row2), squareKey, ui::kSlate,
                           [&script] { script.BotonAyuda(); });
    ui::TextStyle big = ui::kButtonStyle;
    big.fontSize = ui::kFontValue;
    ui.Label(help, "TextoNoSabeEmpezar", "?", big);
    auto& clean =
        ui.Button("MinimenuBorrar", &screen, OnCanvas(875, row2), {wideKey, ui::kButtonHeight},
                  ui::kBlue, [&script] { script.MinimenuBorrar(); });
    ui.Label(clean, "TextoMinimenuBorrar", ui.Say("CLEAN UP"));

    Object& hint = ui.Element("AvisoComoEmpezar", &screen, OnCanvas(540, 450), {900, 100});
    hint.Add<engine::UiImage>("panel", ui::kPill);
    ui::TextStyle hintStyle = ui::kValueStyle;
    hintStyle.fontSize = ui::kFontCaption;
    hintStyle.wrap = true;
    ui.Text("TextoComoEmpezar", &hint, {0, 0}, {850, 90}, ui.Say("Touch the cap, swing and flick!"),
            hintStyle);
    hint.SetActive(false);
    script.avisoComoEmpezar = &hint;
}

// The first-time player's hand at the cap: drawn over the Main screen, placed by ManoTapon.
void BuildCapHand(UiBuilder& ui, engine::Scene& scene, CanvasScript& script,
                  const GameWorld& world) {
    Object& hand = ui.Image("ManoTapon", script.menuMain, {0, 0}, {120, 120}, "hand").object();
    hand.SetActive(false);
    auto& guide = scene.CreateObject("GuiaTapon").Add<ManoTapon>();
    guide.mano = &hand;
    guide.tapon = world.bottleObject->FindChild("Tapon");
    guide.avisoPonerNick = script.avisoPonerNick;
    guide.controlBotella = world.controlBotella;
    script.manoTapon = &guide;
}

}  // namespace scenes::menus
