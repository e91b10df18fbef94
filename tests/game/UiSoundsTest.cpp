// The sounds of the player's own gestures on the real game scene: a soft one as the bottle is
// taken by its cap (once per grab, not while it is held), and the gift's reveal as its box opens.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "game/MenusFixture.h"

namespace {

using testing_support::MenusFixture;

class UiSounds : public MenusFixture {
protected:
    engine::AudioSource& Sound(const char* object) {
        return *scene().FindIncludingInactive(object)->Get<engine::AudioSource>();
    }
};

TEST_F(UiSounds, TheGrabHasASoundOfItsOwnOncePerGrab) {
    engine::AudioSource& grab = Sound("AgarrarSFX");
    EXPECT_FALSE(grab.IsPlaying());
    Grab();
    Frames(1);
    EXPECT_TRUE(grab.IsPlaying());
    EXPECT_LT(grab.volume(), 1.0f);
    while (grab.IsPlaying()) Frames(1);
    Frames(20);  // still held
    EXPECT_FALSE(grab.IsPlaying()) << "a held bottle repeats the grab's sound";
    Release();
}

TEST_F(UiSounds, TheGiftsBoxOpensWithASound) {
    saved().Set(progress::kEstrellas, 3);
    Reload();
    Tap("BotonOptions");
    engine::AudioSource& reveal = Sound("EfectoRegalo");
    Tap("ComprarRegalo");
    EXPECT_FALSE(reveal.IsPlaying()) << "before the box has come";
    bool heard = false;
    for (int i = 0; i < 180 && !heard; ++i) {  // three seconds of the show
        Frames(1);
        heard = reveal.IsPlaying();
    }
    EXPECT_TRUE(heard);
}

}  // namespace
