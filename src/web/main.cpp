// upend in the browser: the same game and front end as the desktop window, in a canvas that
// fills the page. The browser owns the frame loop (one frame per animation frame); the page
// (page/page.js) passes the options from its address and reads the game's state through the
// read-only hooks below.
#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/GameState.h"
#include "app/UiRenderer.h"
#include "app/WindowedGame.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"
#include "engine/UiTextField.h"
#include "web/PageOptions.h"

namespace {

// Tells the page how long the frame took (ms) and which text the focused field holds (null:
// no field is focused), so it can show the phone's keyboard.
// The body below is JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, upend_page_frame, (double milliseconds, const char* fieldText), {
    if (Module.onGameFrame)
        Module.onGameFrame(milliseconds, fieldText ? UTF8ToString(fieldText) : null);
});
// clang-format on

struct Page {
    web::PageOptions options;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<app::WindowedGame> game;
};

Page* page = nullptr;  // lives as long as the tab

const engine::UiTextField* FocusedField() {
    engine::Scene* scene = page->runtime->scene();
    return scene ? page->runtime->ui().Focused(*scene) : nullptr;
}

// A point of the game's screen (pixels from its top-left corner) for an object by name.
std::optional<engine::Vec2> ScreenPointOf(const std::string& name) {
    engine::Scene* scene = page->runtime->scene();
    if (!scene) return std::nullopt;
    const engine::Device& device = page->runtime->device();
    const float w = static_cast<float>(device.screenWidth),
                h = static_cast<float>(device.screenHeight);
    if (name == "Tapon") {
        engine::Object* cap = scene->Find(name);
        if (!cap || !scene->mainCamera()) return std::nullopt;
        const engine::Vec3 p = scene->mainCamera()->WorldToScreenPoint(cap->position(), w, h);
        if (p.z <= 0) return std::nullopt;  // behind the camera
        return engine::Vec2{p.x, p.y};
    }
    // The newest is drawn on top, as the interface's own hit test sees it.
    const auto& objects = scene->objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const engine::Object* object = *it;
        if (object->name() != name || object->destroyed() || !object->activeInHierarchy()) continue;
        if (const auto* rect = object->Get<engine::UiRect>())
            return engine::UiSystem::CanvasToScreen(rect->CanvasCentre(), w, h);
    }
    return std::nullopt;
}

void RunFrame() {
    const double start = emscripten_get_now();
    const std::optional<int> exitCode = page->game->Frame();
    const double milliseconds = emscripten_get_now() - start;
    const engine::UiTextField* field = FocusedField();
    upend_page_frame(milliseconds, field ? field->text.c_str() : nullptr);
    if (exitCode) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" {

// The state a player would see, as the automation script's `state` line: one JSON object.
EMSCRIPTEN_KEEPALIVE const char* upend_state() {
    static std::string json;
    json = page ? app::GameState::Capture(*page->runtime).ToJson() : "null";
    return json.c_str();
}

// Where a player would touch `name` ("Tapon": the bottle's cap; otherwise a shown interface
// element's centre), in the canvas's pixels, as JSON {"x": .., "y": ..}; null when not shown.
EMSCRIPTEN_KEEPALIVE const char* upend_where(const char* name) {
    static std::string json;
    json = "null";
    if (!page) return json.c_str();
    if (std::optional<engine::Vec2> at = ScreenPointOf(name)) {
        const SDL_Rect game = page->game->gameRect();
        json = "{\"x\":" + std::to_string(game.x + at->x) +
               ",\"y\":" + std::to_string(game.y + at->y) + "}";
    }
    return json.c_str();
}

// The text of a shown text field under a canvas pixel, or null. The page asks while it still
// handles the touch, because phones (iOS above all) bring up the keyboard only for a text field
// focused inside the touch's own handler, a frame before the game itself sees the tap.
EMSCRIPTEN_KEEPALIVE const char* upend_text_field_at(float x, float y) {
    engine::Scene* scene = page ? page->runtime->scene() : nullptr;
    if (!scene) return nullptr;
    const SDL_Rect game = page->game->gameRect();
    for (engine::Object* object : scene->objects()) {
        auto* field = object->Get<engine::UiTextField>();
        if (!field || object->destroyed() || !object->activeInHierarchy()) continue;
        const SDL_FRect r = app::UiRenderer::ScreenRect(*object, game.w, game.h);
        const float gx = x - static_cast<float>(game.x), gy = y - static_cast<float>(game.y);
        if (gx >= r.x && gx < r.x + r.w && gy >= r.y && gy < r.y + r.h) return field->text.c_str();
    }
    return nullptr;
}

// The game screen's width in canvas pixels.
EMSCRIPTEN_KEEPALIVE int upend_game_width() { return page ? page->game->gameRect().w : 0; }

// A stored integer of the player's progress (read-only).
EMSCRIPTEN_KEEPALIVE int upend_stored_int(const char* key, int fallback) {
    return page ? page->runtime->store().GetInt(key, fallback) : fallback;
}

// The text of the focused field, or null.
EMSCRIPTEN_KEEPALIVE const char* upend_text_field() {
    const engine::UiTextField* field = page ? FocusedField() : nullptr;
    return field ? field->text.c_str() : nullptr;
}

// Text typed on the phone's keyboard, as SDL's text events (at most 31 bytes each, whole
// UTF-8 characters), so it takes the same way into the game as a desktop's keys.
EMSCRIPTEN_KEEPALIVE void upend_type(const char* utf8) {
    std::string text(utf8);
    while (!text.empty()) {
        size_t take = std::min<size_t>(text.size(), SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        while (take < text.size() && (static_cast<unsigned char>(text[take]) & 0xC0) == 0x80)
            --take;
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        text.copy(event.text.text, take);
        SDL_PushEvent(&event);
        text.erase(0, take);
    }
}

// "Backspace" or "Enter" from the phone's keyboard, as a key press.
EMSCRIPTEN_KEEPALIVE void upend_press_key(const char* name) {
    const std::string key(name);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key == "Enter" ? SDLK_RETURN : SDLK_BACKSPACE;
    event.key.keysym.scancode = key == "Enter" ? SDL_SCANCODE_RETURN : SDL_SCANCODE_BACKSPACE;
    SDL_PushEvent(&event);
}

// The page is being hidden (another tab, the phone's home screen) or shown again. A hidden
// page may be discarded without another word: the progress is committed now.
EMSCRIPTEN_KEEPALIVE void upend_suspend(int hidden) {
    if (page && hidden) page->runtime->store().Commit();
}

}  // extern "C"

int main(int argc, char** argv) {
    page = new Page;
    page->options =
        web::PageOptions::FromArguments(std::vector<std::string>(argv + 1, argv + argc));
    page->runtime = app::GameSetup::CreateRuntime(page->options.app);
    if (!page->runtime) return 1;
    page->game = std::make_unique<app::WindowedGame>(page->options.app, *page->runtime, nullptr);
    if (!page->game->Begin()) return 2;
    engine::Log::Info("Page: the game runs");
    emscripten_set_main_loop(RunFrame, 0, false);
    return 0;
}
