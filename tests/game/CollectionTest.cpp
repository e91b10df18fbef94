// Trails, bottle models and the star gift on the real game scene: what a choice changes, what a
// locked item refuses, what a gift costs, shows, stores at once and unlocks 20 s later.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/TrailRenderer.h"
#include "game/Collection.h"
#include "game/MenusFixture.h"

namespace {

using testing_support::MenusFixture;

// Tests trails, bottle models and the gift by driving the real scene through taps and simulated
// time, then reading the result back from stored progress, widgets and the bottle's own sprite and
// trail. Most tests write progress first and call Reload() afterwards, because the scene picks up
// stars and unlocks as it starts; the store itself survives the reload. The helpers here turn that
// state into plain values that one comparison can check. Prizes are numbered 1 to 13 throughout: 1
// to 5 are trails, 6 to 13 are bottle models 1 to 8.
class Collection : public MenusFixture {
protected:
    int32_t stars() { return Stored(progress::kEstrellas); }
    const std::string& bottleLook() { return bottleObject().Get<engine::Sprite>()->picture; }
    engine::Object& trail() { return *bottleObject().FindChild("Trail"); }
    // Indexes of the outlined keys of a group.
    template <size_t N>
    std::vector<int> Outlined(const std::array<engine::UiButton*, N>& keys) {
        std::vector<int> on;
        for (size_t i = 0; i < N; ++i)
            if (keys[i]->outline) on.push_back(static_cast<int>(i));
        return on;
    }
    // The thirteen stored unlock flags, trails 1..5 then models 1..8.
    std::vector<int32_t> StoredFlags() {
        std::vector<int32_t> flags;
        for (const auto& key : progress::kColorDesbloqueado) flags.push_back(Stored(key));
        for (const auto& key : progress::kBotellaDesbloqueada) flags.push_back(Stored(key));
        return flags;
    }
    void OwnEverything() {
        for (const auto& key : progress::kColorDesbloqueado) saved().Set(key, 1);
        for (const auto& key : progress::kBotellaDesbloqueada) saved().Set(key, 1);
    }
    // The key and the preview of prize 1..13 on the Options screen.
    engine::Object* PrizePreview(int premio) {
        return premio < 6 ? canvas().muestraBotonTrail[static_cast<size_t>(premio)]
                          : canvas().muestraBotonBotella[static_cast<size_t>(premio - 5)];
    }
    float GiftKeyAlpha() { return Shown("ComprarRegalo").Get<engine::UiImage>()->tint.a; }
    // The five parts that appear and vanish together whichever kind of prize is won; the prize's
    // own picture, trail sample and arrow depend on the kind and are checked apart.
    std::vector<bool> GiftShown() {
        CanvasScript& c = canvas();
        return {IsShown(c.bloqueoPantalla), IsShown(c.fondoRegalo), IsShown(c.camionRegalo),
                IsShown(c.cajaRegalo), IsShown(&c.textoRegalo->object())};
    }
};

TEST_F(Collection, WithTwoStarsTheGiftKeyDoesNothingAtAll) {
    saved().Set(progress::kEstrellas, 2);
    Reload();
    Tap("BotonOptions");
    EXPECT_LT(GiftKeyAlpha(), 1.0f) << "the key looks as it does when a gift can be bought";
    // Placed after the Options tap, so that Clicked() below answers for the gift key alone.
    Quiet();
    Tap("ComprarRegalo");
    EXPECT_EQ(stars(), 2);
    EXPECT_FALSE(Clicked());
    EXPECT_EQ(GiftShown(), std::vector<bool>(5, false));
    EXPECT_EQ(StoredFlags(), std::vector<int32_t>(13, 0));
    // A refused purchase must not leave the gift's closing step scheduled either, which the
    // visible state alone would not reveal.
    EXPECT_EQ(std::ranges::count(runtime.scheduler().PendingNames(&canvas()),
                                 "DesactivarAnimacionRegalo"),
              0);
}

// Regression: a press on the cap went through the gift's screen cover and started a run under it.
TEST_F(Collection, TheGiftsCoverTakesEveryPressTheBottlesIncluded) {
    saved().Set(progress::kEstrellas, 3);
    Reload();
    Tap("BotonOptions");
    Tap("ComprarRegalo");
    ASSERT_TRUE(IsShown(canvas().bloqueoPantalla));
    Flick(0, -200, 8);  // the player's flick from the cap, under the cover
    EXPECT_FALSE(bottle().botellaAgarrada);
    EXPECT_FALSE(bottle().recienLanzada);
    EXPECT_EQ(Screen(), CanvasMenu::Options);
    Tap("ComprarRegalo");  // the Options keys under the cover are out of reach too
    EXPECT_EQ(stars(), 0);

    // Half a second more than the gift's 20 s, so the cover is gone before the grab.
    RunGameSeconds(20.5);  // the gift goes, and the cap can be grabbed again
    ASSERT_FALSE(IsShown(canvas().bloqueoPantalla));
    Grab();
    EXPECT_TRUE(bottle().botellaAgarrada);
    EXPECT_EQ(Screen(), CanvasMenu::Game);
}

TEST_F(Collection, AGiftForThreeStarsStoresThePrizeAtOnceAndUnlocksIt20SecondsLater) {
    saved().Set(progress::kEstrellas, 3);
    Reload();
    Tap("BotonOptions");
    Quiet();
    EXPECT_EQ(GiftKeyAlpha(), 1.0f);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(IsShown(scene().FindIncludingInactive("CandadoTrail" + std::to_string(i))))
            << "a locked trail without its padlock";
    Tap("ComprarRegalo");
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(stars(), 0);
    // The key's tint and the star counters are read after a further frame, while the stored star
    // count above is checked straight after the tap.
    Frames(1);
    EXPECT_LT(GiftKeyAlpha(), 1.0f) << "no stars left for another";
    EXPECT_EQ(canvas().contadorEstrellas->text, "0");
    EXPECT_EQ(canvas().contadorEstrellasOptions->text, "0/3");
    EXPECT_EQ(GiftShown(), std::vector<bool>(5, true));

    const std::vector<int32_t> flags = StoredFlags();
    ASSERT_EQ(std::ranges::count(flags, 1), 1) << "exactly one prize, stored at once";
    // The test does not assume which prize is drawn; it works it out from the one flag that was
    // set. A 1 at index 6, for example, means prize 7, whose preview is bottle slot 2.
    const int premio = static_cast<int>(std::ranges::find(flags, 1) - flags.begin()) + 1;
    const bool bottlePrize = premio >= 6;
    EXPECT_EQ(IsShown(&canvas().objetoRegalo->object()), bottlePrize);
    EXPECT_EQ(IsShown(&canvas().trailRegalo->object()), !bottlePrize);
    EXPECT_EQ(IsShown(canvas().flechitaTrailRegalo), !bottlePrize);

    Tap("BotonHome");
    EXPECT_EQ(Screen(), CanvasMenu::Options) << "taps stop at the gift's screen cover";
    // Together the two waits bracket the 20 s: 19.8 s is still short of it, and 0.3 s more makes
    // 20.1 s. Frames run since the purchase count as well, so extra ones added above eat into the
    // 0.2 s margin.
    RunGameSeconds(19.8);
    EXPECT_FALSE(IsShown(PrizePreview(premio))) << "not selectable before the gift ends";
    RunGameSeconds(0.3);
    EXPECT_TRUE(IsShown(PrizePreview(premio)));
    Frames(1);
    if (bottlePrize) {
        EXPECT_FALSE(IsShown(canvas().candadoBotella[static_cast<size_t>(premio - 5)]));
    } else {
        EXPECT_FALSE(
            IsShown(scene().FindIncludingInactive("CandadoTrail" + std::to_string(premio))));
    }
    EXPECT_EQ(GiftShown(), std::vector<bool>(5, false));
    EXPECT_FALSE(IsShown(&canvas().objetoRegalo->object()));
    EXPECT_FALSE(IsShown(&canvas().trailRegalo->object()));
}

TEST_F(Collection, EachPrizeIsShownAndNamedAsItsKind) {
    struct Case {
        int premio;
        const char* text;
    };
    // Covers both ends of each range, 1 and 5 for trails, 6 and 13 for bottles, so a slip at the
    // border between the kinds shows up.
    const Case cases[] = {{1, "White trail!"}, {2, "Red trail!"}, {5, "Gray trail!"},
                          {6, "Coke!"},        {7, "Olive oil!"}, {9, "Strawberry soda!"},
                          {13, "Alien slime!"}};
    for (const Case& c : cases) {
        Reload();
        SCOPED_TRACE(c.text);
        // Called directly to choose the prize, with no stars paid. Flags from earlier cases stay
        // stored, so each case needs a prize not used before for its padlock check to hold, and
        // only its own flag is examined below.
        canvas().AnimacionRegalo(c.premio);
        EXPECT_EQ(canvas().textoRegalo->text, c.text);
        const bool bottlePrize = c.premio >= 6;
        EXPECT_EQ(IsShown(&canvas().objetoRegalo->object()), bottlePrize);
        EXPECT_EQ(IsShown(&canvas().trailRegalo->object()), !bottlePrize);
        EXPECT_EQ(IsShown(canvas().flechitaTrailRegalo), !bottlePrize);
        if (bottlePrize) {
            // Prize 6 shows "bottle1" and prize 13 shows "bottle8".
            EXPECT_EQ(canvas().objetoRegalo->picture, "bottle" + std::to_string(c.premio - 5));
            EXPECT_TRUE(IsShown(canvas().candadoBotella[static_cast<size_t>(c.premio - 5)]))
                << "the padlock goes when the gift ends";
        } else {
            engine::Color tint = collection::TrailColour(c.premio);
            EXPECT_EQ(canvas().trailRegalo->tint, tint);
            // The sample in the gift is fully opaque, whereas the trail behind the bottle is drawn
            // at 0.75 alpha.
            EXPECT_EQ(tint.a, 1.0f);
        }
        EXPECT_EQ(StoredFlags()[static_cast<size_t>(c.premio - 1)], 1);
        RunGameSeconds(20.1);
        EXPECT_TRUE(IsShown(PrizePreview(c.premio)));
    }
}

TEST_F(Collection, AnOwnedPrizeStillCostsThreeStarsAndChangesNothing) {
    // With all thirteen owned, whatever prize is drawn is a repeat, so the outcome does not depend
    // on the draw.
    OwnEverything();
    saved().Set(progress::kEstrellas, 3);
    Reload();
    canvas().ComprarRegalo();
    EXPECT_EQ(stars(), 0);
    EXPECT_FALSE(canvas().textoRegalo->text.empty()) << "the owned prize is still named";
    EXPECT_EQ(StoredFlags(), std::vector<int32_t>(13, 1));
    RunGameSeconds(20.1);
    for (int premio = 1; premio <= 13; ++premio) EXPECT_TRUE(IsShown(PrizePreview(premio)));
    for (int model = 1; model <= 8; ++model)
        EXPECT_FALSE(IsShown(canvas().candadoBotella[static_cast<size_t>(model)]));
}

TEST_F(Collection, ALockedTrailOrModelIsRefusedAfterTheClick) {
    Tap("BotonOptions");
    // One locked key of each group; after either tap both groups are checked, so a refusal that
    // disturbed the other group would be caught too.
    for (const char* key : {"CambiarTrail3", "CambiarBotella5"}) {
        Quiet();
        Tap(key);
        EXPECT_TRUE(Clicked()) << key;
        EXPECT_EQ(Outlined(canvas().botonTrail), std::vector<int>{0}) << key;
        EXPECT_EQ(Outlined(canvas().botonModeloBotella), std::vector<int>{0}) << key;
        EXPECT_FALSE(IsShown(&trail())) << key;
        EXPECT_EQ(bottleLook(), "bottle0") << key;
        EXPECT_EQ(Stored(progress::kUltimoTrail), 0) << key;
        EXPECT_EQ(Stored(progress::kUltimoModeloBotella), 0) << key;
    }
}

TEST_F(Collection, AnUnlockedChoiceTakesEffectAndIsStoredAndTrailZeroHidesTheTrail) {
    // Stored keys start at trail 1 and model 1, so index 1 is trail 2 and index 3 is model 4.
    saved().Set(progress::kColorDesbloqueado[1], 1);    // trail 2, red
    saved().Set(progress::kBotellaDesbloqueada[3], 1);  // model 4
    Reload();
    Tap("BotonOptions");
    Tap("CambiarTrail2");
    EXPECT_TRUE(IsShown(&trail()));
    EXPECT_EQ(trail().Get<engine::TrailRenderer>()->baseColor,
              (engine::Color{1.0f, 0.64f, 0.64f, 0.75f}));
    EXPECT_EQ(Outlined(canvas().botonTrail), std::vector<int>{2});
    EXPECT_EQ(Stored(progress::kUltimoTrail), 2);
    Tap("CambiarBotella4");
    EXPECT_EQ(bottleLook(), "bottle4");
    EXPECT_EQ(Outlined(canvas().botonModeloBotella), std::vector<int>{4});
    EXPECT_EQ(Stored(progress::kUltimoModeloBotella), 4);
    // Trail 0 needs no unlock flag, and choosing it is stored like any other choice, replacing the
    // 2 saved above.
    Tap("CambiarTrail0");
    EXPECT_FALSE(IsShown(&trail()));
    EXPECT_EQ(Outlined(canvas().botonTrail), std::vector<int>{0});
    EXPECT_EQ(Stored(progress::kUltimoTrail), 0);
}

TEST_F(Collection, AStoredChoiceIsAppliedAtStartOnlyIfAvailable) {
    struct Case {
        bool unlocked;
        const char* look;
        std::vector<int> modelOutline, trailOutline;
        bool trailShown;
    };
    const Case cases[] = {
        {false, "bottle0", {}, {}, false},  // the authored look; no key outlined
        {true, "bottle4", {4}, {3}, true},
    };
    for (const Case& c : cases) {
        // Both flags are written in each round, as the store carries over from the previous one.
        // The stored choices stay at model 4 and trail 3 in both rounds, so the unlock flags alone
        // account for the difference.
        saved().Set(progress::kBotellaDesbloqueada[3], c.unlocked ? 1 : 0);
        saved().Set(progress::kColorDesbloqueado[2], c.unlocked ? 1 : 0);
        saved().Set(progress::kUltimoModeloBotella, 4);
        saved().Set(progress::kUltimoTrail, 3);
        Reload();
        SCOPED_TRACE(c.unlocked ? "unlocked" : "locked");
        EXPECT_EQ(bottleLook(), c.look);
        EXPECT_EQ(Outlined(canvas().botonModeloBotella), c.modelOutline);
        EXPECT_EQ(Outlined(canvas().botonTrail), c.trailOutline);
        EXPECT_EQ(IsShown(&trail()), c.trailShown);
        // Preview and padlock are opposites: a model shows one or the other according to its flag.
        EXPECT_EQ(IsShown(canvas().muestraBotonBotella[4]), c.unlocked);
        EXPECT_EQ(IsShown(canvas().candadoBotella[4]), !c.unlocked);
    }
}

}  // namespace
