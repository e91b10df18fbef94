// Test support: the real game from the command line's options on a headless runtime with an
// in-memory store, and a script played to its end with its state lines collected.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/AppOptions.h"
#include "app/AutomationPlayer.h"
#include "app/AutomationScript.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "engine/Runtime.h"

namespace testing_support {

inline app::AppOptions HeadlessOptions() {
    app::AppOptions options;
    options.headless = true;
    options.store = ":memory:";
    options.date = engine::LocalDate{2026, 3, 1};
    options.language = "English";
    options.startScene = "Juego";
    return options;
}

struct ScriptRun {
    std::string output;  // what the script printed (its state lines)
    int exitCode = 0;
};

// Parses `source` (failing the test on a parse error) and plays it on `runtime` headless.
inline ScriptRun PlayScript(engine::Runtime& runtime, const std::string& source) {
    std::string error;
    auto script = app::AutomationScript::Parse(source, "test", error);
    EXPECT_TRUE(script) << error;
    if (!script) return {};
    std::ostringstream out;
    app::AutomationPlayer player(runtime, std::move(*script), out);
    ScriptRun run;
    run.exitCode = app::HeadlessRunner(runtime, out).Run(&player);
    run.output = out.str();
    return run;
}

// A fresh game started from `options`, with the script played on it.
inline ScriptRun PlayGame(const std::string& source, app::AppOptions options = HeadlessOptions()) {
    std::unique_ptr<engine::Runtime> runtime = app::GameSetup::CreateRuntime(options);
    EXPECT_TRUE(runtime);
    if (!runtime) return {};
    return PlayScript(*runtime, source);
}

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace testing_support
