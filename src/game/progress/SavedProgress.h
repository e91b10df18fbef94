// Reads and writes the game's keys (progress/Keys.h) in the engine's store. Every read names the
// key's own default; values are used as read, without a range test.
#pragma once

#include <string>
#include <vector>

#include "engine/Store.h"
#include "game/progress/Keys.h"

namespace progress {

class SavedProgress {
public:
    explicit SavedProgress(engine::Store& store) : store_(store) {}

    int32_t Get(const IntKey& key) const { return store_.GetInt(key.name, key.defaultValue); }
    void Set(const IntKey& key, int32_t value) { store_.SetInt(key.name, value); }
    std::string Get(const TextKey& key) const {
        return store_.GetString(key.name, key.defaultValue);
    }
    void Set(const TextKey& key, const std::string& value) { store_.SetString(key.name, value); }
    // Reads the value, adds `delta` and writes the sum back (the star balance, the day's minutes);
    // the sum stops at the 32-bit limits, so a hand-edited huge value cannot overflow.
    int32_t Add(const IntKey& key, int32_t delta);
    // a + b, stopping at the 32-bit limits (for counts loaded from the store).
    static int32_t SaturatingSum(int32_t a, int32_t b);
    // The explicit commits: after a star addition, after the privacy acceptance, and after every
    // judged throw (ControlBotella::Judge), so a killed game loses at most the throw in the air.
    void Commit() { store_.Commit(); }

    // All 33 keys' names, for checks of the layout.
    static std::vector<std::string_view> AllKeyNames();

private:
    engine::Store& store_;
};

}  // namespace progress
