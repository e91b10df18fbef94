// Screenshots of the real front end through SDL's offscreen driver: what the player sees is where
// the layout, the camera and the game put it. Pictures are compared by region: a frame with an
// element against the same frame without it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DrawnGame.h"
#include "app/AnimationMotion.h"
#include "app/UiRenderer.h"
#include "app/WorldRenderer.h"
#include "engine/Animator.h"
#include "engine/Sprite.h"
#include "engine/TrailRenderer.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "engine/UiTextField.h"
#include "game/ControlBotella.h"

namespace app::testing {
namespace {

using engine::Image;
using engine::Object;
using engine::Vec3;

// The screen rectangle of a UI element, in pixels.
SDL_FRect RectOf(Object& element) { return UiRenderer::ScreenRect(element, kScreenW, kScreenH); }

// The frame with `element` shown and with it hidden.
std::pair<Image, Image> WithAndWithout(DrawnGame& game, Object& element) {
    Image with = game.Draw();
    element.SetActive(false);
    Image without = game.Draw();
    element.SetActive(true);
    return {with, without};
}

// ---------------------------------------------------------------------------------------------
// The Main screen

TEST(MainScreenShot, ButtonsAndLabelsAreDrawnInsideTheirLayoutRectangles) {
    DrawnGame game;
    ASSERT_TRUE(game.Find("MenuMain").activeInHierarchy());
    for (const char* name : {"BotonMisions", "BotonScores", "BotonOptions", "BotonJuegoTarvo",
                             "MinimenuBorrar", "CambiarMusica", "PanelHighscore", "Logo",
                             "TituloHighscore", "LocalHighscore", "CajetinNick"}) {
        SCOPED_TRACE(name);
        Object& element = game.Find(name);
        ASSERT_TRUE(element.activeInHierarchy());
        const SDL_FRect r = RectOf(element);
        auto [with, without] = WithAndWithout(game, element);
        const Difference d = Compare(with, without);
        ASSERT_GT(d.count, 50) << "nothing drawn";
        // Everything the element changes lies in its rectangle (a soft shadow may spill a few
        // pixels), and it is not drawn somewhere else.
        const int inside =
            CountInside(with, without, r.x - 6, r.y - 6, r.x + r.w + 6, r.y + r.h + 10);
        EXPECT_GE(inside, d.count * 97 / 100);
        EXPECT_NEAR(d.centreX(), r.x + r.w / 2, r.w * 0.2 + 3);
        EXPECT_NEAR(d.centreY(), r.y + r.h / 2, r.h * 0.25 + 3);
    }
}

TEST(MainScreenShot, ButtonsShowTheirTintAndLabelsTheirColour) {
    DrawnGame game;
    Object& missions = game.Find("BotonMisions");
    for (Object* child : missions.children()) child->SetActive(false);  // the label
    const engine::Color tint = missions.Get<engine::UiImage>()->tint;
    const SDL_FRect r = RectOf(missions);
    const Image shot = game.Draw();
    // A patch of the key's face left of its label.
    const MeanColor face =
        MeanOf(shot, static_cast<int>(r.x + r.w * 0.06f), static_cast<int>(r.y + r.h * 0.35f),
               static_cast<int>(r.x + r.w * 0.12f), static_cast<int>(r.y + r.h * 0.55f));
    EXPECT_NEAR(face.r, tint.r * 255, 40);
    EXPECT_NEAR(face.g, tint.g * 255, 40);
    EXPECT_NEAR(face.b, tint.b * 255, 40);

    // The best score's digit is drawn in its label's colour.
    Object& best = game.Find("LocalHighscore");
    const engine::Color ink = best.Get<engine::UiText>()->color;
    auto [with, without] = WithAndWithout(game, best);
    const Difference d = Compare(with, without);
    ASSERT_GT(d.count, 20);
    double darkest = 1e9;
    for (int y = d.minY; y <= d.maxY; ++y)
        for (int x = d.minX; x <= d.maxX; ++x) {
            const uint8_t* p = with.At(x, y);
            const double distance = std::abs(p[0] - ink.r * 255) + std::abs(p[1] - ink.g * 255) +
                                    std::abs(p[2] - ink.b * 255);
            if (distance < darkest) darkest = distance;
        }
    EXPECT_LT(darkest, 30) << "no pixel of the label's own colour";
}

TEST(MainScreenShot, APressedButtonIsDarkerAndAnOutlinedOneHasItsRing) {
    DrawnGame game;
    Object& scores = game.Find("BotonScores");
    auto* button = scores.Get<engine::UiButton>();
    const SDL_FRect r = RectOf(scores);
    const int x0 = static_cast<int>(r.x + r.w * 0.05f), x1 = static_cast<int>(r.x + r.w * 0.15f);
    const int y0 = static_cast<int>(r.y + r.h * 0.3f), y1 = static_cast<int>(r.y + r.h * 0.6f);
    const MeanColor up = MeanOf(game.Draw(), x0, y0, x1, y1);
    button->pressed = true;
    const MeanColor down = MeanOf(game.Draw(), x0, y0, x1, y1);
    button->pressed = false;
    EXPECT_LT(down.r + down.g + down.b, (up.r + up.g + up.b) * 0.9);

    // The outline sits just outside the key, in the outline colour.
    const Image plain = game.Draw();
    button->outline = true;
    const Image ringed = game.Draw();
    const Difference d = Compare(ringed, plain);
    ASSERT_GT(d.count, 100);
    EXPECT_LT(d.minX, r.x);
    EXPECT_GT(d.maxX, r.x + r.w);
    EXPECT_LT(d.minY, r.y);
    EXPECT_GT(d.maxY, r.y + r.h);
    const uint8_t* left = ringed.At(static_cast<int>(r.x) - 5, static_cast<int>(r.y + r.h / 2));
    EXPECT_NEAR(left[0], button->outlineColor.r * 255, 40);
    EXPECT_NEAR(left[1], button->outlineColor.g * 255, 40);
    EXPECT_NEAR(left[2], button->outlineColor.b * 255, 40);
}

TEST(MainScreenShot, TheTextFieldShowsPlaceholderTypedTextAndABlinkingCaretWhileFocused) {
    DrawnGame game;
    Object& box = game.Find("CajetinNick");
    auto* field = box.Get<engine::UiTextField>();
    ASSERT_NE(field, nullptr);
    const Image idle = game.Draw(0.1);
    field->focused = true;
    const Image caretOn = game.Draw(0.1);   // first half of the blink: shown
    const Image caretOff = game.Draw(0.7);  // second half: hidden
    EXPECT_GT(Compare(caretOn, idle).count, 10);
    EXPECT_EQ(Compare(caretOff, idle).count, 0);

    // Typed text replaces the placeholder and is drawn at full strength.
    game.runtime().ui().TypeText(game.scene(), "ANA");
    const Image typed = game.Draw(0.7);
    const Difference d = Compare(typed, idle);
    const SDL_FRect r = RectOf(box);
    ASSERT_GT(d.count, 50);
    EXPECT_GE(d.minX, r.x);
    EXPECT_LE(d.maxX, r.x + r.w);
    field->focused = false;
}

TEST(MainScreenShot, AnImageFilledHalfwayCoversOnlyItsLeftHalf) {
    DrawnGame game;
    Object& panel = game.Find("PanelHighscore");
    for (Object* child : panel.children()) child->SetActive(false);
    const SDL_FRect r = RectOf(panel);
    auto [full, none] = WithAndWithout(game, panel);
    panel.Get<engine::UiImage>()->fillAmount = 0.5f;
    const Image half = game.Draw();
    const float mid = r.x + r.w / 2;
    const int leftChanged = CountInside(half, none, r.x, r.y, mid - 2, r.y + r.h);
    const int rightChanged =
        CountInside(half, none, mid + 2, r.y - 4, r.x + r.w + 8, r.y + r.h + 8);
    EXPECT_GT(leftChanged, 0.8 * CountInside(full, none, r.x, r.y, mid - 2, r.y + r.h));
    EXPECT_EQ(rightChanged, 0);
}

// The loading screen's logo already stands where the menu's will: its state plays without moving
// it over the menu, and ends on the menu's logo.
TEST(MainScreenShot, TheLoadingLogoStaysOnTheMenuLogoAsTheSceneOpens) {
    DrawnGame game(0);
    Object& greeting = game.Find("AnimIntroLogo");
    const SDL_FRect start = RectOf(greeting);
    const SDL_FRect target = RectOf(game.Find("Logo"));
    auto drawnRect = [&] {
        SDL_FRect r = RectOf(greeting);
        float opacity = 1;
        AnimationMotion::Apply(greeting, kScreenW, kScreenH, r, opacity);
        return r;
    };
    // Before its state plays it stays where the loading screen showed it: on the menu's logo.
    EXPECT_FLOAT_EQ(drawnRect().y, start.y);
    EXPECT_NEAR(start.y, target.y, 1);
    EXPECT_NEAR(start.w, target.w, 1);
    auto* animator = greeting.Get<engine::Animator>();
    int frames = 0;
    while (animator->state().empty() && frames++ < 120) game.Step(1);
    ASSERT_EQ(animator->state(), "AnimIntroLogo");
    game.Step(4);
    const SDL_FRect midway = drawnRect();
    EXPECT_NEAR(midway.y, target.y, 1);
    EXPECT_NEAR(midway.h, target.h, 1);
    // The logo is removed when its state ends: stop within the last frame before.
    const double frameOfGameTime = game.runtime().time().timeScale() / 60.0;
    while (animator->StateTime() < AnimationMotion::kIntroLogoSeconds - 1.5 * frameOfGameTime &&
           frames++ < 240)
        game.Step(1);
    const SDL_FRect end = drawnRect();
    EXPECT_NEAR(end.y, target.y, 3);
    EXPECT_NEAR(end.w, target.w, 3);
    EXPECT_NEAR(end.h, target.h, 3);
}

// ---------------------------------------------------------------------------------------------
// The world

class BottleShot : public ::testing::TestWithParam<float> {};

// A point of the bottle's picture, in the picture's own units (0..1 across, 0..1 from the top),
// as the camera sees it with the bottle at `origin` turned by `roll` degrees.
Vec3 PicturePoint(DrawnGame& game, const engine::Sprite& sprite, Vec3 origin, float roll, float u,
                  float v) {
    const float a = roll * std::numbers::pi_v<float> / 180;
    const float lx = sprite.offset.x + (u - 0.5f) * sprite.size.x;
    const float ly = sprite.offset.y + (0.5f - v) * sprite.size.y;
    return game.Project({origin.x + lx * std::cos(a) - ly * std::sin(a),
                         origin.y + lx * std::sin(a) + ly * std::cos(a), origin.z});
}

TEST_P(BottleShot, IsDrawnWhereTheCameraProjectsItTurnedByItsRollAngle) {
    const float roll = GetParam();
    DrawnGame game;
    game.Find("Canvas").SetActive(false);  // the world alone
    Object& bottle = game.Find("Botella");
    const auto& sprite = *bottle.Get<engine::Sprite>();
    const Vec3 origin{1.5f, 2.0f, 0};
    bottle.SetPosition(origin);
    bottle.SetEulerAngles({0, 0, roll});
    const auto shots = WithAndWithout(game, bottle);  // named: lambdas below use both
    const Image& with = shots.first;
    const Image& without = shots.second;
    ASSERT_GT(Compare(with, without).count, 500);
    auto drawnAt = [&](float u, float v) {
        const Vec3 p = PicturePoint(game, sprite, origin, roll, u, v);
        return CountInside(with, without, p.x - 1, p.y - 1, p.x + 2, p.y + 2) > 0;
    };
    // The cap, the middle and the label's ends are where the turned picture puts them...
    EXPECT_TRUE(drawnAt(0.5f, 0.05f)) << "cap";
    EXPECT_TRUE(drawnAt(0.5f, 0.5f)) << "middle";
    EXPECT_TRUE(drawnAt(0.12f, 0.55f)) << "label, left";
    EXPECT_TRUE(drawnAt(0.88f, 0.55f)) << "label, right";
    // ...and beside the narrow cap there is nothing: that tells the top from the bottom.
    EXPECT_FALSE(drawnAt(0.08f, 0.04f)) << "left of the cap";
    EXPECT_FALSE(drawnAt(0.92f, 0.04f)) << "right of the cap";
    // Nothing is drawn outside the turned picture.
    const Vec3 corners[4] = {PicturePoint(game, sprite, origin, roll, 0, 0),
                             PicturePoint(game, sprite, origin, roll, 1, 0),
                             PicturePoint(game, sprite, origin, roll, 1, 1),
                             PicturePoint(game, sprite, origin, roll, 0, 1)};
    const Difference d = Compare(with, without);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vec3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    EXPECT_GE(d.minX, minX - 2);
    EXPECT_LE(d.maxX, maxX + 2);
    EXPECT_GE(d.minY, minY - 2);
    EXPECT_LE(d.maxY, maxY + 2);
}

INSTANTIATE_TEST_SUITE_P(Rolls, BottleShot, ::testing::Values(0.f, 90.f, 180.f, -35.f, 123.f));

// A bottle high in a flight, in the view widened to keep it: drawn where the camera projects it
// with that field of view (where the grab's ray finds its cap), off the top of the resting view.
TEST(WorldShot, TheWidenedFlightViewDrawsTheBottleWhereTheCameraProjectsIt) {
    DrawnGame game;
    game.Find("Canvas").SetActive(false);
    engine::Camera& camera = *game.scene().mainCamera();
    Object& bottle = game.Find("Botella");
    const auto& sprite = *bottle.Get<engine::Sprite>();
    const Vec3 origin{1.5f, 40.0f, 0};
    bottle.SetPosition(origin);
    bottle.SetEulerAngles({0, 0, 0});
    const float resting = camera.verticalFovDegrees;
    EXPECT_LT(PicturePoint(game, sprite, origin, 0, 0.5f, 0.05f).y, 0) << "above the resting view";
    camera.verticalFovDegrees = 110;
    const auto shots = WithAndWithout(game, bottle);
    auto drawnAt = [&](float u, float v) {
        const Vec3 p = PicturePoint(game, sprite, origin, 0, u, v);
        return CountInside(shots.first, shots.second, p.x - 1, p.y - 1, p.x + 2, p.y + 2) > 0;
    };
    EXPECT_TRUE(drawnAt(0.5f, 0.05f)) << "cap";
    EXPECT_TRUE(drawnAt(0.5f, 0.5f)) << "middle";
    EXPECT_FALSE(drawnAt(0.08f, 0.04f)) << "left of the cap";
    camera.verticalFovDegrees = resting;
}

// A real flick straight up, fast: the view turns up after the bottle. Passing back down near the
// resting view (a few bottles' heights over the table; higher up, the view keeps the bottle clear
// of the Game screen's keys before it keeps the table), the bottle is drawn at a size a player can
// follow, and the bottom rows of the screen are the table's wood, not sky.
TEST(WorldShot, AHighFlightShowsTheBottleLargeOverTheTable) {
    DrawnGame game;
    const Vec3 cap = game.Project(game.Find("Tapon").position());
    const float perUnit = cap.y - game.Project(game.Find("Tapon").position() + Vec3{0, 1, 0}).y;
    game.Flick(0, 17 * perUnit, 3);
    Object& bottle = game.Find("Botella");
    float highest = 0;
    for (int i = 0; i < 600 && !(highest > 40 && bottle.position().y < 20); ++i) {
        game.Step(1);
        highest = std::max(highest, bottle.position().y);
    }
    ASSERT_GT(highest, 40) << "a flight far above the resting view";
    ASSERT_LT(bottle.position().y, 20);
    ASSERT_GT(-game.scene().mainCamera()->PitchDegrees(), 5) << "the view is turned up";
    game.Find("Canvas").SetActive(false);
    game.Find("Trail").SetActive(false);  // only the bottle itself counts
    const auto [with, without] = WithAndWithout(game, bottle);
    const Difference drawn = Compare(with, without);
    ASSERT_GT(drawn.count, 0);
    EXPECT_GE(drawn.maxY - drawn.minY, 0.08 * game.height()) << "drawn large enough to watch";
    const MeanColor bottom = MeanOf(with, 0, game.height() - 8, game.width(), game.height());
    EXPECT_GT(bottom.r, bottom.b + 30) << "wood at the bottom of the screen, not sky";
}

// The floor's still pictures are kept drawn between frames; a view that widens moves them all,
// so they are drawn again: the same as a first frame drawn in that view.
TEST(WorldShot, TheFloorFollowsTheViewWhenItWidens) {
    DrawnGame game;
    game.Find("Canvas").SetActive(false);
    engine::Camera& camera = *game.scene().mainCamera();
    const float resting = camera.verticalFovDegrees;
    camera.verticalFovDegrees = 100;
    const Image fresh = game.Draw();
    camera.verticalFovDegrees = resting;
    for (int i = 0; i < 4; ++i) game.Draw();  // long enough to be kept
    camera.verticalFovDegrees = 100;
    EXPECT_EQ(Compare(game.Draw(), fresh).count, 0);
    camera.verticalFovDegrees = resting;
}

TEST(WorldShot, TheWorldKeepsToTheMainCamerasViewport) {
    DrawnGame game;
    game.Find("Canvas").SetActive(false);
    engine::Camera* camera = game.scene().mainCamera();
    camera->viewport = {0, 0, 1, 0.5f};  // the lower half of the screen only
    Object& bottle = game.Find("Botella");
    bottle.SetPosition({0, 2.0f, 0});
    const Vec3 centre = game.Project({0, 0.9f, 0});
    EXPECT_GT(centre.y, kScreenH / 2);
    auto [with, without] = WithAndWithout(game, bottle);
    const Difference d = Compare(with, without);
    ASSERT_GT(d.count, 200);
    EXPECT_NEAR(d.centreY(), centre.y, 6);
    EXPECT_GE(d.minY, kScreenH / 2);
    // Above the viewport nothing of the world: a single flat colour.
    const Image shot = game.Draw();
    const MeanColor top = MeanOf(shot, 0, 0, kScreenW, kScreenH / 2 - 1);
    const uint8_t* corner = shot.At(3, 3);
    EXPECT_NEAR(top.r, corner[0], 0.5);
    EXPECT_NEAR(top.g, corner[1], 0.5);
    EXPECT_NEAR(top.b, corner[2], 0.5);
}

struct MarkCase {
    const char* tag;
    int channel;  // the colour channel that leads: 0 red, 2 blue, 1 gold (red and green)
};

class MarkShot : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkShot, LiesOnTheFloorInItsColour) {
    DrawnGame game;
    game.Find("Canvas").SetActive(false);
    game.Find("Botella").SetPosition({0, 12, 0});  // out of the way
    auto& controller = *game.Find("Botella").Get<ControlBotella>();
    const std::string tag = GetParam().tag;
    const engine::ObjectTemplate& recipe = tag == "ManchaSueloRoja"   ? controller.prefabSueloFail
                                           : tag == "ManchaSueloAzul" ? controller.prefabSueloWin
                                                                      : controller.prefabSueloEpic;
    const Image before = game.Draw();
    Object& mark = game.scene().Instantiate(recipe, {3, -6, 0});
    const Image after = game.Draw();
    const Difference d = Compare(after, before);
    ASSERT_GT(d.count, 30);
    // Flat on the table: as wide as its picture, foreshortened, centred where (3, -6, 0) is.
    const Vec3 at = game.Project({3, -6, 0});
    const auto* sprite = mark.Get<engine::Sprite>();
    const float wide = game.Project({3 + sprite->size.x / 2, -6, 0}).x - at.x;
    EXPECT_NEAR(d.centreX(), at.x, 4);
    EXPECT_NEAR(d.centreY(), at.y, 4);
    EXPECT_GT(d.width(), wide);
    EXPECT_LT(d.height(), d.width() * 0.75);
    const MeanColor c = MeanOf(after, static_cast<int>(at.x) - 6, static_cast<int>(at.y) - 1,
                               static_cast<int>(at.x) + 6, static_cast<int>(at.y) + 2);
    const double channels[3] = {c.r, c.g, c.b};
    if (GetParam().channel == 1) {
        EXPECT_GT(c.r, c.b + 60);
        EXPECT_GT(c.g, c.b + 30);
    } else {
        for (int k = 0; k < 3; ++k) {
            if (k == GetParam().channel) continue;
            EXPECT_GT(channels[GetParam().channel], channels[k] + 50);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, MarkShot,
                         ::testing::Values(MarkCase{"ManchaSueloRoja", 0},
                                           MarkCase{"ManchaSueloAzul", 2},
                                           MarkCase{"ManchaSueloDorada", 1}));

TEST(MarkShot, AFailedThrowLeavesARedMarkOnTheFloorUnderTheBottle) {
    DrawnGame game(1);
    // The bottle tipped over on the floor: after a throw it comes to rest and is judged.
    Object& bottle = game.Find("Botella");
    auto& controller = *bottle.Get<ControlBotella>();
    controller.yaColisiono = false;
    controller.recienLanzada = true;
    bottle.SetPosition({0, -3.5f, 0});
    bottle.SetEulerAngles({0, 0, 90});
    int frames = 0;
    while (game.scene().FindAllWithTag("ManchaSueloRoja").empty() && frames < 600) {
        game.Step(1);
        ++frames;
    }
    const auto marks = game.scene().FindAllWithTag("ManchaSueloRoja");
    ASSERT_EQ(marks.size(), 1u) << "no fail landing within 10 s";
    game.Find("Canvas").SetActive(false);
    bottle.SetActive(false);  // the bottle lies on its mark; look under it
    Object& mark = *marks.front();
    auto [with, without] = WithAndWithout(game, mark);
    const Difference d = Compare(with, without);
    ASSERT_GT(d.count, 30);
    const Vec3 at = game.Project(mark.position());
    EXPECT_NEAR(d.centreX(), at.x, 4);
    EXPECT_NEAR(d.centreY(), at.y, 4);
    const MeanColor c = MeanOf(with, static_cast<int>(at.x) - 6, static_cast<int>(at.y) - 1,
                               static_cast<int>(at.x) + 6, static_cast<int>(at.y) + 2);
    EXPECT_GT(c.r, c.g + 60);
    bottle.SetActive(true);
}

TEST(MarkShot, MarksThatStayPutAreRedrawnWhenSweptAwayOrWhenTheCameraMoves) {
    // Still pictures on the floor are kept drawn between frames; that must never show a mark
    // that is gone, or one where it no longer is.
    DrawnGame game;
    game.Find("Canvas").SetActive(false);
    game.Find("Botella").SetPosition({0, 12, 0});
    auto& controller = *game.Find("Botella").Get<ControlBotella>();
    const Image bare = game.Draw();
    Object& mark = game.scene().Instantiate(controller.prefabSueloFail, {2, -6, 0});
    Image still;
    for (int i = 0; i < 5; ++i) still = game.Draw();  // long enough to be kept
    EXPECT_GT(Compare(still, bare).count, 30);
    mark.SetActive(false);
    EXPECT_EQ(Compare(game.Draw(), bare).count, 0) << "a swept mark stays on screen";
    mark.SetActive(true);
    for (int i = 0; i < 5; ++i) game.Draw();
    // The camera moves right by 3: the mark is drawn further left.
    Object& camera = game.scene().mainCamera()->object();
    camera.SetPosition(camera.position() + Vec3{3, 0, 0});
    const Vec3 at = game.Project({2, -6, 0});
    Image moved = game.Draw();
    mark.SetActive(false);
    const Image movedBare = game.Draw();
    const Difference d = Compare(moved, movedBare);
    ASSERT_GT(d.count, 30);
    EXPECT_NEAR(d.centreX(), at.x, 4);
}

TEST(PopUpShot, AShownPopUpIsVisibleAndAHiddenOneIsNot) {
    DrawnGame game;
    game.Find("Canvas").SetActive(false);
    auto& controller = *game.Find("Botella").Get<ControlBotella>();
    const Image before = game.Draw();
    Object& popUp = game.scene().Instantiate(controller.notLoopedPrefab, {-4, 6, 0});
    const Image shown = game.Draw();
    const Difference d = Compare(shown, before);
    ASSERT_GT(d.count, 1000);
    // It appears above the spot where it was made (over the bottle that made it).
    const Vec3 at = game.Project({-4, 6, 0});
    EXPECT_NEAR(d.centreX(), at.x, 4);
    EXPECT_LT(d.maxY, at.y);
    // The badge is bright orange with white words.
    const MeanColor c = MeanOf(shown, d.minX, d.minY, d.maxX + 1, d.maxY + 1);
    EXPECT_GT(c.r, c.b + 60);
    popUp.SetActive(false);
    EXPECT_EQ(Compare(game.Draw(), before).count, 0);
}

TEST(PopUpShot, FliesUpAfterANotLoopedLanding) {
    DrawnGame game;
    game.Find("Canvas").SetActive(false);
    auto& controller = *game.Find("Botella").Get<ControlBotella>();
    Object& popUp = game.scene().Instantiate(controller.notLoopedPrefab, {0, 0, 0});
    game.Step(10);  // grown to its size
    const Image first = game.Draw();
    const Image empty = [&] {
        popUp.SetActive(false);
        Image i = game.Draw();
        popUp.SetActive(true);
        return i;
    }();
    const double y0 = Compare(first, empty).centreY();
    game.Step(30);  // its body has risen and fallen by now; the badge keeps rising
    popUp.SetActive(false);
    const Image emptyLater = game.Draw();
    popUp.SetActive(true);
    const double y1 = Compare(game.Draw(), emptyLater).centreY();
    EXPECT_LT(y1, y0 - 20) << "the pop-up did not rise on screen";
}

TEST(TrailShot, ARibbonInTheTrailColourFollowsTheBottleAndFades) {
    DrawnGame game;
    game.Find("Canvas").SetActive(false);
    Object& trailObject = game.Find("Trail");
    trailObject.SetActive(true);
    auto* trail = trailObject.Get<engine::TrailRenderer>();
    trail->baseColor = {1, 0, 0, 1};
    game.Find("Botella").SetPosition({200, 4, 0});  // the trail's parent, off screen
    // Sweep the trail's object from left to right over a few frames of real time.
    Image shot;
    for (int i = 0; i <= 10; ++i) {
        trailObject.SetPosition({-6.0f + i, 4, 0});
        shot = game.Draw(i / 60.0);
    }
    const Vec3 middle = game.Project({-1, 4, 0});
    const uint8_t* atMiddle = shot.At(static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_GT(atMiddle[0], atMiddle[2] + 40) << "no red ribbon along the path";
    // Long after, the ribbon has faded away.
    trailObject.SetPosition({4, 4, 0});
    const Image later = game.Draw(10.0);
    const uint8_t* gone = later.At(static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_LT(gone[0], gone[2]);
}

}  // namespace
}  // namespace app::testing
