// The sound output on SDL's dummy audio driver: every source sounds on a channel of its own, so
// cues overlap; stop, volume and pause-all reach the right channels; a play that comes before
// its clip starts when the clip arrives.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <set>

#include "DrawnGame.h"
#include "app/MixerOutput.h"
#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace app::testing {
namespace {

// The samples are one constant value, not a wave, because the tests look at channel state and
// volume, not at what is heard. At 22050 samples a second, 0.5 s gives 11025 of them.
engine::SoundData Tone(float seconds) {
    engine::SoundData sound;
    sound.sampleRate = 22050;  // not the device's rate: the output converts
    sound.samples.assign(static_cast<size_t>(seconds * sound.sampleRate), 1000);
    return sound;
}

class MixerOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseOffscreenDrivers();
        output_ = std::make_unique<MixerOutput>();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // an open device.
        ASSERT_TRUE(output_->ok());
        runtime_.audio().SetOutput(output_.get());
        runtime_.RegisterScene("Sounds", [](engine::Scene&) {});
        runtime_.LoadSceneNow("Sounds");
        // No clip named "music" is added here; the test of a play before its clip depends on that.
        output_->AddClip("long", Tone(5));
        output_->AddClip("loop", Tone(0.5f));
    }
    // Members are destroyed in reverse order, so output_ goes before runtime_; detaching it first
    // keeps the runtime from holding a dangling pointer.
    void TearDown() override { runtime_.audio().SetOutput(nullptr); }

    // Each call adds a new object to the scene, so two sources of the same clip are still separate
    // sources.
    engine::AudioSource& Source(const std::string& clip, float volume = 1, bool loop = false) {
        engine::Object& o = runtime_.scene()->CreateObject("source");
        return o.Add<engine::AudioSource>(runtime_.audio(), clip, volume, loop);
    }

    engine::Runtime runtime_;
    std::unique_ptr<MixerOutput> output_;
};

TEST_F(MixerOutputTest, EverySourcePlaysOnAChannelOfItsOwnSoCuesOverlap) {
    engine::AudioSource& hit = Source("long");
    engine::AudioSource& shake = Source("loop", 1, true);
    hit.Play();
    shake.Play();
    const int a = output_->ChannelOf(hit.id()), b = output_->ChannelOf(shake.id());
    // Checked fatally because SDL_mixer takes channel -1 as all channels, and Mix_Playing(-1)
    // would return a count instead of one channel's state.
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Mix_Playing(a));
    EXPECT_TRUE(Mix_Playing(b));
    // Playing again restarts on the same channel; the other cue sounds on.
    hit.Play();
    EXPECT_EQ(output_->ChannelOf(hit.id()), a);
    EXPECT_TRUE(Mix_Playing(b));
}

TEST_F(MixerOutputTest, StopHaltsOnlyItsOwnSource) {
    engine::AudioSource& one = Source("long");
    engine::AudioSource& two = Source("long");
    one.Play();
    two.Play();
    // Read before the stop, so the checks below look at the channels the sources were playing on.
    const int a = output_->ChannelOf(one.id()), b = output_->ChannelOf(two.id());
    one.Stop();
    EXPECT_FALSE(Mix_Playing(a));
    EXPECT_TRUE(Mix_Playing(b));
}

TEST_F(MixerOutputTest, VolumeFollowsTheSource) {
    engine::AudioSource& music = Source("loop", 0.1f, true);
    music.Play();
    EXPECT_EQ(output_->ChannelVolume(music.id()), 13);  // 0.1 of 128, rounded
    music.SetVolume(0);
    EXPECT_EQ(output_->ChannelVolume(music.id()), 0);
    music.SetVolume(1);
    EXPECT_EQ(output_->ChannelVolume(music.id()), MIX_MAX_VOLUME);
}

TEST_F(MixerOutputTest, PauseAllPausesEveryChannelAndResumeGoesOn) {
    engine::AudioSource& one = Source("long");
    engine::AudioSource& two = Source("loop", 1, true);
    one.Play();
    two.Play();
    runtime_.audio().PauseAll(true);
    // With -1, Mix_Paused returns how many channels are paused.
    EXPECT_EQ(Mix_Paused(-1), 2);
    // A cue asked for while paused waits with the rest.
    engine::AudioSource& three = Source("long");
    three.Play();
    EXPECT_TRUE(Mix_Paused(output_->ChannelOf(three.id())));
    runtime_.audio().PauseAll(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    // Mix_Playing is true for a paused channel too, so the zero count above shows the resume and
    // this line shows the pause did not end the clip.
    EXPECT_TRUE(Mix_Playing(output_->ChannelOf(one.id())));
}

TEST_F(MixerOutputTest, APlayBeforeItsClipArrivesStartsWithTheClipUnlessStopped) {
    engine::AudioSource& early = Source("music", 0.5f, true);
    engine::AudioSource& stopped = Source("music");
    early.Play();
    stopped.Play();
    stopped.Stop();
    EXPECT_EQ(output_->ChannelOf(early.id()), -1);
    output_->AddClip("music", Tone(1));
    const int ch = output_->ChannelOf(early.id());
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(Mix_Playing(ch));
    // The source's own volume reaches the late start: 0.5 of 128 is 64.
    EXPECT_EQ(output_->ChannelVolume(early.id()), 64);
    EXPECT_EQ(output_->ChannelOf(stopped.id()), -1);
}

TEST_F(MixerOutputTest, ManySourcesAtOnceGetMoreChannels) {
    std::vector<engine::AudioSource*> sources;
    // SDL_mixer starts with 8 channels, so 40 sources need more; the 5 s clip keeps the early ones
    // busy while the later ones start.
    for (int i = 0; i < 40; ++i) sources.push_back(&Source("long"));
    for (auto* s : sources) s->Play();
    std::set<int> channels;
    for (auto* s : sources) channels.insert(output_->ChannelOf(s->id()));
    EXPECT_EQ(channels.size(), 40u);
    // A single -1 would count as one of the 40 distinct values, so it is ruled out separately.
    EXPECT_FALSE(channels.contains(-1));
}

}  // namespace
}  // namespace app::testing
