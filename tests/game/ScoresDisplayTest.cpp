// The scores screen's list view: how the held table is written into its lines, which lines it
// collects, and when showing the screen fetches.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiText.h"
#include "game/NetworkFrames.h"
#include "game/ScoresSceneFixture.h"
#include "game/online/HighscoreManager.h"
#include "game/online/HighscoresDisplay.h"
#include "tests/support/HeldScores.h"

namespace {

using Table = testing_support::ScoresTable;
using testing_support::HoldTable;
using Lines = std::vector<std::string>;

// Scores fall by one from `best`: Numbered(3, 40) gives P0 with 40, P1 with 39 and P2 with 38.
Table Numbered(int count, int best) {
    Table table;
    for (int i = 0; i < count; ++i) table.emplace_back("P" + std::to_string(i), best - i);
    return table;
}

// Writing the table -----------------------------------------------------------------------------

TEST(DisplayScores, WritesScoreThenNameUntilTheFirstScoreBelowOne) {
    // The two tables are written one after the other into the same ten lines, so a case can show
    // what a second write leaves alone.
    struct Case {
        const char* what;
        Table earlier;  // written first, if any
        Table table;
        Lines lines;  // the ten lines after both writes
    };
    const Lines design(10, "---");
    // Starts from a copy of the untouched lines and replaces only those given, so each case names
    // just the lines it expects to be written.
    auto with = [&](std::vector<std::pair<size_t, std::string>> changes) {
        Lines lines = design;
        for (auto& [i, text] : changes) lines[i] = text;
        return lines;
    };
    // "40 - P0" down to "31 - P9". The case that uses it holds 14 rows, and the last four have no
    // line to go to.
    Lines allTen;
    for (int i = 0; i < 10; ++i)
        allTen.push_back(std::to_string(40 - i) + " - P" + std::to_string(i));
    const std::vector<Case> cases = {
        {"stops at the first score below 1",
         {},
         {{"AAA", 57}, {"Vorezid", 31}, {"CCC", 0}, {"DDD", 12}},
         with({{0, "57 - AAA"}, {1, "31 - Vorezid"}})},
        {"a negative score stops it too",
         {},
         {{"AAA", 5}, {"N", -3}, {"B", 4}},
         with({{0, "5 - AAA"}})},
        {"a longer table fills every line", {}, Numbered(14, 40), allTen},
        {"a shorter table leaves the rest as it was",
         Numbered(6, 40),
         {{"AAA", 57}, {"BBB", 50}},
         with({{0, "57 - AAA"},
               {1, "50 - BBB"},
               {2, "38 - P2"},
               {3, "37 - P3"},
               {4, "36 - P4"},
               {5, "35 - P5"}})},
        {"an empty table writes nothing",
         Numbered(3, 40),
         {},
         with({{0, "40 - P0"}, {1, "39 - P1"}, {2, "38 - P2"}})},
        {"a name is shown as it came",
         {},
         {{"{0} & {1}", 9}, {"", 8}},
         with({{0, "9 - {0} & {1}"}, {1, "8 - "}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Owns the texts; the view holds plain pointers to them. Growth of this vector moves the
        // unique_ptrs and not the texts, so the pointers already handed out stay good.
        std::vector<std::unique_ptr<engine::UiText>> texts;
        // Belongs to no scene here, so nothing collects its lines and the test fills entradas
        // itself.
        HighscoresDisplay view;
        for (const std::string& text : design) {
            texts.push_back(std::make_unique<engine::UiText>(text));
            view.entradas.push_back(texts.back().get());
        }
        if (!c.earlier.empty()) {
            HoldTable(c.earlier);
            view.DisplayScores();
        }
        HoldTable(c.table);
        view.DisplayScores();
        Lines got;
        for (const auto& t : texts) got.push_back(t->text);
        EXPECT_EQ(got, c.lines);
    }
    // The held table is shared by the whole test program, so it is emptied for the tests that
    // follow.
    HoldTable({});
}

// The lines, collected when the view starts ----------------------------------------------------

TEST(HighscoresDisplayLines, AreTheActiveTextsUnderTheParentDepthFirstParentIncluded) {
    // Held before the view starts, so that its first showing has something to write.
    HoldTable({{"AAA", 57}});
    engine::Runtime runtime;
    HighscoresDisplay* view = nullptr;
    // Filled by the scene's builder, which captures it by reference and runs inside LoadSceneNow;
    // it has to outlive that call.
    std::vector<engine::UiText*> expected;
    runtime.RegisterScene("Lista", [&](engine::Scene& scene) {
        scene.CreateObject("HighscoreManager").Add<HighscoreManager>();
        engine::Object& screen = scene.CreateObject("MenuScores");
        view = &screen.Add<HighscoresDisplay>();
        engine::Object& parent = scene.CreateObject("Entradas", &screen);
        view->padreEntradas = &parent;
        auto text = [&](engine::Object& o, const char* t) { return &o.Add<engine::UiText>(t); };
        expected.push_back(text(parent, "parent"));
        engine::Object& a = scene.CreateObject("A", &parent);
        engine::Object& hidden = scene.CreateObject("Hidden", &parent);
        text(hidden, "hidden");
        text(scene.CreateObject("UnderHidden", &hidden), "under hidden");
        // Takes both texts out of the list: its own, and that of its child, which was never
        // switched off itself.
        hidden.SetActive(false);
        // An object without a text must not end the search, since "in box" below it is expected.
        engine::Object& box = scene.CreateObject("Box", &parent);  // no text of its own
        engine::Object& b = scene.CreateObject("B", &parent);
        // Recorded in the order the view should find them: parent, a, a1, in box, b. Going level
        // by level would put b before a1.
        expected.push_back(text(a, "a"));
        expected.push_back(text(scene.CreateObject("A1", &a), "a1"));
        expected.push_back(text(scene.CreateObject("InBox", &box), "in box"));
        expected.push_back(text(b, "b"));
        text(scene.CreateObject("Elsewhere"), "not under the parent");
        // The view stays asleep while the scene loads, which is why the client still has its own
        // count of 100 right after.
        screen.SetActive(false);
    });
    runtime.LoadSceneNow("Lista");
    EXPECT_EQ(HighscoreManager::_instance->cantScores, 100);

    view->object().SetActive(true);
    // One frame is enough for the view to start: it collects its lines, registers itself and
    // passes their number, 5, to the client.
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(view->entradas, expected);
    EXPECT_EQ(HighscoreManager::_instance->cantScores, 5);
    EXPECT_EQ(HighscoreManager::hsDisplay, view);
    // The parent's own text comes first in the list, so it takes the first row.
    EXPECT_EQ(expected[0]->text, "57 - AAA") << "the held table is shown on the first line";
    HoldTable({});
}

// Showing the screen ------------------------------------------------------------------------------

class ScoresScreenTest : public testing_support::ScoresSceneFixture {};

TEST_F(ScoresScreenTest, FirstShowingWithNoTableFetchesFromBothStepsAndWritesEachReply) {
    server.SetDownloadReply(200, "AAA:57|Vorezid:31");
    ShowScores();
    EXPECT_EQ(client().cantScores, kLines);
    EXPECT_EQ(HighscoreManager::hsDisplay, view);
    // The requests are still under way when ShowScores returns; the texts can be checked only
    // after the replies are in.
    ASSERT_TRUE(Settle());
    // The enable step asks with the fresh client's count, the start step with the line count
    // (the two run side by side, so they may arrive in either order).
    std::vector<std::string> asked = CantPostsSent();
    // Sorted as strings, "10" comes before "100", whichever arrived first.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"10", "100"}));
    EXPECT_EQ(LineTexts()[0], "57 - AAA");
    EXPECT_EQ(LineTexts()[1], "31 - Vorezid");
    // The reply has two rows, so the third line keeps its design text.
    EXPECT_EQ(LineTexts()[2], kDesignText);
    EXPECT_TRUE(client().hasDownloadedAnything);
}

TEST_F(ScoresScreenTest, ShowingAgainWithATableHeldNeitherFetchesNorRewrites) {
    server.SetDownloadReply(200, "AAA:57");
    ShowScores();
    ASSERT_TRUE(Settle());
    const size_t fetched = server.downloads();
    HideScores();
    // Any rewrite would replace this with "57 - AAA", so its survival shows that the second
    // showing left the lines alone.
    lines[0]->text = "scribbled";
    ShowScores();
    // Gives a request sent by mistake the time to arrive before the downloads are counted.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.downloads(), fetched);
    EXPECT_EQ(lines[0]->text, "scribbled");
}

TEST_F(ScoresScreenTest, AfterAReloadTheFirstShowingWritesTheHeldTableWithoutARequest) {
    server.SetDownloadReply(200, "AAA:57|BBB:9");
    ShowScores();
    ASSERT_TRUE(Settle());
    const size_t fetched = server.downloads();

    runtime.LoadSceneNow(kScene);
    // Loading again builds the lines afresh with their design text, while the held table belongs
    // to no scene and survives.
    EXPECT_EQ(LineTexts(), std::vector<std::string>(kLines, kDesignText));
    ShowScores();
    // Checked before any Settle: the rows come from the held table and wait for no reply.
    EXPECT_EQ(LineTexts()[0], "57 - AAA");
    EXPECT_EQ(LineTexts()[1], "9 - BBB");
    EXPECT_EQ(HighscoreManager::hsDisplay, view);
    EXPECT_EQ(client().cantScores, kLines);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.downloads(), fetched);
}

TEST_F(ScoresScreenTest, DestroyedViewIsNoLongerRegisteredAndAFetchWritesNowhere) {
    ShowScores();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(HighscoreManager::hsDisplay, view);
    // `view` is used for the last time here; after the destruction the pointer must not be
    // followed.
    runtime.scene()->Destroy(view->object());
    runtime.Step(kFrame);
    // A pointer left behind would make the next reply write through a destroyed view.
    EXPECT_EQ(HighscoreManager::hsDisplay, nullptr);

    server.SetDownloadReply(200, "AAA:57");
    // Uploading leads to a new download, whose reply arrives with no view registered. The table is
    // still taken in, as hsNames shows; only the writing into lines falls away.
    client().UploadScore("AAA", 57, "");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(HighscoreManager::hsNames, std::vector<std::string>{"AAA"});
}

}  // namespace
