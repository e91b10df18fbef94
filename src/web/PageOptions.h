// What one run of the game in the browser takes from the page. The page turns its address's
// query ("?lang=Spanish") into arguments ("--lang Spanish"); the values are read by the same
// parser as the desktop's command line (app/OptionValues), under the same names.
//
// A link is not the player: the page a player is given takes from its address only what cannot
// hurt them, the language. The start scene, the date, the seed and the ad fill (options that
// could skip a screen or rewrite the player's day) are taken only by the test build of the page,
// where a value that cannot be used stops the game with a message instead of being guessed at.
// The leaderboard is never an option of the page: it is the build's.
#pragma once

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace web {

struct PageOptions {
    app::AppOptions app;
    // Why the game cannot start as asked (a test build's unusable option); empty: it can.
    std::string refusal;

    // `testBuild`: the arguments may also name a scene, a date, a seed and an ad fill.
    static PageOptions FromArguments(const std::vector<std::string>& arguments, bool testBuild);
};

}  // namespace web
