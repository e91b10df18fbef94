/*
 * Makes each sound under its name and keeps the list for lookup by name. The music is launched
 * through kPartLaunch while the calling thread makes the effects, then joins them in its reserved
 * place. Lookups hand out pointers into the library's own list.
 */
#include "scenes/assets/SoundLibrary.h"

#include <future>
#include <iterator>

#include "scenes/assets/EffectSounds.h"
#include "scenes/assets/MusicLoop.h"
#include "scenes/assets/PartLaunch.h"
#include "scenes/assets/SoundLengths.h"

namespace scenes::assets {

// The number is not wrapped: 7 gives "hit7", which the list does not hold.
std::string HitSoundName(int variant) { return "hit" + std::to_string(variant); }

std::vector<std::pair<std::string, engine::SoundData>> GenerateAllSounds() {
    // The music, the slowest by far, is made beside the others.
    std::future<engine::SoundData> music = std::async(kPartLaunch, MakeMusicLoop);
    std::vector<std::pair<std::string, engine::SoundData>> all;
    all.reserve(std::size(kSoundLengths));
    for (int i = 0; i < kHitSoundCount; ++i) all.emplace_back(HitSoundName(i), MakeHitSound(i));
    all.emplace_back("throw", MakeThrowSound());
    all.emplace_back("shake", MakeShakeSound());
    all.emplace_back("epic", MakeEpicSound());
    all.emplace_back("normal", MakeNormalSound());
    all.emplace_back("click", MakeClickSound());
    all.emplace_back("sweep", MakeSweepSound());
    // Index 13, after seven hits and six effects: the placeholder keeps the order of kSoundLengths
    // although the music is collected last.
    const size_t musicAt = all.size();
    all.emplace_back("music", engine::SoundData{});
    all.emplace_back("fail", MakeFailSound());
    all.emplace_back("star", MakeStarSound());
    all.emplace_back("mission", MakeMissionSound());
    all.emplace_back("gift", MakeGiftSound());
    all.emplace_back("grab", MakeGrabSound());
    all.emplace_back("newbest", MakeNewBestSound());
    // Waits for the music, or makes it here if its launch was deferred; an exception thrown while
    // making it surfaces here.
    all[musicAt].second = music.get();
    return all;
}

SoundLibrary SoundLibrary::Generate() {
    SoundLibrary library;
    library.sounds_ = GenerateAllSounds();
    return library;
}

// Compares names in list order and returns null when none matches; a returned pointer must not
// outlive the library's list.
const engine::SoundData* SoundLibrary::Find(std::string_view name) const {
    for (const auto& [n, sound] : sounds_) {
        if (n == name) return &sound;
    }
    return nullptr;
}

}  // namespace scenes::assets
