// The Scores screen.
#include <string>

#include "engine/Object.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/CanvasScript.h"
#include "game/online/HighscoresDisplay.h"
#include "scenes/menus/MenuLayout.h"
#include "scenes/menus/MenuScreens.h"
#include "scenes/ui/UiBuilder.h"

namespace scenes::menus {

using engine::Object;
using ui::OnCanvas;
using ui::UiBuilder;

namespace {

// Rows are 100 units apart in a list 1000 high, so ten fill it exactly; another count needs new
// heights and offsets.
constexpr int kScoreLines = 10;

}  // namespace

// Scores: the world ranking in ten lines under "Entradas", filled by HighscoresDisplay.
void BuildScores(UiBuilder& ui, Object& screen, CanvasScript& script) {
    Sheet(ui, screen, "FondoScores", ui.Say("WORLD RANKING"), "TituloScores");
    Object& list = ui.Element("ListaScores", &screen, OnCanvas(540, 1010), {920, 1000});
    // Every second row gets a stripe; i steps by two, so the names end in 0, 2, 4, 6 and 8.
    for (int i = 0; i < kScoreLines; i += 2)
        ui.Image(Numbered("FranjaScores", i), &list, {0, 450 - 100 * static_cast<float>(i)},
                 {900, 96}, "", ui::kCard);
    ui::TextStyle rank = ui::kValueStyle;
    rank.fontSize = ui::kFontHeading;
    rank.color = ui::kInkSoft;
    // Ranks right-aligned in their column, 20 units clear of the entries: "10." fits too.
    rank.align = engine::UiText::Align::Right;
    for (int i = 0; i < kScoreLines; ++i)
        ui.Text(Numbered("PuestoScores", i), &list, {-365, 450 - 100 * static_cast<float>(i)},
                {130, 90}, std::to_string(i + 1) + ".", rank);
    // Shifted 80 to the right but level with the list's centre, so the same y formula sets entry i
    // beside rank i: row 0 at 450, row 9 at -450.
    Object& entries = ui.Element("Entradas", &list, {80, 0}, {780, 1000});
    ui::TextStyle line = ui::kBodyStyle;
    line.fontSize = ui::kFontHeading;
    for (int i = 0; i < kScoreLines; ++i)
        ui.Text(Numbered("Entrada", i), &entries, {0, 450 - 100 * static_cast<float>(i)}, {720, 90},
                "", line);
    // The display is handed the parent of the entry texts alone, which keeps stripes and ranks out
    // of that object.
    list.Add<HighscoresDisplay>().padreEntradas = &entries;
    HomeButton(ui, screen, script, "TextoHomeScores");
}

}  // namespace scenes::menus
