// The test build's read-only hooks: what a player would see, where they would touch, and what
// is stored, for the browser test and the measurements (page/page.js wraps them as
// window.upend). The page served to players is built without this file.
#include <emscripten/emscripten.h>

#include <optional>
#include <string>

#include "app/GameState.h"
#include "app/TouchPoints.h"
#include "web/PageGame.h"

using web::PageGame;

extern "C" {

// The state a player would see, as the automation script's `state` line: one JSON object.
EMSCRIPTEN_KEEPALIVE const char* upend_state() {
    static std::string json;
    json =
        PageGame::current ? app::GameState::Capture(*PageGame::current->runtime).ToJson() : "null";
    return json.c_str();
}

// Where a player would touch `name` ("Tapon": the bottle's cap; otherwise a shown interface
// element's centre), in the canvas's pixels, as JSON {"x": .., "y": ..}; null when not shown.
EMSCRIPTEN_KEEPALIVE const char* upend_where(const char* name) {
    static std::string json;
    json = "null";
    PageGame* page = PageGame::current;
    if (!page) return json.c_str();
    if (std::optional<engine::Vec2> at = app::TouchPoints::Of(*page->runtime, name)) {
        const SDL_Rect game = page->game->gameRect();
        json = "{\"x\":" + std::to_string(game.x + at->x) +
               ",\"y\":" + std::to_string(game.y + at->y) + "}";
    }
    return json.c_str();
}

// The game screen's width in canvas pixels.
EMSCRIPTEN_KEEPALIVE int upend_game_width() {
    return PageGame::current ? PageGame::current->game->gameRect().w : 0;
}

// A stored integer of the player's progress (read-only).
EMSCRIPTEN_KEEPALIVE int upend_stored_int(const char* key, int fallback) {
    return PageGame::current ? PageGame::current->runtime->store().GetInt(key, fallback) : fallback;
}

}  // extern "C"
