// The bottle's sound cues: which slot each cue name plays.
#include <gtest/gtest.h>

#include <set>

#include "engine/Audio.h"
#include "game/SFXManager.h"
#include "tests/game/GameSceneFixture.h"

namespace {

// Records the clip of each play and stop the audio system reports, so the tests can check which
// sound a cue name leads to without hearing it. The fixture starts the real game scene, runs one
// frame and only then attaches the recorder, which keeps sounds begun earlier out of the lists.
// Each test then passes cue names to SonidoBotella and compares the recorded clips.
class CountingOutput : public engine::AudioOutput {
public:
    void OnPlay(const engine::AudioSource& s) override { played.push_back(s.clip()); }
    void OnStop(const engine::AudioSource& s) override { stopped.push_back(s.clip()); }
    void OnVolume(const engine::AudioSource&) override {}
    void OnPauseAll(bool) override {}
    std::vector<std::string> played, stopped;
};

class SoundCues : public testing_support::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Frames(1);
        runtime.audio().SetOutput(&output);
        sfx = scene().Find("SFXManager")->Get<SFXManager>();
    }
    // The recorder is a member of this derived fixture and is destroyed before the base's members,
    // so it is detached first.
    void TearDown() override { runtime.audio().SetOutput(nullptr); }
    CountingOutput output;
    SFXManager* sfx = nullptr;
};

TEST_F(SoundCues, EachCueNamePlaysItsSlot) {
    const std::pair<const char*, const char*> cases[] = {{"LanzarBotella", "throw"},
                                                         {"EpicWin", "epic"},
                                                         {"NormalWin", "normal"},
                                                         {"AgitarBotella", "shake"}};
    for (const auto& [cue, clip] : cases) {
        output.played.clear();
        sfx->SonidoBotella(cue);
        EXPECT_EQ(output.played, std::vector<std::string>{clip}) << cue;
    }
}

// The set drops order and repeats: 300 hits must reach each of the seven clips at least once, and
// one foreign clip fails the comparison.
TEST_F(SoundCues, HitsUseAllSevenHitSlotsAndNothingElse) {
    for (int i = 0; i < 300; ++i) sfx->SonidoBotella("GolpearBotella");
    std::set<std::string> clips(output.played.begin(), output.played.end());
    EXPECT_EQ(clips,
              (std::set<std::string>{"hit0", "hit1", "hit2", "hit3", "hit4", "hit5", "hit6"}));
}

TEST_F(SoundCues, TheShakeStartsOnceAndStopsOnlyWhenPlaying) {
    sfx->SonidoBotella("PararBotella");
    EXPECT_TRUE(output.stopped.empty());
    // The throw is started first so that another sound is playing when the shake is stopped.
    sfx->SonidoBotella("LanzarBotella");
    for (int i = 0; i < 10; ++i) sfx->SonidoBotella("AgitarBotella");
    EXPECT_EQ(std::count(output.played.begin(), output.played.end(), "shake"), 1);
    sfx->SonidoBotella("PararBotella");
    EXPECT_EQ(output.stopped, std::vector<std::string>{"shake"});
    EXPECT_TRUE(sfx->BottleHit[7]->IsPlaying()) << "stopping the shake leaves the throw alone";
    // The list is not cleared, so a restart after the stop brings the count from 1 to 2.
    sfx->SonidoBotella("AgitarBotella");
    EXPECT_EQ(std::count(output.played.begin(), output.played.end(), "shake"), 2);
}

TEST_F(SoundCues, NamesAreComparedExactly) {
    for (const char* cue : {"golpearBotella", "GOLPEARBOTELLA", "Fail", "", "GolpearBotella "})
        sfx->SonidoBotella(cue);
    EXPECT_TRUE(output.played.empty());
}

}  // namespace
