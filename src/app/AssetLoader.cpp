#include "app/AssetLoader.h"

#include <chrono>
#include <string>
#include <vector>

#include "scenes/assets/BottleArt.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/Threads.h"

namespace app {
namespace {

// The drawing and synthesis leave megabytes of freed scratch space in their threads' heaps;
// hand it back to the system rather than carry it for the whole run.
void ReturnScratchMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Without threads (the browser build) everything is made at once, as the loader is built.
constexpr std::launch kLoading = engine::kJobLaunch;

// Pictures a run may well never show, drawn the first time they are shown rather than at
// start-up, which keeps them out of its memory until then: the bottles other than the first
// (the collection's, a few milliseconds each) and the ad's card.
std::vector<std::string> DrawnWhenShown() {
    std::vector<std::string> names = {"ad_card"};
    for (int model = 1; model < scenes::assets::kBottleModelCount; ++model)
        names.push_back(scenes::assets::BottleArtName(model));
    return names;
}

}  // namespace

AssetLoader::AssetLoader()
    : artJob_(std::async(kLoading,
                         [] { return scenes::assets::ArtLibrary::Generate(DrawnWhenShown()); })
                  .share()),
      // The sounds are made once the pictures are: the first frame waits only for the
      // pictures, and the two never hold their scratch memory at once.
      soundJob_(std::async(kLoading, [art = artJob_] {
                    art.wait();
                    return std::make_shared<scenes::assets::SoundLibrary>(
                        scenes::assets::SoundLibrary::Generate());
                }).share()) {
    if (kLoading == std::launch::deferred) {
        artJob_.wait();
        soundJob_.wait();
    }
}

AssetLoader::~AssetLoader() {
    // The last holder of a job started by std::async joins its thread when it goes.
    if (artJob_.valid()) artJob_.wait();
    if (soundJob_.valid()) soundJob_.wait();
}

const scenes::assets::ArtLibrary& AssetLoader::art() {
    const scenes::assets::ArtLibrary& art = artJob_.get();
    if (!trimmedAfterArt_) {
        trimmedAfterArt_ = true;
        ReturnScratchMemory();
    }
    return art;
}

const scenes::assets::SoundLibrary* AssetLoader::soundsIfReady() {
    if (!soundJob_.valid() ||
        soundJob_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return nullptr;
    return soundJob_.get().get();
}

const scenes::assets::SoundLibrary& AssetLoader::sounds() { return *soundJob_.get(); }

std::vector<std::pair<std::string, engine::SoundData>> AssetLoader::TakeSounds() {
    if (!soundJob_.valid()) return {};
    std::vector<std::pair<std::string, engine::SoundData>> sounds = soundJob_.get()->TakeAll();
    soundJob_ = {};
    ReturnScratchMemory();
    return sounds;
}

std::function<void(const std::function<void(float)>&)> AssetLoader::Preparation() const {
    if (kLoading == std::launch::deferred) return {};  // already made
    return [art = artJob_, sounds = soundJob_](const std::function<void(float)>& progress) {
        if (art.valid()) art.wait();
        progress(0.5f);
        if (sounds.valid()) sounds.wait();
        progress(1.0f);
    };
}

}  // namespace app
