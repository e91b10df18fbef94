// The five menu screens of the game scene.
#pragma once

enum class CanvasMenu { Main = 0, Mission = 1, Scores = 2, Options = 3, Game = 4 };
