// The menu controller on the real game scene: the screens and their keys, the start and end of a
// run, play-time counting, the nickname and the music switch, and the banner-aware camera layout
// with the periodic ad check and the rewarded video of the missions screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/AdBridge.h"
#include "engine/Camera.h"
#include "engine/LogCapture.h"
#include "engine/UiTextField.h"
#include "game/ControlBotella.h"
#include "game/ManoTapon.h"
#include "game/MenusFixture.h"

namespace {

using testing_support::MenusFixture;

// Each test sets stored progress or device values first, then calls Reload, so that the set-up
// under test reads them. It then taps keys or steps frames and checks labels, shown roots, stored
// values and scheduled calls. A Reload builds the scene again, so objects found before it must be
// looked up again after it. Static counters and flags outlive both the scene and the test, so the
// tests that change them set them themselves. MenuAds adds a scripted ad network on top of the
// same helpers.
class MenuScreens : public MenusFixture {
protected:
    // Looks through the names of the calls the scheduler still holds for the canvas, so a call
    // counts as pending before its time comes, without the test having to wait for its effect.
    bool Pending(const std::string& name) {
        auto names = runtime.scheduler().PendingNames(&canvas());
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(MenuScreens, TheSceneOpensOnMainWithTheStoredLabelsAndTheScreenKeptLit) {
    EXPECT_EQ(RootsShown(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(runtime.device().keepScreenOn);
    struct Case {
        int32_t best, stars;
        std::string bestText, starsText, optionsText;
    };
    // The stars on the options label are not capped at the 3 they are counted against: 8 stored
    // stars read "8/3".
    for (const Case& c : {Case{0, 0, "0", "0", "0/3"}, Case{12, 8, "12", "8", "8/3"},
                          Case{3, 2, "3", "2", "2/3"}}) {
        saved().Set(progress::kLocalHighscore, c.best);
        saved().Set(progress::kEstrellas, c.stars);
        Reload();
        EXPECT_EQ(canvas().LocalHighscore->text, c.bestText);
        EXPECT_EQ(canvas().contadorEstrellas->text, c.starsText);
        EXPECT_EQ(canvas().contadorEstrellasOptions->text, c.optionsText);
    }
}

TEST_F(MenuScreens, EachKeyClicksAndShowsExactlyItsScreen) {
    struct Case {
        const char* key;
        CanvasMenu screen;
        std::vector<bool> roots;  // Main, Mission, Scores, Options, Game
    };
    // The cases form one walk without a reload: each starts on the screen the one before it left,
    // so their order matters. BotonHome brings the walk back to Main before the next screen's key.
    const Case cases[] = {
        {"BotonMisions", CanvasMenu::Mission, {false, true, false, false, false}},
        {"BotonHome", CanvasMenu::Main, {true, false, false, false, false}},
        {"BotonScores", CanvasMenu::Scores, {false, false, true, false, false}},
        {"BotonHome", CanvasMenu::Main, {true, false, false, false, false}},
        {"BotonOptions", CanvasMenu::Options, {false, false, false, true, false}},
        {"BotonHome", CanvasMenu::Main, {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Comes before the tap so that Clicked below answers for this key and not for the one
        // tapped before it.
        Quiet();
        Tap(c.key);
        EXPECT_TRUE(Clicked()) << c.key;
        EXPECT_EQ(Screen(), c.screen) << c.key;
        EXPECT_EQ(RootsShown(), c.roots) << c.key;
    }
}

TEST_F(MenuScreens, TheCompanionGameKeyOpensItsStorePageAndStaysOnMain) {
    // The address comes from the settings, so the test puts in its own and then expects exactly
    // that one in the device's record of the last page opened.
    runtime.settings().Set("url.otro_juego", "https://play.example/store/apps/tarvo");
    Quiet();
    Tap("BotonJuegoTarvo");
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(runtime.device().lastOpenedUrl, "https://play.example/store/apps/tarvo");
    EXPECT_EQ(Screen(), CanvasMenu::Main);
}

TEST_F(MenuScreens, AGrabShowsTheGameScreenAndHidesTheStartHint) {
    saved().Set(progress::kNickname, "Tarvo");
    Reload();
    // Just past the 30 s at which the hint is due, so that the grab below has a visible hint to
    // hide.
    RunGameSeconds(30.1);
    ASSERT_TRUE(IsShown(canvas().avisoComoEmpezar)) << "a known player gets the hint after 30 s";
    Quiet();
    Grab();
    EXPECT_EQ(Screen(), CanvasMenu::Game);
    EXPECT_EQ(RootsShown(), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_FALSE(IsShown(canvas().avisoComoEmpezar));
    EXPECT_FALSE(Clicked()) << "a grab makes no click";
    Release();
}

TEST_F(MenuScreens, EndingAGameReloadsTheSceneDropsTheRunAndKeepsTheStoredMinutes) {
    Grab();
    Release();
    // Written directly to avoid playing two minutes. 130 is past the first mark at 120 but short
    // of the second at 240, so the next frame counts exactly one minute and the stored total goes
    // from 0 to 1.
    canvas().tiempoSesion = 130;  // past the first minute on the Game screen
    Frames(1);
    ASSERT_EQ(Stored(progress::kMinutosSesionTotal), 1);
    // A score that a fresh run cannot have, so the zero expected after the reload shows that the
    // run was dropped.
    bottle().puntosActuales = 7;
    // Not the scene's address: a rebuilt scene may well land where the old one was.
    scene().CreateObject("LeftFromTheOldScene");
    Tap("AcabarJuego");
    EXPECT_EQ(scene().FindIncludingInactive("LeftFromTheOldScene"), nullptr)
        << "the scene is built again";
    EXPECT_EQ(Screen(), CanvasMenu::Main);
    EXPECT_EQ(canvas().tiempoSesion, 0.0f);
    // The session count starts at 1, not 0, and the rebuilt scene starts it again. The stored
    // total, checked next, keeps the minute already counted.
    EXPECT_EQ(canvas().minutosSesion, 1);
    EXPECT_EQ(Stored(progress::kMinutosSesionTotal), 1);
    EXPECT_EQ(bottle().puntosActuales, 0);
    EXPECT_EQ(bottle().puntuacionInGame->text, "0");
}

TEST_F(MenuScreens, PlayTimeGathersOnlyOnTheGameScreenAndAMinuteCountsPastEach120Seconds) {
    // Longer than the 120 s a minute takes to count, so time gathered by mistake on Main would
    // show both in the seconds and in the count.
    RunGameSeconds(125);
    EXPECT_EQ(canvas().tiempoSesion, 0.0f) << "no time away from the Game screen";
    EXPECT_EQ(canvas().minutosSesion, 1);

    canvas().ChangeCanvasMenu(CanvasMenu::Game);
    // The condition reads the time left by the last frame, so the assertion inside covers every
    // frame up to and including 120 s. The loop ends after the first frame beyond it, and the
    // count must have moved in that same frame.
    while (canvas().tiempoSesion <= 120) {
        ASSERT_EQ(canvas().minutosSesion, 1) << "at " << canvas().tiempoSesion << " s";
        Frames(1);
    }
    EXPECT_EQ(canvas().minutosSesion, 2) << "counted in the first frame past 120 s";
    EXPECT_EQ(Stored(progress::kMinutosSesionTotal), 1);

    canvas().ChangeCanvasMenu(CanvasMenu::Main);
    // Taken after the change of screen, then compared exactly: not even one frame's time may be
    // added on Main.
    const float paused = canvas().tiempoSesion;
    RunGameSeconds(5);
    EXPECT_EQ(canvas().tiempoSesion, paused) << "leaving the Game screen stops the count";
}

TEST_F(MenuScreens, MinutesCountOnePerFrameStrictlyPastTheMarkAndAtMost17ASession) {
    CanvasScript& c = canvas();  // on Main: the time below stays as set
    c.tiempoSesion = 120;
    Frames(3);
    EXPECT_EQ(c.minutosSesion, 1) << "exactly 120 s is not past the mark";
    // With the count at 1 the mark is 120 s, with 2 it is 240 s and with 3 it is 360 s. So 250 s
    // gives one minute in each of the next two frames, and the third frame adds nothing.
    c.tiempoSesion = 250;  // past two marks at once
    Frames(1);
    EXPECT_EQ(c.minutosSesion, 2);
    Frames(1);
    EXPECT_EQ(c.minutosSesion, 3);
    Frames(1);
    EXPECT_EQ(c.minutosSesion, 3);
    c.tiempoSesion = 100000;
    // From 3, fifteen frames reach 18. The other twenty-five show that the count stops there
    // although the time is far past further marks.
    Frames(40);
    EXPECT_EQ(c.minutosSesion, 18);
    // One less than the session count, because that starts at 1 while the stored total starts at
    // 0.
    EXPECT_EQ(Stored(progress::kMinutosSesionTotal), 17);
}

TEST_F(MenuScreens, PlayTimeMissionsAreReportedAtTheirMinute) {
    // Slot A is "Sesion5Minutos" on 1 August and "Jugar15Minutos" on 15 June.
    struct Case {
        engine::LocalDate day;
        int32_t storedTotal;
        int countedBefore;  // minutes counted without completing slot A
    };
    // Slot A's mission of 15 minutes needs the total to pass 15: a stored 15 completes it with the
    // next minute, while from 0 fifteen minutes leave it open and the sixteenth completes it. The
    // session mission completes on the fifth minute counted.
    const Case cases[] = {
        {{2026, 8, 1}, 0, 4},    // the 5th minute of the session
        {{2026, 6, 15}, 15, 0},  // the first minute, with 15 already today
        {{2026, 6, 15}, 0, 15},  // the 16th minute of the day
    };
    for (const Case& c : cases) {
        saved().Set(progress::kUltimoDia, c.day.day);  // the same day: the total is kept
        saved().Set(progress::kUltimoMes, c.day.month);
        saved().Set(progress::kUltimoAno, c.day.year);
        // Cleared for each case, since the case before it left the slot completed.
        saved().Set(progress::kMisionACompleta, 0);
        saved().Set(progress::kMinutosSesionTotal, c.storedTotal);
        ReloadOn(c.day);
        // Far past the marks these cases reach, so each frame counts one minute and the frame
        // numbers below can be read as minutes.
        canvas().tiempoSesion = 100000;
        Frames(c.countedBefore);
        EXPECT_EQ(Stored(progress::kMisionACompleta), 0) << c.day.month << "/" << c.day.day;
        Frames(1);
        EXPECT_EQ(Stored(progress::kMisionACompleta), 1) << c.day.month << "/" << c.day.day;
    }
}

TEST_F(MenuScreens, OnlyARealNicknameHidesTheRequestAndSchedulesTheHint) {
    // First start: nothing stored.
    EXPECT_TRUE(IsShown(canvas().avisoPonerNick));
    EXPECT_EQ(canvas().cajetinNick->Get<engine::UiText>()->text, "Max. 7 letters...");
    EXPECT_FALSE(Pending("NoSabeEmpezar"));
    // Past the 30 s at which a player with a nickname would get the hint.
    RunGameSeconds(31);
    EXPECT_FALSE(IsShown(canvas().avisoComoEmpezar)) << "no hint on its own without a nickname";

    struct Case {
        const char* stored;
        bool real;
    };
    // "Vorezid" is treated like an empty name, as if none had been chosen. The comparison respects
    // case, so "vorezid" counts as a nickname the player picked.
    for (const Case& c :
         {Case{"Vorezid", false}, Case{"", false}, Case{"vorezid", true}, Case{"Tarvo", true}}) {
        saved().Set(progress::kNickname, c.stored);
        Reload();
        EXPECT_EQ(IsShown(canvas().avisoPonerNick), !c.real) << '"' << c.stored << '"';
        EXPECT_EQ(canvas().cajetinNick->Get<engine::UiText>()->text,
                  c.real ? c.stored : "Max. 7 letters...");
        EXPECT_EQ(Pending("NoSabeEmpezar"), c.real) << '"' << c.stored << '"';
    }
}

TEST_F(MenuScreens, TheEntryStoresWhatIsTypedAndAnEmptyEntryBringsTheRequestBack) {
    Tap("CajetinNick");
    ASSERT_TRUE(canvas().Nick->focused);
    // Nine letters are typed and the first seven, "Botelle", are kept; the rest is dropped without
    // refusing the entry.
    runtime.ui().TypeText(scene(), "Botellero");  // the field keeps 7 letters
    runtime.ui().Submit(scene());
    EXPECT_EQ(saved().Get(progress::kNickname), "Botelle");
    EXPECT_EQ(canvas().cajetinNick->Get<engine::UiText>()->text, "Botelle");
    EXPECT_FALSE(IsShown(canvas().avisoPonerNick));
    EXPECT_TRUE(Pending("NoSabeEmpezar"));

    Tap("CajetinNick");
    // The field opens again with the stored name in it, so seven deletions are needed to empty it
    // before submitting.
    for (int i = 0; i < 7; ++i) runtime.ui().Backspace(scene());
    runtime.ui().Submit(scene());
    EXPECT_EQ(saved().Get(progress::kNickname), "");
    EXPECT_TRUE(IsShown(canvas().avisoPonerNick));
    EXPECT_EQ(canvas().cajetinNick->Get<engine::UiText>()->text, "Max. 7 letters...");
}

// Regression: "Maximilian" was cut to "Maximil" without a word, and nothing said that a saved
// name can be changed.
TEST_F(MenuScreens, TheBoxCountsTheLettersAsTheyAreTypedAndASavedNameSaysItCanBeChanged) {
    // Hidden labels are inactive and a plain Find would not return them, so both helpers search
    // inactive objects too.
    auto shown = [this](const char* name) { return IsShown(scene().FindIncludingInactive(name)); };
    auto count = [this] {
        return scene().FindIncludingInactive("LetrasNick")->Get<engine::UiText>()->text;
    };
    EXPECT_FALSE(shown("LetrasNick"));
    EXPECT_FALSE(shown("CambiarNick")) << "no name saved yet";
    Tap("CajetinNick");
    Frames(1);
    EXPECT_TRUE(shown("LetrasNick"));
    EXPECT_EQ(count(), "0/7");
    runtime.ui().TypeText(scene(), "Max");
    Frames(1);
    EXPECT_EQ(count(), "3/7");
    // Together with "Max" this makes ten letters. The field stops at "Maximil", so the count stays
    // at 7/7 and does not run on to 10.
    runtime.ui().TypeText(scene(), "imilian");
    Frames(1);
    EXPECT_EQ(count(), "7/7") << "the limit shows as it is reached";
    runtime.ui().Submit(scene());
    Frames(1);
    EXPECT_FALSE(shown("LetrasNick"));
    EXPECT_TRUE(shown("CambiarNick"));
    EXPECT_EQ(scene().FindIncludingInactive("CambiarNick")->Get<engine::UiText>()->text,
              "Tap to change");
    Tap("CajetinNick");  // editing again
    Frames(1);
    EXPECT_FALSE(shown("CambiarNick"));
    // Editing starts from the saved name, so the count opens full and not at 0/7.
    EXPECT_EQ(count(), "7/7");
}

// Regression: a nickname holding ":" or "|" was stored, and the service then refused every upload;
// one holding a right-to-left override or a zero-width space showed as another name.
TEST_F(MenuScreens, TheEntryRefusesWhatTheLeaderboardCannotCarry) {
    Tap("CajetinNick");
    ASSERT_TRUE(canvas().Nick->focused);
    // Of this text just "A", "n" and "a" enter the field. The refused characters take up none of
    // the seven places, nor do the invisible ones typed next.
    runtime.ui().TypeText(scene(), "A:n|a\t\x7f\xc2\x85\n");  // separators and control characters
    // Bidi controls and zero-width characters (RLO, ZWSP, BOM, ALM, LRI, word joiner, RLM).
    runtime.ui().TypeText(
        scene(),
        "\xe2\x80\xae\xe2\x80\x8b\xef\xbb\xbf\xd8\x9c\xe2\x81\xa6\xe2\x81\xa0\xe2\x80\x8f");
    // Four places are left after "Ana" and they take "ñ", the space, "B" and "o". The limit counts
    // letters and not bytes: "ñ" uses one place although it is two bytes in UTF-8.
    runtime.ui().TypeText(scene(), "ñ Bote");  // letters past the seventh are refused too
    runtime.ui().Submit(scene());
    EXPECT_EQ(saved().Get(progress::kNickname), "Anañ Bo");
    EXPECT_EQ(canvas().cajetinNick->Get<engine::UiText>()->text, "Anañ Bo");
}

// Regression: the "?" key showed the start hint to a player without a nickname.
TEST_F(MenuScreens, WithoutANicknameAHandPointsAtTheCapAndTheHintStaysHidden) {
    // A static flag that survives a Reload and earlier tests. Were it still set from a grab
    // elsewhere, the hand would be missing from the start.
    ManoTapon::yaAgarrada = false;  // a fresh run of the game
    Reload();
    Frames(1);
    ASSERT_TRUE(IsShown(canvas().avisoPonerNick));
    // Refers to an object of the present scene, so it may be used until AcabarJuego rebuilds the
    // scene. After that the test finds the hand by name.
    const engine::Object& hand = Shown("ManoTapon");
    // The cap's place is in screen pixels and the hand's in canvas units, so the cap is converted
    // before the two are compared.
    const engine::Vec2 cap = engine::UiSystem::ScreenToCanvas(
        CapOnScreen(), static_cast<float>(runtime.device().screenWidth),
        static_cast<float>(runtime.device().screenHeight));
    const engine::Vec2 at = hand.Get<engine::UiRect>()->CanvasCentre();
    EXPECT_NEAR(at.x, cap.x, 1) << "straight above the cap";
    // Canvas y grows upwards, so a larger y is higher. The next check keeps the hand within 200
    // units, close enough to point at the cap.
    EXPECT_GT(at.y, cap.y);
    EXPECT_LT(at.y, cap.y + 200);

    Tap("NoSabeEmpezar");
    EXPECT_FALSE(IsShown(canvas().avisoComoEmpezar)) << "no start hint without a nickname";
    EXPECT_TRUE(hand.activeSelf());

    Grab();  // the first grab sends the hand away for the rest of this run of the game
    EXPECT_FALSE(hand.activeInHierarchy());
    Release();
    // Lets the throw that the grab and release began come to its verdict before the game is ended.
    RunUntilJudged();
    Tap("AcabarJuego");
    Frames(1);
    // Find passes over inactive objects, so null here means hidden or absent; both satisfy the
    // rule that the hand stays away in the new scene.
    EXPECT_EQ(scene().Find("ManoTapon"), nullptr);
    Tap("NoSabeEmpezar");  // asked for, it comes back until the next grab
    Frames(1);
    EXPECT_NE(scene().Find("ManoTapon"), nullptr);
    EXPECT_FALSE(IsShown(canvas().avisoComoEmpezar));

    Tap("CajetinNick");
    runtime.ui().TypeText(scene(), "Tarvo");
    runtime.ui().Submit(scene());
    Frames(1);
    EXPECT_EQ(scene().Find("ManoTapon"), nullptr) << "a player with a nickname gets the hint";
    Tap("NoSabeEmpezar");
    EXPECT_TRUE(IsShown(canvas().avisoComoEmpezar));
}

TEST_F(MenuScreens, TheStartHintStaysHiddenWhenTheGameScreenIsUpAtItsTime) {
    saved().Set(progress::kNickname, "Tarvo");
    Reload();
    // Ten seconds now and 21 on the Game screen make 31, so the hint's time at 30 s falls while
    // the game is up.
    RunGameSeconds(10);
    canvas().EmpezarJuego();
    RunGameSeconds(21);
    EXPECT_FALSE(IsShown(canvas().avisoComoEmpezar));
}

TEST_F(MenuScreens, TheMusicStartsAsStoredAndOnePressTogglesItByItsLiveVolume) {
    struct Case {
        int32_t stored;
        bool on;
    };
    // Just a stored 1 means on: 5 starts silent, like 0. The press then goes by the volume heard,
    // so from 5 it switches the music on and stores 1.
    for (const Case& c : {Case{0, false}, Case{5, false}, Case{1, true}}) {
        saved().Set(progress::kVolumenMusica, c.stored);
        Reload();
        EXPECT_FLOAT_EQ(canvas().musica->volume(), c.on ? 0.1f : 0.0f) << c.stored;
        EXPECT_EQ(canvas().iconoMusica->picture, c.on ? "music_on" : "music_off") << c.stored;
        Quiet();
        Tap("CambiarMusica");
        EXPECT_TRUE(Clicked());
        EXPECT_FLOAT_EQ(canvas().musica->volume(), c.on ? 0.0f : 0.1f) << c.stored;
        EXPECT_EQ(canvas().iconoMusica->picture, c.on ? "music_off" : "music_on") << c.stored;
        EXPECT_EQ(Stored(progress::kVolumenMusica), c.on ? 0 : 1) << c.stored;
    }
}

// Banner layout --------------------------------------------------------------------------------

TEST_F(MenuScreens, TheCamerasLeaveTheBannerStripAtTheTop) {
    struct Case {
        int height;
        float dpi;
        float viewportHeight;
    };
    // The banner's height depends on the screen's height in points, pixels × 160 / dpi: 32 points
    // up to 400, 50 up to 720, 90 above. The viewport keeps the rest. At 420 dpi, 1890 pixels are
    // exactly 720 points, giving a banner of 50 points or 131 pixels; one pixel more gives 90
    // points or 236 pixels. Fractions of a pixel are dropped: 131.25 becomes 131.
    const Case cases[] = {
        {1920, 420, 0.8770833f},        // 90 points = 236 pixels
        {1280, 320, 0.921875f},         // 50 points = 100 pixels
        {480, 0, 0.8958333f},           // no density reported: 160 dpi, 50 pixels
        {400, 0, 0.92f},                // exactly px(400): 32 points
        {720, 0, 1 - 50.0f / 720},      // exactly px(720): 50 points
        {1050, 420, 1 - 84.0f / 1050},  // px(400) at 420 dpi
        {1890, 420, 1 - 131.0f / 1890},
        {1891, 420, 1 - 236.0f / 1891},
    };
    for (const Case& c : cases) {
        runtime.device().screenHeight = c.height;
        runtime.device().dpi = c.dpi;
        canvas().PonerSizePantallaCompletaDependiendoDeBanner(true);
        // The two cameras must share one rectangle. It starts at the bottom left corner and loses
        // height, which leaves the free strip at the top.
        for (engine::Camera* cam : {canvas().cam1, canvas().cam2}) {
            EXPECT_EQ(cam->viewport.x, 0);
            EXPECT_EQ(cam->viewport.y, 0);
            EXPECT_EQ(cam->viewport.width, 1);
            EXPECT_NEAR(cam->viewport.height, c.viewportHeight, 1e-6) << c.height << "@" << c.dpi;
        }
    }
    // Without a banner the full screen has to come back, whatever strip the last case left.
    canvas().PonerSizePantallaCompletaDependiendoDeBanner(false);
    EXPECT_EQ(canvas().cam1->viewport, (engine::ViewportRect{0, 0, 1, 1}));
    EXPECT_EQ(canvas().cam2->viewport, (engine::ViewportRect{0, 0, 1, 1}));
}

TEST_F(MenuScreens, TheSetUpLaysOutBothCamerasOfTheScene) {
    runtime.device().screenWidth = 1080;
    runtime.device().screenHeight = 1920;
    runtime.device().dpi = 420;
    // The screen is changed before the reload and the layout is not called by hand, so the heights
    // checked below come from the set-up itself.
    Reload();
    EXPECT_EQ(canvas().cam1, scene().mainCamera());
    EXPECT_EQ(&canvas().cam2->object(), scene().Find("BotellaCam"));
    EXPECT_NEAR(scene().mainCamera()->viewport.height, 0.8770833f, 1e-6);
    EXPECT_NEAR(scene().Find("BotellaCam")->Get<engine::Camera>()->viewport.height, 0.8770833f,
                1e-6);
}

// Ads ------------------------------------------------------------------------------------------

// A network under the test's control: a rewarded video is loaded when the test says so and
// closes in the next frame with the outcome the test chose; banners are counted.
class ScriptedAds : public engine::AdBridge {
public:
    // Answers at once, so the ad code finds the network ready without waiting for frames.
    void Initialize(const engine::AdConfig&, std::function<void()> onReady) override {
        if (onReady) onReady();
    }
    bool IsInterstitialLoaded() const override { return false; }
    bool IsRewardedLoaded() const override { return rewardedLoaded; }
    void ShowBanner(const std::string&) override { ++banners; }
    void HideBanner() override {}
    // Reports at once that nothing was displayed, so a caller waiting for the close is not left
    // hanging.
    void ShowInterstitial(const std::string&, InterstitialClosed onClosed) override {
        if (onClosed) onClosed(false);
    }
    void ShowRewarded(const std::string&, const std::string&, RewardedClosed onClosed) override {
        if (!rewardedLoaded) return;  // the ad manager has already answered (false, false)
        // A loaded video can be shown once: the flag drops here and the test must set it again for
        // another. The callback is kept and not called, so the close arrives later, from Poll, as
        // with a real video.
        rewardedLoaded = false;
        closing = std::move(onClosed);
    }
    void Poll() override {
        // The stored callback is taken out before it is called. It therefore runs once, and if it
        // shows another video, the new callback stored during the call is not lost.
        if (auto close = std::exchange(closing, nullptr)) close(outcome.first, outcome.second);
    }

    bool rewardedLoaded = false;
    std::pair<bool, bool> outcome{true, true};  // displayed, rewarded
    int banners = 0;
    RewardedClosed closing;
};

class MenuAds : public MenuScreens {
protected:
    void SetUp() override {
        MenuScreens::SetUp();
        auto bridge = std::make_unique<ScriptedAds>();
        // The runtime takes ownership on the next line, so this plain pointer is taken first. It
        // stays usable while the runtime holds the bridge, and nothing here deletes it.
        ads = bridge.get();
        runtime.SetAdBridge(std::move(bridge));
        // The scene was already set up with the earlier bridge. Building it again makes the set-up
        // ask this one for its banner, which the counts below rely on.
        Reload();
    }
    // Asks the missions screen afresh at each call, because a Reload replaces the key and a stored
    // pointer would dangle.
    engine::Object* videoKey() { return misiones().misionAd; }

    ScriptedAds* ads = nullptr;
};

TEST_F(MenuAds, TheBannerIsAskedForAtTheStartAndAtEveryPassEvery25Seconds) {
    EXPECT_EQ(ads->banners, 2) << "the set-up's banner and the check's first pass";
    // Passes fall at 0, 25 and 50 s. The steps end at 24.9, 25.1 and 50.1 s, which brackets the
    // second pass closely and then goes just beyond the third.
    RunGameSeconds(24.9);
    EXPECT_EQ(ads->banners, 2);
    RunGameSeconds(0.2);
    EXPECT_EQ(ads->banners, 3);
    RunGameSeconds(25);
    EXPECT_EQ(ads->banners, 4);
}

TEST_F(MenuAds, AReadyVideoGetsItsKeyAtTheNextPass) {
    ads->rewardedLoaded = true;
    RunGameSeconds(2);  // the ad manager has seen it
    EXPECT_FALSE(IsShown(videoKey())) << "nobody refreshed the key yet";
    // Makes 25.5 s in all, so the periodic pass at 25 s has refreshed the key without any call
    // from the test.
    RunGameSeconds(23.5);
    EXPECT_TRUE(IsShown(videoKey()));
}

TEST_F(MenuAds, AVideoPaysAStarOnlyWhenWatchedToTheEnd) {
    struct Case {
        std::pair<bool, bool> outcome;
        bool loaded;
        const char* what;
        bool pays;
    };
    const Case cases[] = {
        {{true, true}, true, "watched", true},
        {{true, false}, true, "closed early", false},
        {{false, false}, false, "none loaded", false},
    };
    for (const Case& c : cases) {
        saved().Set(progress::kEstrellas, 4);
        Reload();
        ads->rewardedLoaded = c.loaded;
        ads->outcome = c.outcome;
        // Long enough for the ad manager to notice the video but well short of the pass at 25 s,
        // so the key is refreshed by hand on the next line.
        RunGameSeconds(1.5);
        misiones().ActualizarBotonVerAnuncio();
        // An arbitrary nonzero value that shows what the close did: a video watched to the end
        // resets it to 0, the other outcomes leave the 9 alone.
        ControlBotella::muertesHastaAnuncio = 9;
        Tap("BotonMisions");
        if (c.loaded) {
            Tap("anuncioMisionAd");
        } else {
            misiones().anuncioMisionAd();  // no key to tap: the handler itself
        }
        Frames(1);  // the video closes
        EXPECT_EQ(Stored(progress::kEstrellas), c.pays ? 5 : 4) << c.what;
        EXPECT_EQ(ControlBotella::muertesHastaAnuncio, c.pays ? 0 : 9) << c.what;
        EXPECT_FALSE(IsShown(videoKey())) << "refreshed after the close: nothing ready now";
        // The periodic check must still be scheduled after the video, whatever its outcome, or
        // later videos would not get their key.
        EXPECT_TRUE(Pending("CheckForAds"));
    }
    // The counter is static and the last case leaves it at 9, so it is put back for the tests that
    // follow.
    ControlBotella::muertesHastaAnuncio = 0;
}

// Regression: after a rewarded video the player was back on Missions with no sign of the star.
TEST_F(MenuAds, AStarEarnedByAVideoFliesToTheCounterAndTheShowEnds) {
    saved().Set(progress::kEstrellas, 4);
    Reload();
    ads->rewardedLoaded = true;
    RunGameSeconds(1.5);
    misiones().ActualizarBotonVerAnuncio();
    Tap("BotonMisions");
    auto text = [this](const char* name) {
        return scene().FindIncludingInactive(name)->Get<engine::UiText>()->text;
    };
    // Found once and kept by reference, which holds because no reload follows in this test.
    engine::Object& star = *scene().FindIncludingInactive("EstrellaVolando");
    EXPECT_EQ(text("ContadorEstrellasMisiones"), "4");
    EXPECT_FALSE(IsShown(&star));
    Tap("anuncioMisionAd");
    Frames(2);  // the video closes and pays
    ASSERT_EQ(Stored(progress::kEstrellas), 5);
    EXPECT_TRUE(IsShown(&star));
    EXPECT_EQ(text("TextoEstrellaGanada"), "+1 star");
    // The star is stored as soon as the video pays, so progress already says 5 while the label
    // still says 4. The label catches up when the star lands.
    EXPECT_EQ(text("ContadorEstrellasMisiones"), "4") << "counted before it lands";
    // Taken while the star is already shown, to prove twenty frames later that it moves and is not
    // merely visible.
    const float startY = star.position().y;
    Frames(20);
    EXPECT_NE(star.position().y, startY) << "the star does not fly";
    Frames(60);  // past the flight
    EXPECT_FALSE(IsShown(&star));
    EXPECT_FALSE(IsShown(scene().FindIncludingInactive("TextoEstrellaGanada")));
    EXPECT_EQ(text("ContadorEstrellasMisiones"), "5");
    ControlBotella::muertesHastaAnuncio = 0;
}

TEST_F(MenuAds, TheCloseOfAVideoIsLogged) {
    // Both videos are displayed and differ in the reward alone: with it the log gets one "Ad
    // shown", without it one "Ad closed", and never both.
    for (auto outcome : {std::pair{true, true}, std::pair{true, false}}) {
        Reload();
        ads->rewardedLoaded = true;
        ads->outcome = outcome;
        // Created after the reload, so the lines counted come from the video and not from the
        // scene's set-up.
        engine::testing::LogCapture log;
        canvas().VerRewardedMisionAnuncio();
        Frames(1);
        const auto& lines = log.infos();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Ad shown"), outcome.second ? 1 : 0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Ad closed"), outcome.second ? 0 : 1);
    }
    ControlBotella::muertesHastaAnuncio = 0;
}

}  // namespace
