// A leaderboard table whose names are not valid UTF-8 (the client keeps a name's bytes as the
// service sent them) shown on the scores screen: the script's state line replaces the bad bytes
// with U+FFFD and stays one valid JSON line.
#include <gtest/gtest.h>

#include "game/online/HighscoreManager.h"
#include "tests/app/AppFixture.h"

namespace {

using testing_support::Contains;
using testing_support::PlayGame;

TEST(ScoresScreenState, NamesThatAreNotUtf8ReachTheStateLineAsReplacementCharacters) {
    HighscoreManager::hsNames = {
        "\xff\xfe"
        "AAA",
        "B\xc3(", "\xc0\xaf"};
    HighscoreManager::hsScores = {90, 80, 70};
    // A held table is shown at once, without a fetch.
    auto run = PlayGame("tap BotonScores\nframes 2\nstate\n");
    HighscoreManager::hsNames.clear();
    HighscoreManager::hsScores.clear();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Contains(run.output, R"("screen":"Scores")")) << run.output;
    EXPECT_TRUE(Contains(run.output, R"("90 - \ufffd\ufffdAAA")")) << run.output;
    EXPECT_TRUE(Contains(run.output, R"("80 - B\ufffd(")")) << run.output;
    EXPECT_TRUE(Contains(run.output, R"("70 - \ufffd\ufffd")")) << run.output;
}

}  // namespace
