// Plays finger gestures on the real game, headless, through the automation script's input path,
// one game per gesture, and prints how each landed. scripts/feel-sweep.py feeds it the sweeps of
// docs/physics.md (a grid, neighbourhoods, bowed swipes, three screen shapes) and scores them.
//
// Reads one gesture a line on standard input:
//   flick W H DX DY SECONDS          the script's `flick` on a W x H screen (canvas units)
//   path W H N DX1 DY1 ... DXN DYN   press on the cap where it is drawn, one move a frame to the
//                                    cap plus each offset (canvas units), release the next frame
//   cap W H                          prints "cap D": canvas units from the cap up to the top edge
// Each starts from a fresh game after `run 0.2`. Prints one line a gesture:
//   LETTER AIR_SECONDS              N normal, E epic, L not looped, F fail, - nothing judged;
//                                    the longest air time the game counted (game seconds)
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/AppOptions.h"
#include "app/AutomationPlayer.h"
#include "app/AutomationScript.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"
#include "game/ControlBotella.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<engine::Runtime> FreshGame(int width, int height) {
    app::AppOptions options;
    options.headless = true;
    options.store = ":memory:";
    options.date = engine::LocalDate{2026, 3, 1};
    options.language = "English";
    options.startScene = "Juego";
    options.width = width;
    options.height = height;
    options.adsFill = "never";
    options.leaderboardHost = "http://127.0.0.1:1";  // refused at once
    return app::GameSetup::CreateRuntime(options);
}

bool Play(engine::Runtime& rt, const std::string& source) {
    std::string error;
    auto script = app::AutomationScript::Parse(source, "gesture", error);
    if (!script) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    std::ostringstream out;
    app::AutomationPlayer player(rt, std::move(*script), out);
    app::HeadlessRunner(rt, out).Run(&player);
    return true;
}

// Where the cap is drawn, in script coordinates (canvas units, origin top-left).
engine::Vec2 CapInCanvas(engine::Runtime& rt) {
    const float w = static_cast<float>(rt.device().screenWidth);
    const float h = static_cast<float>(rt.device().screenHeight);
    const engine::Vec3 p =
        rt.scene()->mainCamera()->WorldToScreenPoint(rt.scene()->Find("Tapon")->position(), w, h);
    const engine::Vec2 canvas = engine::UiSystem::ScreenToCanvas({p.x, p.y}, w, h);
    return {canvas.x, engine::kCanvasHeight - canvas.y};
}

size_t Count(engine::Scene& scene, const char* tag) { return scene.FindAllWithTag(tag).size(); }

// Runs the game until the landing is judged (or 12 s pass) and names the outcome.
std::string Outcome(engine::Runtime& rt) {
    engine::Scene& scene = *rt.scene();
    auto& bottle = *scene.Find("Botella")->Get<ControlBotella>();
    const size_t blue = Count(scene, "ManchaSueloAzul"), gold = Count(scene, "ManchaSueloDorada"),
                 red = Count(scene, "ManchaSueloRoja");
    float air = 0;
    char letter = '-';
    for (int i = 0; i < 60 * 12 && letter == '-'; ++i) {
        rt.Step(kFrame);
        air = std::max(air, bottle.contadorAereo);
        if (Count(scene, "ManchaSueloAzul") > blue)
            letter = 'N';
        else if (Count(scene, "ManchaSueloDorada") > gold)
            letter = 'E';
        else if (Count(scene, "ManchaSueloRoja") > red)
            letter = 'F';
        else if (scene.Find("NotLoopedPopUp"))
            letter = 'L';
        else if (i > 180 && bottle.yaColisiono && !bottle.touchBlocked)
            break;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%c %.3f", letter, air);
    return text;
}

std::string PlayLine(const std::string& line) {
    std::istringstream in(line);
    std::string kind;
    int width = 0, height = 0;
    in >> kind >> width >> height;
    if (width <= 0 || height <= 0) return "? 0";
    auto rt = FreshGame(width, height);
    if (!rt || !Play(*rt, "run 0.2\n")) return "? 0";
    std::ostringstream script;
    if (kind == "cap") {  // canvas units from the cap up to the screen's top edge
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const engine::Vec3 p = rt->scene()->mainCamera()->WorldToScreenPoint(
            rt->scene()->Find("Tapon")->position(), w, h);
        return "cap " +
               std::to_string(p.y / std::min(w / engine::kCanvasWidth, h / engine::kCanvasHeight));
    }
    if (kind == "flick") {
        float dx = 0, dy = 0, seconds = 0;
        in >> dx >> dy >> seconds;
        script << "flick " << dx << " " << dy << " " << seconds << "\n";
    } else if (kind == "path") {
        int n = 0;
        in >> n;
        const engine::Vec2 cap = CapInCanvas(*rt);
        script.precision(9);
        script << "press " << cap.x << " " << cap.y << "\n";
        for (int i = 0; i < n; ++i) {
            float dx = 0, dy = 0;
            in >> dx >> dy;
            script << "move " << cap.x + dx << " " << cap.y + dy << "\n";
        }
        script << "release\n";
    } else {
        return "? 0";
    }
    if (!Play(*rt, script.str())) return "? 0";
    return Outcome(*rt);
}

}  // namespace

int main() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        std::cout << PlayLine(line) << std::endl;
    }
    return 0;
}
