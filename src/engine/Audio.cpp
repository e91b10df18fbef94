/*
 * Decides which sources are playing by counting real seconds against registered clip lengths,
 * whether or not an output is installed. Sources join the system's list on construction and leave
 * it on destruction, so the system must outlive them. Starts, stops and volume changes reach the
 * output at once, but a clip that runs out only clears its flag here.
 */
#include "engine/Audio.h"

#include <algorithm>

namespace engine {
namespace {
int NextSourceId() {
    static int next = 1;
    return next++;
}
}  // namespace

void AudioSystem::RegisterClip(const std::string& name, float seconds) { clips_[name] = seconds; }

float AudioSystem::ClipLength(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second;
}

void AudioSystem::PauseAll(bool paused) {
    // Pauses do not nest: a single PauseAll(false) resumes, however many pauses came before.
    if (paused_ == paused) return;
    paused_ = paused;
    if (output_) output_->OnPauseAll(paused);
}

void AudioSystem::Advance(float realSeconds) {
    if (paused_) return;
    for (AudioSource* s : sources_) s->Advance(realSeconds);
}

void AudioSystem::Add(AudioSource* source) { sources_.push_back(source); }

void AudioSystem::Remove(AudioSource* source) {
    std::erase(sources_, source);
    if (output_ && source->IsPlaying()) output_->OnRemoved(*source);
}

AudioSource::AudioSource(AudioSystem& system, std::string clip, float volume, bool loop)
    : system_(system), clip_(std::move(clip)), volume_(volume), loop_(loop), id_(NextSourceId()) {
    system_.Add(this);
}

// The members are still alive here, so Remove can read the playing flag.
AudioSource::~AudioSource() { system_.Remove(this); }

void AudioSource::Play() {
    playing_ = true;
    playHead_ = 0;
    if (system_.output()) system_.output()->OnPlay(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (system_.output()) system_.output()->OnStop(*this);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (system_.output()) system_.output()->OnVolume(*this);
}

void AudioSource::Advance(float seconds) {
    if (!playing_ || loop_) return;
    playHead_ += seconds;
    // An unknown clip has no length: it counts as ended at once.
    if (playHead_ >= system_.ClipLength(clip_)) playing_ = false;
}

}  // namespace engine
