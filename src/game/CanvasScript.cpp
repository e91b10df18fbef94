// PLACEHOLDER (to be replaced by the full menu controller).
#include "game/CanvasScript.h"

void CanvasScript::Start() {}
void CanvasScript::Update() {}
void CanvasScript::ChangeCanvasMenu(CanvasMenu m) { currentCanvasMenu = m; }
void CanvasScript::EmpezarJuego() { ChangeCanvasMenu(CanvasMenu::Game); }
void CanvasScript::MostrarLocalHighscore() {}
void CanvasScript::MinimenuBorrar() {}
