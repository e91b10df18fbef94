// The screens as a player sees them on a 360 x 640 dp phone (540 x 960 pixels at 240 dpi):
// keys big enough for a finger, nothing peeking out from under the cleaning box or hidden
// under the banner, selection rings on their sheet, words clear of each other and legible on
// the sky, the ad card's words on the card. Drawn by the real front end on the offscreen driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DrawnGame.h"
#include "app/AdOverlay.h"
#include "app/AnimationMotion.h"
#include "app/UiRenderer.h"
#include "engine/SimulatedAdNetwork.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"
#include "engine/UiText.h"
#include "engine/UiTextField.h"
#include "game/CanvasScript.h"
#include "game/Misiones.h"
#include "game/online/HighscoreManager.h"
#include "game/progress/SavedProgress.h"
#include "scenes/IntroScene.h"

namespace app::testing {
namespace {

using engine::Image;
using engine::Object;

constexpr float kDpi = 240;                 // 540 x 960 pixels are 360 x 640 dp
constexpr float kPixelsPerDp = kDpi / 160;  // 1.5
constexpr float kMinTargetDp = 48;

// A finger pressed on the centre of the shown element of that name in one frame and lifted in
// the next, as a player taps it.
void Tap(DrawnGame& game, const std::string& name) {
    engine::Object* o = game.scene().Find(name);
    ASSERT_TRUE(o && o->Get<engine::UiRect>()) << "no shown element named " << name;
    const engine::Device& device = game.runtime().device();
    const engine::Vec2 pixel = engine::UiSystem::CanvasToScreen(
        o->Get<engine::UiRect>()->CanvasCentre(), static_cast<float>(device.screenWidth),
        static_cast<float>(device.screenHeight));
    game.runtime().pointer().Feed(true, pixel);
    game.Step(1);
    game.runtime().pointer().Feed(false, pixel);
    game.Step(1);
}

// The game scene started again (every start step runs again, the banner's layout too), as at
// the next start of the game.
void Restart(DrawnGame& game) {
    game.runtime().LoadSceneNow(scenes::kGameSceneName);
    game.Step(60);
}

// The drawn game on a screen of that density.
void UseDpi(DrawnGame& game, float dpi) {
    game.runtime().device().dpi = dpi;
    Restart(game);
}

// What drawing `element` (and its children) changes in the frame.
Difference DrawnBy(DrawnGame& game, Object& element, int threshold = 24) {
    const Image with = game.Draw();
    element.SetActive(false);
    const Image without = game.Draw();
    element.SetActive(true);
    return Compare(with, without, threshold);
}

SDL_FRect RectOf(const Object& element) {
    return UiRenderer::ScreenRect(element, kScreenW, kScreenH);
}

bool Overlap(const SDL_FRect& r, const Difference& d) {
    return r.x < d.maxX + 1 && r.x + r.w > d.minX && r.y < d.maxY + 1 && r.y + r.h > d.minY;
}

bool Overlap(const Difference& a, const Difference& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(double r, double g, double b) {
    auto linear = [](double c) {
        c /= 255;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }
double LuminanceOf(engine::Color c) { return Luminance(c.r * 255, c.g * 255, c.b * 255); }

// While it lives, the world is not drawn: the screen behind the canvas is one flat colour, on
// which every element's own edges show (a key's lip does not melt into the floor).
class FlatBackdrop {
public:
    explicit FlatBackdrop(DrawnGame& game) : camera_(game.scene().mainCamera()) {
        if (!camera_) return;  // a scene without a world
        saved_ = camera_->viewport;
        camera_->viewport = {0, 0, 1, 0};
    }
    ~FlatBackdrop() {
        if (camera_) camera_->viewport = saved_;
    }

private:
    engine::Camera* camera_;
    engine::ViewportRect saved_{};
};

// Every shown key (a button with an action) and text field of the scene.
std::vector<Object*> ShownTargets(engine::Scene& scene) {
    std::vector<Object*> targets;
    for (Object* o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy() || !o->Get<engine::UiRect>()) continue;
        const auto* button = o->Get<engine::UiButton>();
        if ((button && button->interactable && button->onClick) || o->Get<engine::UiTextField>())
            targets.push_back(o);
    }
    return targets;
}

void ExpectFingerSized(DrawnGame& game, const char* where) {
    const std::vector<Object*> targets = ShownTargets(game.scene());
    ASSERT_FALSE(targets.empty()) << where;
    FlatBackdrop flat(game);
    for (Object* target : targets) {
        SCOPED_TRACE(std::string(where) + ": " + target->name());
        // The key as drawn, without its faint shadow.
        const Difference d = DrawnBy(game, *target, 64);
        ASSERT_GT(d.count, 0) << "not drawn";
        EXPECT_GE(d.width() / kPixelsPerDp, kMinTargetDp);
        EXPECT_GE(d.height() / kPixelsPerDp, kMinTargetDp);
        const SDL_FRect r = RectOf(*target);  // where a press reaches it
        EXPECT_GE(r.w / kPixelsPerDp, kMinTargetDp);
        EXPECT_GE(r.h / kPixelsPerDp, kMinTargetDp);
    }
}

CanvasScript& Script(DrawnGame& game) { return *game.Find("Canvas").Get<CanvasScript>(); }

// The cleaning box slides for 1 s of game time, about 34 frames.
void OpenCleaningBox(DrawnGame& game) {
    Tap(game, "MinimenuBorrar");
    game.Step(45);
}

// ---------------------------------------------------------------------------------------------
// Touch targets

TEST(TouchTargetShot, EveryKeyAndFieldIsDrawnAtLeast48DpOnA360By640DpPhone) {
    DrawnGame game;
    UseDpi(game, kDpi);
    ExpectFingerSized(game, "Main");
    Tap(game, "BotonMisions");
    Script(game).scriptMisiones->misionAd->SetActive(true);  // as when a video is loaded
    ExpectFingerSized(game, "Missions");
    for (const char* key : {"BotonScores", "BotonOptions"}) {
        Tap(game, "BotonHome");
        Tap(game, key);
        ExpectFingerSized(game, key);
    }
    Tap(game, "BotonHome");
    OpenCleaningBox(game);
    ExpectFingerSized(game, "Main with the cleaning box");
    Tap(game, "MinimenuBorrar");
    game.Step(45);
    Script(game).ChangeCanvasMenu(CanvasMenu::Game);
    ExpectFingerSized(game, "Game");

    // The privacy panel of the intro scene, on a fresh store.
    game.runtime().LoadSceneNow(scenes::kIntroSceneName);
    game.Step(5);
    ASSERT_NE(game.scene().Find("AceptarPolitica"), nullptr);
    ExpectFingerSized(game, "Privacy");
}

// ---------------------------------------------------------------------------------------------
// The cleaning box

// Every element of the screen that the open box overlaps is hidden under it whole: no rim of a
// panel or key peeks out past its edge.
void ExpectCoveredWholeOrNotAtAll(DrawnGame& game, Object& screen) {
    Object& box = game.Find("Cuadro");
    ASSERT_TRUE(box.activeInHierarchy());
    const Difference boxDrawn = DrawnBy(game, box, 64);
    ASSERT_GT(boxDrawn.count, 1000);
    std::vector<Object*> pending = screen.children();
    int covered = 0;
    while (!pending.empty()) {
        Object* element = pending.back();
        pending.pop_back();
        for (Object* child : element->children()) pending.push_back(child);
        if (!element->activeInHierarchy()) continue;
        if (!element->Get<engine::UiImage>() && !element->Get<engine::UiText>()) continue;
        if (!Overlap(RectOf(*element), boxDrawn)) continue;
        SCOPED_TRACE(element->name());
        EXPECT_EQ(DrawnBy(game, *element).count, 0) << "shows from under the open box";
        ++covered;
    }
    EXPECT_GT(covered, 0);
}

TEST(CleaningBoxShot, OpenItHidesThePanelsAndKeysItCoversWhole) {
    DrawnGame game;
    UseDpi(game, kDpi);
    OpenCleaningBox(game);
    ExpectCoveredWholeOrNotAtAll(game, game.Find("MenuMain"));

    Tap(game, "MinimenuBorrar");
    game.Step(45);
    Script(game).ChangeCanvasMenu(CanvasMenu::Game);
    Script(game).MinimenuBorrar();  // the box opened during a run
    game.Step(45);
    ExpectCoveredWholeOrNotAtAll(game, game.Find("MenuGame"));
}

TEST(CleaningBoxShot, OpenItLiesBelowTheTallestBanner) {
    // 960 pixels at 213 dpi are just over 720 dp: the 90 dp banner, 12.5 % of the screen.
    DrawnGame game;
    UseDpi(game, 213);
    const float strip = (1 - game.scene().mainCamera()->viewport.height) * kScreenH;
    ASSERT_NEAR(strip, 120, 1);
    OpenCleaningBox(game);
    const Difference box = DrawnBy(game, game.Find("Cuadro"));
    ASSERT_GT(box.count, 1000);
    EXPECT_GE(box.minY, strip) << "the box's top slides under the banner";
}

// ---------------------------------------------------------------------------------------------
// The collection

// The store of a player who has won every trail and bottle, and the Options screen.
void OpenCollectionWithEverythingWon(DrawnGame& game) {
    progress::SavedProgress saved(game.runtime().store());
    for (const progress::IntKey& key : progress::kColorDesbloqueado) saved.Set(key, 1);
    for (const progress::IntKey& key : progress::kBotellaDesbloqueada) saved.Set(key, 1);
    Restart(game);
    Tap(game, "BotonOptions");
    game.Step(30);  // the sheet slides in
}

TEST(OptionsShot, EverySelectionRingLiesOnTheSheetAndClearOfTheHeadings) {
    DrawnGame game;
    UseDpi(game, kDpi);
    OpenCollectionWithEverythingWon(game);
    const Difference sheet = [&] {
        FlatBackdrop flat(game);
        return DrawnBy(game, game.Find("FondoOptions"), 64);
    }();
    std::vector<Difference> headings;
    for (const char* name : {"TituloOptions", "TituloTrails", "TituloBotellas"})
        headings.push_back(DrawnBy(game, game.Find(name)));
    std::vector<std::string> keys;
    for (int i = 0; i < 6; ++i) keys.push_back("CambiarTrail" + std::to_string(i));
    for (int i = 0; i < 9; ++i) keys.push_back("CambiarBotella" + std::to_string(i));
    for (const std::string& name : keys) {
        SCOPED_TRACE(name);
        Tap(game, name);
        auto* button = game.Find(name).Get<engine::UiButton>();
        ASSERT_TRUE(button->outline) << "the tap did not choose it";
        const Image ringed = game.Draw();
        button->outline = false;
        const Difference ring = Compare(ringed, game.Draw());
        button->outline = true;
        ASSERT_GT(ring.count, 100);
        EXPECT_GE(ring.minX, sheet.minX + 2) << "pokes past the sheet";
        EXPECT_LE(ring.maxX, sheet.maxX - 2) << "pokes past the sheet";
        EXPECT_GE(ring.minY, sheet.minY + 2) << "pokes past the sheet";
        EXPECT_LE(ring.maxY, sheet.maxY - 2) << "pokes past the sheet";
        for (const Difference& heading : headings)
            EXPECT_FALSE(Overlap(ring, heading)) << "cuts through a heading";
    }
}

TEST(OptionsShot, EveryTrailSwatchStandsOutOnItsKeyAndNamesItsColour) {
    DrawnGame game;
    UseDpi(game, kDpi);
    OpenCollectionWithEverythingWon(game);
    const Image shot = game.Draw();
    std::vector<std::string> names;
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        Object& key = game.Find("CambiarTrail" + std::to_string(i));
        Object& swatch = game.Find("MuestraTrail" + std::to_string(i));
        ASSERT_TRUE(swatch.activeInHierarchy());
        const SDL_FRect s = RectOf(swatch), k = RectOf(key);
        const int cx = static_cast<int>(s.x + s.w / 2), cy = static_cast<int>(s.y + s.h / 2);
        const MeanColor ribbon = MeanOf(shot, cx - 2, cy - 1, cx + 2, cy + 1);
        // The key's face beside the swatch, at its left end.
        const MeanColor face = MeanOf(shot, static_cast<int>(k.x + k.w * 0.06f), cy - 2,
                                      static_cast<int>(k.x + k.w * 0.09f), cy + 2);
        EXPECT_GE(
            Contrast(Luminance(ribbon.r, ribbon.g, ribbon.b), Luminance(face.r, face.g, face.b)),
            4.5);
        Object& name = game.Find("NombreTrail" + std::to_string(i));
        ASSERT_TRUE(name.activeInHierarchy());
        names.push_back(name.Get<engine::UiText>()->text);
        EXPECT_GT(DrawnBy(game, name).count, 20) << "the colour's name is not drawn";
    }
    // White and gray are told apart by name, as every other pair.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

// ---------------------------------------------------------------------------------------------
// Words

TEST(ScoresShot, EveryRankStandsClearOfItsEntry) {
    DrawnGame game;
    UseDpi(game, kDpi);
    // A held table of the widest lines a table gives: seven-digit scores and seven wide letters.
    HighscoreManager::hsNames.assign(10, "WWWWWWW");
    HighscoreManager::hsScores.assign(10, 9999999);
    struct Forget {
        ~Forget() {
            HighscoreManager::hsNames.clear();
            HighscoreManager::hsScores.clear();
        }
    } forget;  // the table is the process's: the next test starts without it
    Tap(game, "BotonScores");
    game.Step(2);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(game.Find("Entrada" + std::to_string(i)).Get<engine::UiText>()->text,
                  "9999999 - WWWWWWW");
        const Difference rank = DrawnBy(game, game.Find("PuestoScores" + std::to_string(i)));
        const Difference entry = DrawnBy(game, game.Find("Entrada" + std::to_string(i)));
        ASSERT_GT(rank.count, 10);
        ASSERT_GT(entry.count, 10);
        // 10 pixels (about 7 dp) of clear space, as the one-digit ranks have.
        EXPECT_GE(entry.minX - rank.maxX, 10) << "the rank runs into its entry";
    }
}

TEST(MissionsShot, TheVideoKeysWordsLieOnAClearFaceBesideItsBadge) {
    DrawnGame game;
    UseDpi(game, kDpi);
    Tap(game, "BotonMisions");
    Script(game).scriptMisiones->misionAd->SetActive(true);  // as when a video is loaded
    Object& words = game.Find("TextoAnuncioMision");
    const Difference d = DrawnBy(game, words);
    ASSERT_GT(d.count, 50);
    words.SetActive(false);
    const Image under = game.Draw();
    words.SetActive(true);
    // Under the words (and a few pixels round them) only the key's plain face.
    const MeanColor face = MeanOf(under, d.minX - 3, d.minY - 3, d.maxX + 4, d.maxY + 4);
    int marked = 0;
    for (int y = d.minY - 3; y <= d.maxY + 3; ++y)
        for (int x = d.minX - 3; x <= d.maxX + 3; ++x) {
            const uint8_t* p = under.At(x, y);
            if (std::abs(p[0] - face.r) + std::abs(p[1] - face.g) + std::abs(p[2] - face.b) > 60)
                ++marked;
        }
    EXPECT_EQ(marked, 0) << "the words overlap the badge or other art";
    EXPECT_GT(DrawnBy(game, game.Find("IconoAnuncioMision")).count, 100) << "no badge";
}

// The contrast of a light label with the darkest quarter of what drawing it changes: its rim
// when it has one, else the blend of its edges with the backdrop.
double RimContrast(DrawnGame& game, Object& label) {
    const Image with = game.Draw();
    label.SetActive(false);
    const Image without = game.Draw();
    label.SetActive(true);
    std::vector<double> changed;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            const uint8_t* p = with.At(x, y);
            const uint8_t* q = without.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24)
                changed.push_back(Luminance(p[0], p[1], p[2]));
        }
    if (changed.size() < 50) return 0;
    std::sort(changed.begin(), changed.end());
    return Contrast(LuminanceOf(label.Get<engine::UiText>()->color), changed[changed.size() / 4]);
}

TEST(SkyTextShot, WhiteWordsOnTheSkyReadAtAContrastOfAtLeast4_5) {
    DrawnGame game;
    UseDpi(game, kDpi);
    Object& request = game.Find("AvisoPonerNick");
    ASSERT_TRUE(request.activeInHierarchy()) << "a fresh store asks for a nickname";
    EXPECT_GE(RimContrast(game, request), 4.5);
    // The run's score, over the sky during a run.
    Script(game).ChangeCanvasMenu(CanvasMenu::Game);
    EXPECT_GE(RimContrast(game, game.Find("PuntuacionInGame")), 4.5);
}

TEST(NicknameShot, ASavedNicknameIsDrawnAsThePlayersNameWhenTheGameStartsAgain) {
    DrawnGame game;
    UseDpi(game, kDpi);
    Tap(game, "CajetinNick");
    game.runtime().ui().TypeText(game.scene(), "Ana");
    game.runtime().ui().Submit(game.scene());
    Restart(game);
    Object& box = game.Find("CajetinNick");
    EXPECT_EQ(box.Get<engine::UiTextField>()->text, "Ana");
    const SDL_FRect r = RectOf(box);
    const Image shot = game.Draw();
    const engine::Color ink = box.Get<engine::UiText>()->color;
    double nearest = 1e9;
    for (int y = static_cast<int>(r.y + r.h * 0.2f); y < r.y + r.h * 0.8f; ++y)
        for (int x = static_cast<int>(r.x + r.w * 0.1f); x < r.x + r.w * 0.9f; ++x) {
            const uint8_t* p = shot.At(x, y);
            nearest = std::min<double>(nearest, std::abs(p[0] - ink.r * 255) +
                                                    std::abs(p[1] - ink.g * 255) +
                                                    std::abs(p[2] - ink.b * 255));
        }
    EXPECT_LT(nearest, 40) << "the name is drawn dimmed, like the request's hint";
}

// ---------------------------------------------------------------------------------------------
// The hand-off from the intro

bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Regression: for about 0.25 s the large greeting logo lay over the BEST and STARS panels and the
// nickname's request before it shrank into place.
TEST(IntroShot, TheLogoHandsOverWithoutLyingOverTheMenu) {
    DrawnGame game(0);
    UseOffscreenDrivers();
    // The intro's logo, where the game's greeting logo takes over from it.
    game.runtime().LoadSceneNow(scenes::kIntroSceneName);
    game.Step(1);
    const SDL_FRect intro = RectOf(game.Find("Logo"));
    game.runtime().LoadSceneNow(scenes::kGameSceneName);
    game.Step(1);
    Object& greeting = game.Find("AnimIntroLogo");
    const SDL_FRect first = RectOf(greeting);
    EXPECT_NEAR(first.x, intro.x, 1);
    EXPECT_NEAR(first.y, intro.y, 1);
    EXPECT_NEAR(first.w, intro.w, 1);
    EXPECT_NEAR(first.h, intro.h, 1);
    int frames = 0;
    for (; frames < 120 && game.scene().Find("AnimIntroLogo"); ++frames) {
        SDL_FRect drawn = RectOf(greeting);
        float opacity = 1;
        AnimationMotion::Apply(greeting, kScreenW, kScreenH, drawn, opacity);
        for (const char* name :
             {"PanelHighscore", "PanelEstrellas", "AvisoPonerNick", "CajetinNick"}) {
            Object* under = game.scene().Find(name);
            if (!under) continue;
            EXPECT_FALSE(Overlap(drawn, RectOf(*under))) << "frame " << frames << ": over " << name;
        }
        game.Step(1);
    }
    EXPECT_GT(frames, 10) << "no greeting";
    EXPECT_EQ(game.scene().Find("AnimIntroLogo"), nullptr) << "the greeting never ends";
}

// ---------------------------------------------------------------------------------------------
// The full-screen ad card

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer, int margin) {
    return inner.x >= outer.x + margin && inner.y >= outer.y + margin &&
           inner.x + inner.w <= outer.x + outer.w - margin &&
           inner.y + inner.h <= outer.y + outer.h - margin;
}

TEST(AdCardShot, ItsWordsAndCloseKeyLieInItsMediaAreaOnEveryScreenShape) {
    UseOffscreenDrivers();
    Window window({"Upend test", kScreenW, kScreenH});
    ASSERT_TRUE(window.ok());
    AssetLoader& assets = SharedAssets();
    PictureCache pictures(window.renderer(),
                          [&assets](std::string_view name) { return assets.art().Find(name); });
    TextCache texts(window.renderer(), TextCache::FindFonts(""));
    FrameRenderer frame(window.renderer(), pictures, texts);  // it knows the card's edges
    AdOverlay overlay(window.renderer(), pictures, texts);
    for (const SDL_Point size : {SDL_Point{540, 960}, SDL_Point{1080, 1920}, SDL_Point{1080, 2400},
                                 SDL_Point{720, 1600}, SDL_Point{960, 960}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        const AdOverlay::CardLayout l = overlay.Layout(size.x, size.y);
        EXPECT_TRUE(Inside(l.media, l.card, 1));
        EXPECT_TRUE(Inside(l.title, l.media, 2)) << "the title straddles the card's edge";
        EXPECT_TRUE(Inside(AdOverlay::CloseButton(size.x, size.y), l.media, 2));
        EXPECT_GE(l.titleSize, size.y * 0.02);
    }

    // Drawn: the title's dark letters are in its rectangle, none above the media's edge.
    engine::RuntimeOptions options;
    options.storePath = ":memory:";
    engine::Runtime runtime(options);
    engine::SimulatedAdSettings settings;
    settings.initDelaySeconds = 0;
    settings.loadDelaySeconds = 0;
    engine::SimulatedAdNetwork ads(runtime, settings);
    ads.Initialize({}, [] {});
    for (int i = 0; i < 10 && !ads.IsRewardedLoaded(); ++i) {
        runtime.Step(1.0f / 60);
        ads.Poll();
    }
    ASSERT_TRUE(ads.IsRewardedLoaded());
    ads.ShowRewarded("", "", [](bool, bool) {});
    ASSERT_EQ(ads.showing(), engine::SimulatedAdNetwork::Showing::Rewarded);
    window.BeginFrame();
    overlay.Draw(ads, nullptr, kScreenW, kScreenH);
    const Image shot = window.ReadGamePixels();
    window.Present();
    const AdOverlay::CardLayout l = overlay.Layout(kScreenW, kScreenH);
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = shot.At(x, y);
                if (std::abs(p[0] - 34) + std::abs(p[1] - 40) + std::abs(p[2] - 58) < 40) ++n;
            }
        return n;
    };
    EXPECT_GT(inkIn(l.title.x, l.title.y, l.title.x + l.title.w, l.title.y + l.title.h), 200);
    // The header strip just above the media's edge holds no letter of the title.
    EXPECT_EQ(inkIn(l.media.x, l.media.y - 12, l.media.x + l.media.w, l.media.y), 0);
}

}  // namespace
}  // namespace app::testing
