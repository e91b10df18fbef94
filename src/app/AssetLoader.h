// Draws the game's pictures and then synthesises its sounds on two loading threads, started as
// the front end starts, so the window opens while they are made (pictures a run may never show
// are drawn when first looked for). Owns both libraries; what they hand out lives as long as the
// loader.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scenes/assets/ArtLibrary.h"
#include "scenes/assets/SoundLibrary.h"

namespace app {

class AssetLoader {
public:
    AssetLoader();
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // The pictures, waiting for them if they are still being drawn.
    const scenes::assets::ArtLibrary& art();
    // The sounds, or nullptr while they are still being made.
    const scenes::assets::SoundLibrary* soundsIfReady();
    // The sounds, waiting for them.
    const scenes::assets::SoundLibrary& sounds();
    // Hands the sounds over, waiting for them, and forgets them: the loader holds no copy.
    std::vector<std::pair<std::string, engine::SoundData>> TakeSounds();
    // The game scene's preparation for a background scene load: waits, on the loading thread,
    // until the pictures and then the sounds are made, reporting the fraction done. Empty where
    // they were made before the loader was done being built.
    std::function<void(const std::function<void(float)>&)> Preparation() const;

private:
    // Shared so that a loading thread can wait on them while the main loop reads them.
    std::shared_future<scenes::assets::ArtLibrary> artJob_;
    // The sounds behind a pointer, so that they can be handed over rather than copied.
    std::shared_future<std::shared_ptr<scenes::assets::SoundLibrary>> soundJob_;
    bool trimmedAfterArt_ = false;
};

}  // namespace app
