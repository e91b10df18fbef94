// The sound of the game through SDL2_mixer: the engine's audio model decides what plays, this
// output makes it heard. Each audio source gets a mixer channel of its own while it plays, so
// cues overlap freely; pause-all pauses every channel. Clips arrive as generated 16-bit mono
// sound (possibly after their sources first play: such a play starts when its clip arrives).
// Owns the audio device, the converted samples and the chunks that point into them.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/SoundData.h"

namespace app {

class MixerOutput : public engine::AudioOutput {
public:
    // Opens the default audio device; without one the game stays silent (logged once).
    MixerOutput();
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    bool ok() const { return open_; }
    // Makes a clip playable under its name: its samples are kept as they are when the device
    // plays them so (moved in, not copied), else converted to the device's format.
    void AddClip(const std::string& name, engine::SoundData sound);
    bool HasClip(const std::string& name) const { return clips_.contains(name); }

    void OnPlay(const engine::AudioSource& source) override;
    void OnStop(const engine::AudioSource& source) override;
    // A loop whose source goes while it plays keeps sounding until the next play: a new source
    // of the same looping clip takes its channel over and it carries on where it was; any other
    // play silences it.
    void OnRemoved(const engine::AudioSource& source) override;
    void OnVolume(const engine::AudioSource& source) override;
    void OnPauseAll(bool paused) override;

    // Silences everything while the app is in the background, apart from the game's own pause.
    void Suspend(bool suspended);

    // The mixer channel playing a source, or -1 (tests).
    int ChannelOf(int sourceId) const;
    // The volume of a source's channel, 0..128, or -1 when it has none (tests).
    int ChannelVolume(int sourceId) const;

private:
    struct Clip {
        engine::SoundData made;        // as made, when the device plays it so
        std::vector<Uint8> converted;  // else in the device's format
        Mix_Chunk* chunk = nullptr;
    };
    struct Pending {
        std::string clip;
        bool loop;
        float volume;
    };

    int FreeChannel();
    void SilenceOrphans();
    void Start(int sourceId, const std::string& clip, bool loop, float volume);

    bool open_ = false;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    std::map<std::string, std::unique_ptr<Clip>> clips_;
    std::vector<int> owner_;              // source id per mixer channel (0: none)
    std::map<int, int> channelOf_;        // source id -> channel
    std::map<int, Pending> pending_;      // plays waiting for their clip, by source id
    std::map<std::string, int> orphans_;  // looping clip -> the channel it still sounds on
    bool paused_ = false;
};

}  // namespace app
