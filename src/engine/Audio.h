// The audio model: clips known by name and length, sources that play them, and pause-all.
// The model decides what is playing (so headless runs behave exactly like windowed ones); an
// output, when the front end installs one, turns it into sound.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class AudioSource;

// The front end's side: told of every change to a source.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void OnPlay(const AudioSource& source) = 0;
    virtual void OnStop(const AudioSource& source) = 0;
    // The source goes with its scene while it plays: a loop the next scene plays again may
    // carry on from where it is instead of starting over (the music across a reload).
    virtual void OnRemoved(const AudioSource& source) { OnStop(source); }
    virtual void OnVolume(const AudioSource& source) = 0;
    virtual void OnPauseAll(bool paused) = 0;
};

class AudioSystem {
public:
    void RegisterClip(const std::string& name, float seconds);
    float ClipLength(const std::string& name) const;  // 0 for an unknown clip
    void PauseAll(bool paused);
    bool paused() const { return paused_; }
    // Advances play heads by real seconds (sound does not follow the game's time scale).
    void Advance(float realSeconds);
    void SetOutput(AudioOutput* output) { output_ = output; }
    AudioOutput* output() const { return output_; }

    // Sources register themselves.
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

private:
    std::map<std::string, float> clips_;
    std::vector<AudioSource*> sources_;
    AudioOutput* output_ = nullptr;
    bool paused_ = false;
};

class AudioSource : public Component {
public:
    AudioSource(AudioSystem& system, std::string clip, float volume = 1, bool loop = false);
    ~AudioSource() override;

    // Starts the clip from the beginning (restarting it if it plays).
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    const std::string& clip() const { return clip_; }
    bool loop() const { return loop_; }
    int id() const { return id_; }

    // AudioSystem only.
    void Advance(float seconds);

private:
    AudioSystem& system_;
    std::string clip_;
    float volume_;
    bool loop_;
    bool playing_ = false;
    float playHead_ = 0;
    int id_;
};

}  // namespace engine
