// The one game a page runs: built by main() from the page's options, it lives as long as the
// tab. The page's hooks (its keyboard for the nickname, its commits, and in the test build the
// read-only state) reach it here.
#pragma once

#include <memory>

#include "app/WindowedGame.h"
#include "engine/Runtime.h"
#include "web/PageOptions.h"

namespace web {

struct PageGame {
    PageOptions options;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<app::WindowedGame> game;

    // The page's game; null until main() has built it, and for good when its start was refused.
    static PageGame* current;
};

}  // namespace web
