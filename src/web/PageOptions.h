// What the page asks of one run of the game in the browser. The page turns its address's query
// ("?scene=Juego&seed=3") into arguments "--scene Juego --seed 3"; only these are read:
//   --scene NAME   --seed N   --language NAME   --ads always|never|RATE   --leaderboard URL
//   --date YYYY-MM-DD
// Anything else is logged and left out: a stale bookmark never stops the game.
#pragma once

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace web {

struct PageOptions {
    app::AppOptions app;

    static PageOptions FromArguments(const std::vector<std::string>& arguments);
};

}  // namespace web
