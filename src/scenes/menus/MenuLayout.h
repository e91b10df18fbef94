// What the menu screens share: the sheet behind the Missions, Scores and Options screens, the
// screens' roots, the Home key and numbered names. Every screen keeps the layout rules written
// in scenes/GameUi.cpp.
#pragma once

#include <string>

#include "engine/Vec3.h"

namespace engine {
class Object;
}
class CanvasScript;

namespace scenes::ui {
class UiBuilder;
}

namespace scenes::menus {

// The sheet behind the Missions, Scores and Options screens, over the world.
inline constexpr engine::Vec2 kSheetCentre{0, 70};  // canvas 400 .. 1660
inline constexpr engine::Vec2 kSheetSize{1000, 1260};

// "stem0", "stem1", ...
std::string Numbered(const char* stem, int i);
// A screen's root: the whole canvas, its elements laid out in canvas units under it.
engine::Object& ScreenRoot(ui::UiBuilder& ui, const char* name, engine::Object& canvas);
// The Home key, bottom left.
void HomeButton(ui::UiBuilder& ui, engine::Object& screen, CanvasScript& script,
                const char* labelName);
// The sheet and its title; the title is centred across the sheet unless a narrower room on its
// left is given.
void Sheet(ui::UiBuilder& ui, engine::Object& screen, const char* name, const std::string& title,
           const char* titleName, float titleWidth = 900);

}  // namespace scenes::menus
