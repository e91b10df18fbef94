// Landing marks drawn at a cost that does not grow with their number: the marks that lie still
// are painted into one layer of the floor. Drawn from it they look as they do one by one, a new
// mark or a sweep shows at once, and moving the world back toward the origin changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DrawnGame.h"
#include "game/ControlBotella.h"

namespace app::testing {
namespace {

using engine::Image;
using engine::Object;

// A game with `count` marks on the floor in view, laid as the game lays them.
class MarkedGame {
public:
    explicit MarkedGame(int count, float cameraShift = 0) {
        game.Find("Canvas").SetActive(false);
        game.Find("Botella").SetActive(false);  // nor does the camera follow it
        game.Step(1);
        Object& camera = game.scene().mainCamera()->object();
        camera.SetPosition(camera.position() + engine::Vec3{cameraShift, 0, 0});
        for (int i = 0; i < count; ++i) Lay(-7.0f + 14.0f * std::fmod(i * 0.618f, 1.0f));
    }
    Object& Lay(float x) {
        auto& bottle = *game.Find("Botella").Get<ControlBotella>();
        const engine::ObjectTemplate& recipe = marks.size() % 3 == 0   ? bottle.prefabSueloFail
                                               : marks.size() % 3 == 1 ? bottle.prefabSueloWin
                                                                       : bottle.prefabSueloEpic;
        const float y = bottle.posicionFinalManchaY;
        marks.push_back(&game.scene().Instantiate(recipe, {x, y, -6 - y}));
        bottle.PosicionMancha("Elevar");
        return *marks.back();
    }
    // Drawn often enough that every mark has joined the layer.
    Image Settled() {
        for (int i = 0; i < 4; ++i) game.Draw();
        return game.Draw();
    }

    DrawnGame game{1};
    std::vector<Object*> marks;
};

// Blocks of a few pixels whose mean colour differs clearly, as a share of the pixels the marks
// cover: drawn from the layer, the marks' fine droplets land a fraction of a pixel apart, while
// a mark misplaced or missing changes whole blocks.
constexpr int kBlock = 4;
double ShareDiffering(const Image& a, const Image& b, int markPixels) {
    int blocks = 0;
    for (int y = 0; y + kBlock <= a.height; y += kBlock)
        for (int x = 0; x + kBlock <= a.width; x += kBlock) {
            const MeanColor p = MeanOf(a, x, y, x + kBlock, y + kBlock);
            const MeanColor q = MeanOf(b, x, y, x + kBlock, y + kBlock);
            if (std::abs(p.r - q.r) > 40 || std::abs(p.g - q.g) > 40 || std::abs(p.b - q.b) > 40)
                ++blocks;
        }
    return static_cast<double>(blocks * kBlock * kBlock) / std::max(1, markPixels);
}

TEST(ManyMarks, MarksFromTheLayerLookAsTheyDoDrawnOneByOne) {
    MarkedGame plain(0);
    const Image floor = plain.game.Draw();
    MarkedGame marked(40);
    const Image oneByOne = marked.game.Draw();  // just laid: not in the layer yet
    const int markPixels = Compare(oneByOne, floor).count;
    ASSERT_GT(markPixels, 5000);
    EXPECT_LT(ShareDiffering(marked.Settled(), oneByOne, markPixels), 0.03);

    // In flight the camera moves: the layer is drawn in perspective like each mark.
    Object& camera = marked.game.scene().mainCamera()->object();
    camera.SetPosition(camera.position() + engine::Vec3{2.5f, 0, 0});
    const Image flying = marked.game.Draw();
    MarkedGame there(40, 2.5f);
    EXPECT_LT(ShareDiffering(flying, there.game.Draw(), markPixels), 0.03);
}

TEST(ManyMarks, ANewMarkOrASweepShowsAtOnceAndAWorldMoveChangesNothing) {
    MarkedGame marked(30);
    const Image before = marked.Settled();
    Object& newest = marked.Lay(3.3f);
    const Image laid = marked.game.Draw();
    const Difference added = Compare(laid, before);
    EXPECT_GT(added.count, 150) << "the new mark shows in the frame after it was laid";
    EXPECT_NEAR(added.centreX(), marked.game.Project(newest.position()).x, 12) << "where it lies";
    const Image joined = marked.Settled();
    EXPECT_LT(ShareDiffering(joined, laid, added.count), 0.15)
        << "and stays where it is once it joins the layer";

    marked.game.scene().Recentre({2048, 0, 0});
    EXPECT_EQ(Compare(marked.game.Draw(), joined).count, 0) << "the world moved with the view";

    for (Object* mark : marked.marks) marked.game.scene().Destroy(*mark);
    marked.game.Step(1);
    MarkedGame plain(0);
    plain.game.Step(1);  // as many frames as the swept game: the view still settles
    EXPECT_LT(Compare(marked.game.Draw(), plain.game.Draw(), 48).count, 50)
        << "swept: no mark left on the floor";
}

// The newest mark on the floor (each is laid a little higher than the one before).
Object* NewestMark(engine::Scene& scene) {
    Object* newest = nullptr;
    for (const char* tag : {"ManchaSueloRoja", "ManchaSueloAzul", "ManchaSueloDorada"})
        for (Object* mark : scene.FindAllWithTag(tag))
            if (!newest || mark->position().y > newest->position().y) newest = mark;
    return newest;
}

TEST(ManyMarks, FlicksThatCarryTheBottleAwayLeaveEachMarkOnTheTableWhereItLanded) {
    // Each flick throws the bottle well to the left, so the view leaves the older marks behind
    // and the layer is painted afresh with none of them in its stretch before the next lands.
    DrawnGame game;
    for (int landing = 0; landing < 5; ++landing) {
        game.Flick(-300, 245, 9);
        for (int frame = 0; frame < 240; ++frame) {
            game.Step(1);
            game.Draw();
        }
        Object* newest = NewestMark(game.scene());
        ASSERT_NE(newest, nullptr) << "landing " << landing << " left a mark";
        const Image with = game.Draw();
        newest->SetActive(false);
        const Image without = game.Draw();
        newest->SetActive(true);
        const Difference mark = Compare(with, without);
        const engine::Vec3 at = game.Project(newest->position());
        ASSERT_GT(mark.count, 100) << "landing " << landing << ": the mark shows";
        EXPECT_NEAR(mark.centreX(), at.x, 12) << "landing " << landing;
        EXPECT_NEAR(mark.centreY(), at.y, 8) << "landing " << landing << ": on the table";
    }
}

}  // namespace
}  // namespace app::testing
