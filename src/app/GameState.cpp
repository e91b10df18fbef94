/*
 * Takes a snapshot of the running scene and offers it as one JSON line or as single values.
 * Capture copies names, numbers and label texts out of the runtime, so a snapshot stays the same
 * when the game steps on. ToJson and Value share the small formatters below for points and held,
 * which write a missing value as null. Names differ only in form: Quoted for the JSON line, Plain
 * for comparing with a script's text.
 */
#include "app/GameState.h"

#include <map>

#include "app/JsonText.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiText.h"
#include "game/CanvasScript.h"
#include "game/ControlBotella.h"

namespace app {
namespace {

std::string Quoted(const std::optional<std::string>& text) {
    return text ? JsonText::String(*text) : "null";
}

std::string Plain(const std::optional<std::string>& text) { return text ? *text : "null"; }

std::string Points(const std::optional<int>& points) {
    return points ? std::to_string(*points) : "null";
}

// Three outcomes: "null" means there was no bottle controller to ask, which is not the same as
// "false".
std::string Held(const std::optional<bool>& held) {
    return held ? (*held ? "true" : "false") : "null";
}

// Appends the shown labels to the state in scene order, numbering those that share a name.
void CaptureTexts(const engine::Scene& scene, GameState& state) {
    std::map<std::string, int> seen;
    for (const engine::Object* object : scene.objects()) {
        // Skipped before counting, so a hidden label takes no number from the shown ones of the
        // same name.
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        const auto* label = object->Get<engine::UiText>();
        if (!label) continue;
        // Three shown labels named "Label" become "Label", "Label#2" and "Label#3"; the first
        // keeps the bare name.
        int count = ++seen[object->name()];
        std::string key = object->name();
        if (count > 1) key += "#" + std::to_string(count);
        state.texts.emplace_back(std::move(key), label->text);
    }
}

}  // namespace

const char* GameState::ScreenName(CanvasMenu menu) {
    switch (menu) {
        case CanvasMenu::Main:
            return "Main";
        case CanvasMenu::Mission:
            return "Mission";
        case CanvasMenu::Scores:
            return "Scores";
        case CanvasMenu::Options:
            return "Options";
        case CanvasMenu::Game:
            return "Game";
    }
    // Reached only by a value outside the enumerators above.
    return "Unknown";
}

// Fills in what the scene has and leaves the rest empty. With no scene at all, the JSON line has
// null for each single value and an empty texts object.
GameState GameState::Capture(engine::Runtime& runtime) {
    GameState state;
    engine::Scene* scene = runtime.scene();
    if (!scene) return state;
    state.scene = scene->name();
    if (engine::Object* canvas = scene->Find("Canvas"))
        if (const auto* menus = canvas->Get<CanvasScript>())
            state.screen = ScreenName(menus->currentCanvasMenu);
    // Points, bottle and held come from the same controller, so they are present together or
    // missing together.
    if (engine::Object* bottleObject = scene->Find("Botella"))
        if (const auto* bottle = bottleObject->Get<ControlBotella>()) {
            engine::Vec3 p = bottleObject->position();
            state.points = bottle->puntosActuales;
            state.bottle = Bottle{p.x, p.y, bottle->RollAngle()};
            state.held = bottle->botellaAgarrada;
        }
    CaptureTexts(*scene, state);
    return state;
}

std::string GameState::ToJson() const {
    std::string json = "{\"scene\":" + Quoted(scene) + ",\"screen\":" + Quoted(screen) +
                       ",\"points\":" + Points(points) + ",\"bottle\":";
    if (bottle)
        json += "{\"x\":" + JsonText::Number(bottle->x) + ",\"y\":" + JsonText::Number(bottle->y) +
                ",\"roll\":" + JsonText::Number(bottle->roll) + "}";
    else
        json += "null";
    json += ",\"held\":" + Held(held) + ",\"texts\":{";
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) json += ',';
        json += JsonText::String(texts[i].first) + ":" + JsonText::String(texts[i].second);
    }
    json += "}}";
    return json;
}

// A known key whose value is missing gives the text "null", so a script can expect that. An empty
// result means that the key itself is unknown or that no such label is shown; "bottle" has no
// single value and falls under this too.
std::optional<std::string> GameState::Value(const std::string& key) const {
    if (key == "scene") return Plain(scene);
    if (key == "screen") return Plain(screen);
    if (key == "points") return Points(points);
    if (key == "held") return Held(held);
    constexpr std::string_view kTexts = "texts.";
    if (key.starts_with(kTexts)) {
        // The rest of the key is the label's name with its number: "texts.Label#2" looks for
        // "Label#2".
        const std::string name = key.substr(kTexts.size());
        for (const auto& [element, text] : texts)
            if (element == name) return text;
    }
    return std::nullopt;
}

}  // namespace app
