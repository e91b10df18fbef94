/*
 * Places the pieces the menu screens have in common, handing each element to UiBuilder under the
 * object it belongs to.
 */
#include "scenes/menus/MenuLayout.h"

#include "engine/Object.h"
#include "engine/UiRect.h"
#include "game/CanvasScript.h"
#include "scenes/ui/UiBuilder.h"

namespace scenes::menus {

using engine::Object;
using ui::OnCanvas;
using ui::UiBuilder;

std::string Numbered(const char* stem, int i) { return stem + std::to_string(i); }

Object& ScreenRoot(UiBuilder& ui, const char* name, Object& canvas) {
    return ui.Element(name, &canvas, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
}

void HomeButton(UiBuilder& ui, Object& screen, CanvasScript& script, const char* labelName) {
    // The key's action holds script by reference, so script must outlive the key.
    auto& home = ui.Button("BotonHome", &screen, OnCanvas(260, ui::kBottomBarY),
                           {400, ui::kButtonHeight}, ui::kSlate, [&script] { script.BotonHome(); });
    ui.Label(home, labelName, ui.Say("HOME"));
}

void Sheet(UiBuilder& ui, Object& screen, const char* name, const std::string& title,
           const char* titleName, float titleWidth) {
    ui.Image(name, &screen, kSheetCentre, kSheetSize, "panel", ui::kSheet);
    // The title's left edge stays at x 90 whatever its width: 900 centres it at 540, 640 centres
    // it at 410 and ends it at 730.
    ui.Text(titleName, &screen, OnCanvas(90 + titleWidth / 2, 1580), {titleWidth, 110}, title,
            ui::kTitleStyle);
}

}  // namespace scenes::menus
