// The Game screen and the landing-mark cleaning box.
#include "engine/Object.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/CanvasScript.h"
#include "game/CleaningBox.h"
#include "game/ControlBotella.h"
#include "scenes/menus/MenuLayout.h"
#include "scenes/menus/MenuScreens.h"
#include "scenes/ui/UiBuilder.h"

namespace scenes::menus {

using engine::Object;
using engine::Vec2;
using ui::OnCanvas;
using ui::UiBuilder;

namespace {

// The run's score in its corner: smaller than the big score on other screens, still bold.
constexpr float kFontGameScore = 130;
// The box slides in its parent from 1040 down to 507. Its parent sits so that, in view, the box
// covers the logo and the BEST / STARS panels whole and ends under the tallest banner (canvas
// 1660); at rest it lies above the canvas's top, under the banner.
constexpr float kCuadroParentY = 893;
constexpr Vec2 kCuadroSize{1000, 520};

}  // namespace

// Game: the key that ends the game with the run's score under it, in the top-left corner clear
// of the middle of the screen where the bottle flies and the view follows it, and opposite
// them the key of the cleaning box: the marks live only as long as the run's scene, so they
// are swept here.
void BuildGame(UiBuilder& ui, Object& screen, CanvasScript& script, ControlBotella& bottle) {
    ui::TextStyle score = ui::kSkyStyle;
    score.fontSize = kFontGameScore;
    score.outlineWidth = 8;
    bottle.puntuacionInGame =
        &ui.Text("PuntuacionInGame", &screen, OnCanvas(190, 1330), {340, 170}, "0", score);
    // Low enough for the open cleaning box to cover it whole.
    auto& end = ui.Button("AcabarJuego", &screen, OnCanvas(205, 1550), {290, ui::kButtonHeight},
                          ui::kSlate, [&script] { script.AcabarJuego(); });
    ui.Label(end, "TextoAcabarJuego", ui.Say("MENU"));
    auto& clean =
        ui.Button("MinimenuBorrar", &screen, OnCanvas(875, 1550), {290, ui::kButtonHeight},
                  ui::kBlue, [&script] { script.MinimenuBorrar(); });
    ui.Label(clean, "TextoMinimenuBorrarJuego", ui.Say("CLEAN"));
}

// The cleaning box: rests hidden at height 1040 in its parent and slides to 507. Its face takes
// every press, so nothing under it is reached through it.
void BuildCleaningBox(UiBuilder& ui, Object& canvas, CanvasScript& script) {
    Object& parent = ui.Element("CuadroParent", &canvas, OnCanvas(540, kCuadroParentY), {0, 0});
    Object& box = ui.Element("Cuadro", &parent, {0, cleaning::kHiddenHeight}, kCuadroSize);
    box.Add<engine::UiImage>("panel", ui::kWhite);
    box.Add<engine::UiButton>();  // bound to nothing: the tap stops here
    // The title well under the box's top edge, the counts and keys a little lower for it.
    ui.Text("TituloCuadro", &box, {0, 188}, {900, 70}, ui.Say("CLEAN THE FLOOR"), ui::kTitleStyle)
        .fontSize = ui::kFontHeading;
    ui::TextStyle count = ui::kBodyStyle;
    count.fontSize = ui::kFontValue * 0.65f;
    struct Row {
        const char* icon;
        const char* picture;
        const char* label;
        engine::UiText** field;
        float y;
    };
    const Row rows[] = {
        {"IconoManchaDorada", "mark_gold", "TextoContadorDorados", &script.textoContadorDorados,
         116},
        {"IconoManchaAzul", "mark_blue", "TextoContadorAzules", &script.textoContadorAzules, 46},
        {"IconoManchaRoja", "mark_red", "TextoContadorRojos", &script.textoContadorRojos, -24},
    };
    for (const Row& row : rows) {
        ui.Image(row.icon, &box, {-290, row.y}, {150, 56}, row.picture);
        *row.field = &ui.Text(row.label, &box, {120, row.y}, {620, 70}, "", count);
    }
    auto& sweep = ui.Button("BtnBorrar", &box, {-150, -155}, {440, ui::kButtonHeight}, ui::kGreen,
                            [&script] { script.BtnBorrar(); });
    ui.Label(sweep, "TextoBtnBorrar", ui.Say("SWEEP"));
    auto& close = ui.Button("MinimenuBorrar", &box, {270, -155}, {300, ui::kButtonHeight},
                            ui::kSlate, [&script] { script.MinimenuBorrar(); });
    ui.Label(close, "TextoCerrarCuadro", ui.Say("CLOSE"));
    box.SetActive(false);
    script.cuadroBorrar = &box;
}

}  // namespace scenes::menus
