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
    engine::Object* padreEntradas = nullptr;  // the list's lines are under it
    std::vector<engine::UiText*> entradas;    // its lines, top to bottom

    ~HighscoresDisplay() override;
    void Start() override;
    void OnEnable() override;
    void FirstDownload();
    void DisplayScores();
};
