// Whether this build has threads: the desktop build does, the browser build does not. This is
// the one place that decides it; work meant for a thread of its own asks here how to start.
#pragma once

#include <future>

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// How std::async starts a job: on a thread of its own where there are threads, else deferred,
// to run in turn on the thread that waits for it.
inline constexpr std::launch kJobLaunch = kHasThreads ? std::launch::async : std::launch::deferred;

}  // namespace engine
