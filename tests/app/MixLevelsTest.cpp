// The balance of the mixed sound: the game's own sources, played by the real mixer output on
// SDL's dummy audio driver, rendered from the chunks and channel volumes the mixer plays with.
// The music's power sits 6 to 10 dB under the effects' as the mixer sends them out (each source's
// samples at its channel's volume; the mixer adds channels as they are): heard on a phone's
// speaker, never in the way. And the music carries on across a reload of the game scene, and
// from the intro into the game, instead of starting over from its first bar.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "DrawnGame.h"
#include "app/MixerOutput.h"
#include "engine/Audio.h"
#include "game/SFXManager.h"
#include "scenes/IntroScene.h"
#include "scenes/feedback/LandingFeedback.h"

namespace app::testing {
namespace {

// What a source's channel sends to the mix over its clip (device samples): the mean power, and
// the loudest sample's power.
struct Mixed {
    double power = 0, peak = 0;
};

Mixed MixedLevels(MixerOutput& output, const engine::AudioSource& source) {
    const int channel = output.ChannelOf(source.id());
    if (channel < 0) return {};
    const Mix_Chunk* chunk = Mix_GetChunk(channel);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS)
        return {};
    const double gain = output.ChannelVolume(source.id()) / static_cast<double>(MIX_MAX_VOLUME);
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const size_t n = chunk->alen / sizeof(Sint16);
    Mixed mixed;
    for (size_t i = 0; i < n; ++i) {
        const double v = gain * samples[i] / 32768.0;
        mixed.power += v * v;
        mixed.peak = std::max(mixed.peak, v * v);
    }
    if (n) mixed.power /= static_cast<double>(n);
    return mixed;
}

double MixedPower(MixerOutput& output, const engine::AudioSource& source) {
    return MixedLevels(output, source).power;
}

double Decibels(double power) { return 10 * std::log10(std::max(power, 1e-12)); }

TEST(MixLevels, TheMusicSitsSixToTenDecibelsUnderTheEffects) {
    DrawnGame game;
    MixerOutput output;
    ASSERT_TRUE(output.ok());
    for (const auto& [name, sound] : SharedAssets().sounds().all()) output.AddClip(name, sound);
    game.runtime().audio().SetOutput(&output);

    // The music as the game starts it (on, at its volume), over its whole loop.
    engine::AudioSource& music = *game.Find("Musica").Get<engine::AudioSource>();
    music.Stop();
    music.Play();
    const double musicDb = Decibels(MixedPower(output, music));
    music.Stop();

    // The effects a player hears most, each as the game plays it: the landings, a hit, the
    // throw, a fail, a star and a mission.
    auto& cues = game.Find("SFXManager").Get<SFXManager>()->BottleHit;
    auto& feedback = *game.Find("EfectosAterrizaje").Get<scenes::feedback::LandingFeedback>();
    const std::vector<engine::AudioSource*> effects = {cues[0],
                                                       cues[3],
                                                       cues[7],
                                                       cues[9],
                                                       cues[10],
                                                       feedback.failSound,
                                                       feedback.starSound,
                                                       feedback.missionSound};
    double power = 0;
    for (engine::AudioSource* effect : effects) {
        effect->Play();
        const double p = MixedPower(output, *effect);
        EXPECT_GT(p, 0) << effect->clip() << " is not heard";
        power += p;
        effect->Stop();
    }
    const double effectsDb = Decibels(power / static_cast<double>(effects.size()));
    // The figures, for the record of a mix change.
    std::printf("mix: music %.1f dB, effects %.1f dB (power on the output)\n", musicDb, effectsDb);
    EXPECT_GE(effectsDb - musicDb, 6.0) << "music " << musicDb << " dB, effects " << effectsDb;
    EXPECT_LE(effectsDb - musicDb, 10.0) << "music " << musicDb << " dB, effects " << effectsDb;
    // Loud enough to carry on a phone's speaker, with room left before clipping.
    EXPECT_GT(effectsDb, -30.0);
    game.runtime().audio().SetOutput(nullptr);
}

// How often the watched mixer channel stopped (halted or played out): the mixer's own callback.
int watchedChannel = -1;
int watchedStops = 0;
void CountStop(int channel) {
    if (channel == watchedChannel) ++watchedStops;
}

TEST(MixLevels, TheMusicCarriesOnFromTheIntroIntoTheGameAndAcrossEveryReload) {
    DrawnGame game;
    MixerOutput output;
    ASSERT_TRUE(output.ok());
    for (const auto& [name, sound] : SharedAssets().sounds().all()) output.AddClip(name, sound);
    game.runtime().audio().SetOutput(&output);
    game.runtime().LoadSceneNow(scenes::kIntroSceneName);
    game.Step(2);
    engine::AudioSource& intro = *game.Find("Musica").Get<engine::AudioSource>();
    ASSERT_TRUE(intro.IsPlaying()) << "the intro is silent";
    EXPECT_FLOAT_EQ(intro.volume(), 0.1f);
    const int channel = output.ChannelOf(intro.id());
    ASSERT_GE(channel, 0);
    watchedChannel = channel;
    watchedStops = 0;
    Mix_ChannelFinished(CountStop);
    // Into the game, then back to the menu twice, as a player's short runs do.
    for (int reload = 0; reload < 3; ++reload) {
        game.runtime().LoadSceneNow(scenes::kGameSceneName);
        game.Step(5);
        engine::AudioSource& music = *game.Find("Musica").Get<engine::AudioSource>();
        SCOPED_TRACE(reload);
        EXPECT_EQ(output.ChannelOf(music.id()), channel) << "the music moved to another channel";
        EXPECT_EQ(Mix_Playing(channel), 1);
    }
    Mix_ChannelFinished(nullptr);
    EXPECT_EQ(watchedStops, 0) << "the music stopped and started over from its first bar";
    game.runtime().audio().SetOutput(nullptr);
}

// The rewards climb by ear: the bottle tapping the floor under the normal landing's cue, under the
// epic's, a mission's and a new best's, each loudest sample at least 3 dB over the one below.
TEST(MixLevels, EachRewardPeaksAtLeastThreeDecibelsOverTheOneBelow) {
    DrawnGame game;
    MixerOutput output;
    ASSERT_TRUE(output.ok());
    for (const auto& [name, sound] : SharedAssets().sounds().all()) output.AddClip(name, sound);
    game.runtime().audio().SetOutput(&output);
    auto peakDb = [&output](engine::AudioSource* source) {
        source->Play();
        const double peak = MixedLevels(output, *source).peak;
        source->Stop();
        return Decibels(peak);
    };
    auto& cues = game.Find("SFXManager").Get<SFXManager>()->BottleHit;
    auto& feedback = *game.Find("EfectosAterrizaje").Get<scenes::feedback::LandingFeedback>();
    double taps = -120;
    for (int i = 0; i < 7; ++i) taps = std::max(taps, peakDb(cues[i]));
    const struct {
        const char* name;
        double db;
    } order[] = {{"a floor tap", taps},
                 {"the normal landing", peakDb(cues[10])},
                 {"the epic landing", peakDb(cues[9])},
                 {"a mission", peakDb(feedback.missionSound)},
                 {"a new best", peakDb(feedback.newBestSound)}};
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_GE(order[i].db - order[i - 1].db, 3.0)
            << order[i].name << " peaks at " << order[i].db << " dBFS, " << order[i - 1].name
            << " at " << order[i - 1].db;
    EXPECT_LT(order[std::size(order) - 1].db, -0.5) << "no room left before clipping";
    game.runtime().audio().SetOutput(nullptr);
}

}  // namespace
}  // namespace app::testing
