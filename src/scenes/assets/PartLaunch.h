// How the slow parts of the game's sounds are made: at once, on threads of their own, where the
// game waits for them before its first frame. The browser build has no threads and makes them in
// turn.
#pragma once

#include <future>

#include "engine/Threads.h"

namespace scenes::assets {

inline constexpr std::launch kPartLaunch = engine::kJobLaunch;

}  // namespace scenes::assets
