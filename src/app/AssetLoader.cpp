#include "app/AssetLoader.h"

#include <chrono>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace app {
namespace {

// The drawing and synthesis leave megabytes of freed scratch space in their threads' heaps;
// hand it back to the system rather than carry it for the whole run.
void ReturnScratchMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

AssetLoader::AssetLoader()
    : artJob_(std::async(std::launch::async, &scenes::assets::ArtLibrary::Generate)),
      soundJob_(std::async(std::launch::async, &scenes::assets::SoundLibrary::Generate)) {}

AssetLoader::~AssetLoader() {
    // A future from std::async joins its thread when it goes; nothing to hand on.
    if (artJob_.valid()) artJob_.wait();
    if (soundJob_.valid()) soundJob_.wait();
}

const scenes::assets::ArtLibrary& AssetLoader::art() {
    if (!art_) {
        art_.emplace(artJob_.get());
        ReturnScratchMemory();
    }
    return *art_;
}

const scenes::assets::SoundLibrary* AssetLoader::soundsIfReady() {
    if (!sounds_ && soundJob_.valid() &&
        soundJob_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        sounds_.emplace(soundJob_.get());
        ReturnScratchMemory();
    }
    return sounds_ ? &*sounds_ : nullptr;
}

const scenes::assets::SoundLibrary& AssetLoader::sounds() {
    if (!sounds_) {
        sounds_.emplace(soundJob_.get());
        ReturnScratchMemory();
    }
    return *sounds_;
}

void AssetLoader::ReleaseSounds() {
    if (soundJob_.valid()) soundJob_.wait();
    sounds_.reset();
    ReturnScratchMemory();
}

}  // namespace app
