// The gift on screen, bought by tapping through the menus: the truck drives in, the box drops
// and bursts open, the prize rises out with its name, and the picture keeps moving for its
// 20 s; a prize the player already owned says "Already yours" while the stars are spent.
#include <gtest/gtest.h>

#include "DrawnGame.h"
#include "app/UiRenderer.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"
#include "engine/UiText.h"
#include "game/progress/SavedProgress.h"

namespace app::testing {
namespace {

using engine::Object;

// Presses a shown element's centre in one frame and lets go in the next, as a finger does.
void Tap(DrawnGame& game, const std::string& name) {
    Object* object = game.scene().Find(name);
    ASSERT_NE(object, nullptr) << name;
    const engine::Vec2 pixel = engine::UiSystem::CanvasToScreen(
        object->Get<engine::UiRect>()->CanvasCentre(), static_cast<float>(game.width()),
        static_cast<float>(game.height()));
    game.runtime().pointer().Feed(true, pixel);
    game.Step(1);
    game.runtime().pointer().Feed(false, pixel);
    game.Step(1);
}

SDL_FRect Drawn(DrawnGame& game, const std::string& name) {
    return UiRenderer::ScreenRect(game.Find(name), game.width(), game.height());
}

// Buys a gift with exactly three stars (after owning, or not, every prize already).
void BuyGift(DrawnGame& game, bool ownEverything) {
    progress::SavedProgress saved(game.runtime().store());
    saved.Set(progress::kEstrellas, 3);
    if (ownEverything) {
        for (const auto& key : progress::kColorDesbloqueado) saved.Set(key, 1);
        for (const auto& key : progress::kBotellaDesbloqueada) saved.Set(key, 1);
        game.runtime().LoadSceneNow(scenes::kGameSceneName);  // the flags are read at the start
        game.Step(60);
    }
    Tap(game, "BotonOptions");
    game.Step(20);
    Tap(game, "ComprarRegalo");
    ASSERT_TRUE(game.Find("FondoRegalo").activeInHierarchy());
}

TEST(GiftShot, TheTruckDrivesInTheBoxDropsAndThePrizeRisesOutWithItsName) {
    DrawnGame game;
    BuyGift(game, false);
    EXPECT_EQ(progress::SavedProgress(game.runtime().store()).Get(progress::kEstrellas), 0);
    const SDL_FRect truckEarly = Drawn(game, "CamionRegalo");
    game.Step(20);  // a third of a second
    const SDL_FRect truckLater = Drawn(game, "CamionRegalo");
    EXPECT_GT(truckLater.x, truckEarly.x + 50) << "the truck does not drive in";
    // The box falls onto its spot.
    const SDL_FRect boxFalling = Drawn(game, "CajaRegalo");
    game.Step(25);
    const SDL_FRect boxLanded = Drawn(game, "CajaRegalo");
    EXPECT_NE(boxFalling.y, boxLanded.y);
    // The prize comes up out of the box, then settles on its place; its name shows.
    const std::string prize =
        game.Find("ObjetoRegalo").activeInHierarchy() ? "ObjetoRegalo" : "TrailRegalo";
    float highest = 1e9f;
    for (int i = 0; i < 100; ++i) {
        game.Step(1);
        const SDL_FRect r = Drawn(game, prize);
        highest = std::min(highest, r.y + r.h / 2);
    }
    const SDL_FRect box = Drawn(game, "CajaRegalo");  // where it opened
    EXPECT_LT(highest, box.y + box.h / 2) << "the prize does not come up out of the box";
    EXPECT_TRUE(game.Find("TextoRegalo").activeInHierarchy());
    EXPECT_FALSE(game.Find("TextoYaTuyo").activeInHierarchy()) << "a new prize is not owned";
    const engine::Image at3s = game.Draw();
    game.Step(60);
    const engine::Image at4s = game.Draw();
    EXPECT_GT(Compare(at3s, at4s).count, 200) << "the gift stands still";
}

TEST(GiftShot, APrizeAlreadyOwnedSaysSoWhileTheStarsAreSpent) {
    DrawnGame game;
    BuyGift(game, true);
    EXPECT_EQ(progress::SavedProgress(game.runtime().store()).Get(progress::kEstrellas), 0);
    game.Step(200);
    Object& owned = game.Find("TextoYaTuyo");
    ASSERT_TRUE(owned.activeInHierarchy());
    EXPECT_EQ(owned.Get<engine::UiText>()->text, "Already yours");
    const engine::Image with = game.Draw();
    owned.SetActive(false);
    EXPECT_GT(Compare(with, game.Draw()).count, 300);
    owned.SetActive(true);
    // When the gift leaves (20 s of game time), so does the note.
    game.Step(700);
    EXPECT_FALSE(game.Find("FondoRegalo").activeInHierarchy());
    EXPECT_FALSE(owned.activeInHierarchy());
}

}  // namespace
}  // namespace app::testing
