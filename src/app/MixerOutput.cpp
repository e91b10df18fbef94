#include "app/MixerOutput.h"

#include <SDL2/SDL.h>
#ifdef __linux__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace app {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;    // samples per callback: about 23 ms of latency
constexpr int kFirstChannels = 24;  // grown when more sources sound at once
constexpr int kOrphan = -1;         // the owner of a channel whose source went, still sounding

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// With no sound card, ALSA's library prints eight lines of its own to stderr while SDL tries
// it; SDL's error says the same in one, which is what we log. ALSA's printing is switched off
// through its error handler, in the library SDL loads (loaded here first, and kept).
#ifdef __linux__
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

void QuietenAlsa() {
#ifdef __linux__
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;  // no ALSA: SDL will not use it either
    auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(IgnoreAlsaError);
#endif
}

}  // namespace

MixerOutput::MixerOutput() {
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Error(std::string("No sound: the audio system did not start: ") +
                           SDL_GetError());
        return;
    }
    // Mono: the game's sounds are mono and never panned; SDL spreads them over the speakers.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 1, kChunkSize, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        engine::Log::Error(std::string("No sound: no audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    owner_.assign(Mix_AllocateChannels(kFirstChannels), 0);
    open_ = true;
}

MixerOutput::~MixerOutput() {
    if (!open_) return;
    // Halting comes first, so the mixer no longer reads samples while the chunks and their memory
    // go.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) Mix_FreeChunk(clip->chunk);  // the samples are ours
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::AddClip(const std::string& name, engine::SoundData sound) {
    if (!open_ || sound.empty() || sound.sampleRate <= 0) return;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sound.sampleRate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        engine::Log::Error("Sound " + name + " cannot be converted: " + SDL_GetError());
        return;
    }
    auto clip = std::make_unique<Clip>();
    const size_t bytes = sound.samples.size() * sizeof(int16_t);
    Uint8* samples = nullptr;
    size_t length = bytes;
    if (cvt.needed) {
        clip->converted.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(clip->converted.data(), sound.samples.data(), bytes);
        cvt.buf = clip->converted.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            engine::Log::Error("Sound " + name + " cannot be converted: " + SDL_GetError());
            return;
        }
        clip->converted.resize(static_cast<size_t>(cvt.len_cvt));
        clip->converted.shrink_to_fit();  // the conversion's scratch room is not kept
        samples = clip->converted.data();
        length = clip->converted.size();
    } else {
        clip->made = std::move(sound);
        samples = reinterpret_cast<Uint8*>(clip->made.samples.data());
    }
    clip->chunk = Mix_QuickLoad_RAW(samples, static_cast<Uint32>(length));
    if (!clip->chunk) {
        engine::Log::Error("Sound " + name + " cannot be loaded: " + Mix_GetError());
        return;
    }
    if (auto old = clips_.find(name); old != clips_.end()) {
        // Nothing may keep playing the samples about to be freed.
        for (size_t ch = 0; ch < owner_.size(); ++ch)
            if (Mix_GetChunk(static_cast<int>(ch)) == old->second->chunk)
                Mix_HaltChannel(static_cast<int>(ch));
        Mix_FreeChunk(old->second->chunk);
    }
    clips_[name] = std::move(clip);
    // Plays that were waiting for this clip start now.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.clip == name) {
            Pending p = it->second;
            int id = it->first;
            it = pending_.erase(it);
            Start(id, p.clip, p.loop, p.volume);
        } else {
            ++it;
        }
    }
}

void MixerOutput::SilenceOrphans() {
    for (const auto& [clip, ch] : orphans_) {
        Mix_HaltChannel(ch);
        owner_[static_cast<size_t>(ch)] = 0;
    }
    orphans_.clear();
}

int MixerOutput::FreeChannel() {
    for (size_t ch = 0; ch < owner_.size(); ++ch) {
        if (owner_[ch] == kOrphan) continue;
        if (owner_[ch] == 0 || Mix_Playing(static_cast<int>(ch)) == 0) {
            if (owner_[ch] != 0) channelOf_.erase(owner_[ch]);
            owner_[ch] = 0;
            return static_cast<int>(ch);
        }
    }
    const size_t before = owner_.size();
    owner_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(before * 2))), 0);
    return owner_.size() > before ? static_cast<int>(before) : -1;
}

void MixerOutput::Start(int sourceId, const std::string& clipName, bool loop, float volume) {
    auto clip = clips_.find(clipName);
    if (clip == clips_.end()) {
        pending_[sourceId] = {clipName, loop, volume};
        return;
    }
    if (loop) {
        if (auto orphan = orphans_.find(clipName); orphan != orphans_.end()) {
            const int carried = orphan->second;
            orphans_.erase(orphan);
            SilenceOrphans();
            owner_[static_cast<size_t>(carried)] = sourceId;
            channelOf_[sourceId] = carried;
            Mix_Volume(carried, MixVolume(volume));
            return;  // the loop goes on where it was
        }
    }
    SilenceOrphans();
    int ch = ChannelOf(sourceId);
    if (ch >= 0) {
        Mix_HaltChannel(ch);  // playing again restarts from the beginning
    } else {
        ch = FreeChannel();
        if (ch < 0) return;
        owner_[ch] = sourceId;
        channelOf_[sourceId] = ch;
    }
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, clip->second->chunk, loop ? -1 : 0) < 0) return;
    if (paused_) Mix_Pause(ch);
}

void MixerOutput::OnPlay(const engine::AudioSource& source) {
    if (!open_) return;
    Start(source.id(), source.clip(), source.loop(), source.volume());
}

void MixerOutput::OnStop(const engine::AudioSource& source) {
    if (!open_) return;
    // Without this, a stopped source would start sounding when its clip arrived.
    pending_.erase(source.id());
    if (int ch = ChannelOf(source.id()); ch >= 0) Mix_HaltChannel(ch);
}

void MixerOutput::OnRemoved(const engine::AudioSource& source) {
    if (!open_) return;
    const int ch = ChannelOf(source.id());
    if (!source.loop() || ch < 0 || pending_.contains(source.id())) return OnStop(source);
    channelOf_.erase(source.id());
    owner_[static_cast<size_t>(ch)] = kOrphan;
    if (auto old = orphans_.find(source.clip()); old != orphans_.end())
        Mix_HaltChannel(old->second);
    orphans_[source.clip()] = ch;
}

void MixerOutput::OnVolume(const engine::AudioSource& source) {
    if (!open_) return;
    if (auto it = pending_.find(source.id()); it != pending_.end())
        it->second.volume = source.volume();
    if (int ch = ChannelOf(source.id()); ch >= 0) Mix_Volume(ch, MixVolume(source.volume()));
}

void MixerOutput::OnPauseAll(bool paused) {
    if (!open_) return;
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void MixerOutput::Suspend(bool suspended) {
    if (!open_) return;
    if (suspended)
        Mix_Pause(-1);
    else if (!paused_)
        Mix_Resume(-1);
}

int MixerOutput::ChannelOf(int sourceId) const {
    auto it = channelOf_.find(sourceId);
    if (it == channelOf_.end()) return -1;
    // A channel handed on to another source no longer belongs to this one.
    return owner_[it->second] == sourceId ? it->second : -1;
}

int MixerOutput::ChannelVolume(int sourceId) const {
    const int ch = ChannelOf(sourceId);
    // A volume of -1 only asks the mixer for the current value, from 0 to 128, and changes
    // nothing.
    return ch < 0 ? -1 : Mix_Volume(ch, -1);
}

}  // namespace app
