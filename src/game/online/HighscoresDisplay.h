// The scores screen's list of the world ranking: registers with the leaderboard client, asks for
// the table when none is held, and writes "score - name" into its lines.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/UiText.h"

class HighscoresDisplay : public engine::Behaviour {
public:
    static constexpr const char* formatoScore = "{0} - {1}";
    engine::Object* padreEntradas = nullptr;
    std::vector<engine::UiText*> entradas;

    ~HighscoresDisplay() override;
    void Start() override;
    void OnEnable() override;
    void FirstDownload();
    void DisplayScores();
};
