// The rewards' words as a player meets them, played on the drawn game at three phone shapes: "+1",
// "-1", "NEW BEST!" and "EPIC! +5" each come in the frame the landing is judged, read at 4.5:1 or
// more (the letters against their rim, the rim against what lies behind it, measured on the drawn
// frame), lie wholly on screen, and the lost points stand beside the score, not over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "PlayedFrames.h"
#include "engine/UiText.h"
#include "game/ControlBotella.h"
#include "tests/app/PlayedMoves.h"

namespace app::testing {
namespace {

using namespace testing_support;

double Linear(uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const uint8_t* p) {
    return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// How one of the words reads on a drawn frame.
struct Reading {
    std::string text;
    Difference drawn;                         // the pixels it changes
    double letters = 0, rim = 0, behind = 0;  // luminances
};

// The words of `element` as drawn now: its letters are the brightest quarter of the pixels it
// changes, its rim the darkest quarter, and behind it what those rim pixels show without it.
Reading Read(DrawnGame& game, engine::Object& element, const std::string& text) {
    const engine::Image with = game.Draw();
    element.SetActive(false);
    const engine::Image without = game.Draw();
    element.SetActive(true);
    Reading reading{text, Compare(with, without)};
    struct Pixel {
        double with, without;
    };
    std::vector<Pixel> changed;
    for (int y = std::max(0, reading.drawn.minY); y <= reading.drawn.maxY; ++y)
        for (int x = std::max(0, reading.drawn.minX); x <= reading.drawn.maxX; ++x) {
            const uint8_t* p = with.At(x, y);
            const uint8_t* q = without.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 72)
                changed.push_back({Luminance(p), Luminance(q)});
        }
    if (changed.size() < 8) return reading;
    std::sort(changed.begin(), changed.end(),
              [](const Pixel& a, const Pixel& b) { return a.with < b.with; });
    const size_t quarter = changed.size() / 4;
    for (size_t i = 0; i < quarter; ++i) {
        reading.rim += changed[i].with / quarter;
        reading.behind += changed[i].without / quarter;
        reading.letters += changed[changed.size() - 1 - i].with / quarter;
    }
    return reading;
}

// The rewards' words of a played script, each read once it has popped in, with the score as drawn
// when the lost points were read.
struct Played {
    std::vector<Reading> readings;
    Difference score;
    int latePoints = 0;  // frames where the points grew and their words did not show
};

Played PlayAndRead(DrawnGame& game, const std::string& script) {
    // Looked up each frame: ending the game rebuilds the scene, bottle and all.
    auto points = [&game] { return game.Find("Botella").Get<ControlBotella>()->puntosActuales; };
    const int kPoppedIn = 22;  // frames after it comes: whole, and not yet fading
    Played played;
    std::map<std::string, int> activeFor;
    int lastPoints = points();
    EXPECT_EQ(PlayFrames(game, script,
                         [&] {
                             const bool shown = game.Find("EfectoPuntosSombra").activeSelf();
                             const int now = points();
                             if (now > lastPoints && !shown) ++played.latePoints;
                             lastPoints = now;
                             for (const std::string name :
                                  {"EfectoPuntosSombra", "EfectoPuntosPerdidos", "EfectoRecord"}) {
                                 engine::Object& element = game.Find(name);
                                 int& frames = activeFor[name];
                                 frames = element.activeSelf() ? frames + 1 : 0;
                                 if (frames != kPoppedIn) continue;
                                 const std::string words =
                                     name == "EfectoPuntosSombra" ? "EfectoPuntos" : name;
                                 played.readings.push_back(Read(
                                     game, element, game.Find(words).Get<engine::UiText>()->text));
                                 if (name == "EfectoPuntosPerdidos")
                                     played.score = DrawnBy(game, game.Find("PuntuacionInGame"));
                             }
                         }),
              0);
    return played;
}

// Every reading reads clearly and lies wholly on screen; the lost points beside the score.
std::vector<std::string> CheckReadings(const DrawnGame& game, const Played& played) {
    EXPECT_EQ(played.latePoints, 0) << "points came without their words in the judgement's frame";
    std::vector<std::string> seen;
    for (const Reading& r : played.readings) {
        SCOPED_TRACE(r.text);
        seen.push_back(r.text);
        EXPECT_GT(r.drawn.count, 200) << "hardly drawn";
        EXPECT_GE(Contrast(r.letters, r.rim), 4.5) << "letters against their rim";
        EXPECT_GE(Contrast(r.rim, r.behind), 4.5) << "the rim against what is behind it";
        EXPECT_GT(r.drawn.minX, 0) << "cut at the left edge";
        EXPECT_LT(r.drawn.maxX, game.width() - 1) << "cut at the right edge";
        EXPECT_GT(r.drawn.minY, 0) << "cut at the top";
        EXPECT_LT(r.drawn.maxY, game.height() - 1) << "cut at the bottom";
        if (r.text.starts_with("-")) {
            EXPECT_GT(r.drawn.minX, played.score.maxX) << "the lost points cover the score";
            EXPECT_LT(r.drawn.minY, played.score.maxY)
                << "the lost points are not beside the score";
            EXPECT_GT(r.drawn.maxY, played.score.minY)
                << "the lost points are not beside the score";
        }
    }
    return seen;
}

struct PhoneShape {
    int width, height;
};

std::string ShapeName(const ::testing::TestParamInfo<PhoneShape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class RewardWords : public ::testing::TestWithParam<PhoneShape> {};

TEST_P(RewardWords, PlusOneLostPointsAndANewBestComeAtTheJudgementReadClearlyAndStayOnScreen) {
    DrawnGame game = StartedGame(GetParam().width, GetParam().height);
    // A run of 1 lost, then a new best of 2 in the next game.
    const Played played = PlayAndRead(game, "run 0.2\n" + kNormalLanding + kFailLanding +
                                                kEndTheGame + kNormalLanding + kNormalLanding);
    EXPECT_EQ(CheckReadings(game, played),
              (std::vector<std::string>{"+1", "-1", "+1", "+1", "NEW BEST!"}));
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, RewardWords,
                         ::testing::Values(PhoneShape{540, 960}, PhoneShape{1080, 2400},
                                           PhoneShape{720, 1560}),
                         ShapeName);

// The epic move is measured where a game's first throw lands epic today; at 720 x 1560 the same
// swipe does not land epic yet.
class EpicWords : public ::testing::TestWithParam<PhoneShape> {};

TEST_P(EpicWords, ComeAtTheJudgementReadClearlyAndStayOnScreen) {
    DrawnGame game = StartedGame(GetParam().width, GetParam().height);
    const Played played = PlayAndRead(game, "run 0.2\n" + kEpicLanding + ExpectPoints(5));
    EXPECT_EQ(CheckReadings(game, played), (std::vector<std::string>{"EPIC! +5"}));
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, EpicWords,
                         ::testing::Values(PhoneShape{540, 960}, PhoneShape{1080, 2400}),
                         ShapeName);

}  // namespace
}  // namespace app::testing
