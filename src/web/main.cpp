// upend in the browser: the same game and front end as the desktop window, in a canvas that
// fills the page. The browser owns the frame loop (one frame per animation frame); the page
// (page/page.js) passes the options it takes from its address (web/PageOptions.h says which,
// per build) and reaches the game through the hooks below (the test build adds read-only ones,
// TestHooks.cpp).
#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSetup.h"
#include "app/UiRenderer.h"
#include "app/WindowedGame.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiTextField.h"
#include "web/PageGame.h"
#include "web/PageOptions.h"

web::PageGame* web::PageGame::current = nullptr;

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

// Tells the page that the game cannot start, and why (a test build's unusable option, say): the
// page shows it where the game would be.
// clang-format off
EM_JS(void, upend_page_refused, (const char* why), {
    if (Module.onGameRefused) Module.onGameRefused(UTF8ToString(why));
});
// clang-format on

// The test build's page takes the test options from its address; the player's never does.
constexpr bool kTestBuild = UPEND_WEB_TEST_BUILD != 0;
// The leaderboard the build sends scores to; empty: the service that serves the page.
constexpr const char* kLeaderboardHost = UPEND_WEB_LEADERBOARD_HOST;

web::PageGame*& page = web::PageGame::current;

const engine::UiTextField* FocusedField() {
    engine::Scene* scene = page->runtime->scene();
    return scene ? page->runtime->ui().Focused(*scene) : nullptr;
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

namespace {

// The leaderboard of this build: its setting, or else the origin the page came from (which a
// link cannot choose: another origin is another site).
std::string LeaderboardHost() {
    if (kLeaderboardHost[0] != '\0') return kLeaderboardHost;
    return emscripten_run_script_string("window.location.origin");
}

// Logs as the game always does, and keeps the last error line to tell the page why a start was
// refused.
std::string lastError;
void KeepLastError() {
    engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) lastError = line;
        std::fprintf(stderr, "%s%.*s\n", level == engine::LogLevel::Error ? "[error] " : "[info] ",
                     static_cast<int>(line.size()), line.data());
    });
}

int Refuse(std::string why) {
    if (why.empty()) why = "the game could not start (the browser's console says more)";
    engine::Log::Error("Page: the game does not start: " + why);
    upend_page_refused(why.c_str());
    delete page;
    page = nullptr;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    KeepLastError();
    page = new web::PageGame;
    page->options = web::PageOptions::FromArguments(std::vector<std::string>(argv + 1, argv + argc),
                                                    kTestBuild);
    if (!page->options.refusal.empty()) return Refuse(page->options.refusal);
    page->options.app.leaderboardHost = LeaderboardHost();
    page->runtime = app::GameSetup::CreateRuntime(page->options.app);
    if (!page->runtime) return Refuse(lastError);
    page->game = std::make_unique<app::WindowedGame>(page->options.app, *page->runtime, nullptr);
    if (!page->game->Begin()) return Refuse(lastError);
    engine::Log::SetSink(nullptr);
    engine::Log::Info("Page: the game runs");
    emscripten_set_main_loop(RunFrame, 0, false);
    return 0;
}
