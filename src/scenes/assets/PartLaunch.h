// How the slow parts of the game's sounds are made: at once, on threads of their own, where the
// game waits for them before its first frame. The browser build has no threads and makes them in
// turn.
#pragma once

#include <future>

namespace scenes::assets {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kPartLaunch = std::launch::deferred;
#else
inline constexpr std::launch kPartLaunch = std::launch::async;
#endif

}  // namespace scenes::assets
