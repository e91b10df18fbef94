// Test fixture: a small scene holding the leaderboard client and a scores screen, hidden at
// start as in the game, whose list view has ten lines; the client points at a FakeLeaderboard.
// The leaderboard's process-wide table is emptied before each test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiText.h"
#include "game/FakeLeaderboard.h"
#include "game/NetworkFrames.h"
#include "game/online/HighscoreManager.h"
#include "game/online/HighscoresDisplay.h"

namespace testing_support {

class ScoresSceneFixture : public ::testing::Test {
protected:
    static constexpr const char* kScene = "Marcador";
    static constexpr int kLines = 10;
    static constexpr const char* kDesignText = "---";
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        HighscoreManager::hsNames.clear();
        HighscoreManager::hsScores.clear();
        ASSERT_TRUE(server.running());
        runtime.settings().Set("leaderboard.host", server.host());
        runtime.store().SetInt("PrivacyPolicy", 1);  // accepted at the intro: scores may leave
        runtime.RegisterScene(kScene, [this](engine::Scene& scene) { Build(scene); });
        runtime.LoadSceneNow(kScene);
    }

    HighscoreManager& client() { return *HighscoreManager::_instance; }

    // Shows the scores screen (its enable step runs at once) and runs the frame of its start.
    void ShowScores() {
        screen->SetActive(true);
        runtime.Step(kFrame);
    }
    void HideScores() {
        screen->SetActive(false);
        runtime.Step(kFrame);
    }
    // Runs frames until no exchange is in flight; false if that never happened.
    bool Settle() { return StepUntilIdle(runtime); }

    std::vector<std::string> LineTexts() const {
        std::vector<std::string> texts;
        for (const engine::UiText* line : lines) texts.push_back(line->text);
        return texts;
    }
    static size_t Count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> CantPostsSent() const {
        std::vector<std::string> counts;
        for (const auto& r : server.requestsTo(HighscoreManager::kDownloadPath))
            counts.push_back(r.Field(HighscoreManager::cantPost));
        return counts;
    }

    FakeLeaderboard server;  // outlives the runtime, so no exchange ever outlives its server
    engine::testing::LogCapture log;
    engine::Runtime runtime;
    // The scene built last.
    engine::Object* screen = nullptr;
    HighscoresDisplay* view = nullptr;
    std::vector<engine::UiText*> lines;

private:
    void Build(engine::Scene& scene) {
        scene.CreateObject("HighscoreManager").Add<HighscoreManager>();
        screen = &scene.CreateObject("MenuScores");
        engine::Object& list = scene.CreateObject("Lista", screen);
        view = &list.Add<HighscoresDisplay>();
        engine::Object& parent = scene.CreateObject("Entradas", &list);
        view->padreEntradas = &parent;
        lines.clear();
        for (int i = 0; i < kLines; ++i) {
            engine::Object& line = scene.CreateObject("Entrada" + std::to_string(i), &parent);
            lines.push_back(&line.Add<engine::UiText>(kDesignText));
        }
        screen->SetActive(false);
    }
};

}  // namespace testing_support
