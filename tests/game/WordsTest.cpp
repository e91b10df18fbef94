// The game's languages: the tables (every English text has its translation in every language,
// the fill-in marks kept), the choice of language from the device's, and a played game in
// Spanish that shows its missions, counters and pop-ups in Spanish.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/MenusFixture.h"
#include "game/MissionCatalogue.h"
#include "game/words/Words.h"

namespace {

using testing_support::MenusFixture;
using words::Language;

// Checks the language tables as data, then the functions that read them, then a running game set
// to Spanish. The English table is the reference: its keys must be unique and show themselves, and
// each language in kLanguages must have exactly the same keys. The later tests build on that by
// looking up mission texts, choosing a language from a device's name and filling in marks.
TEST(WordsTables, EveryLanguageTranslatesEveryEnglishTextOnceAndKeepsItsFillIns) {
    std::set<std::string_view> english;
    for (const words::Entry& e : words::Table(Language::English)) {
        EXPECT_EQ(e.english, e.shown);
        EXPECT_TRUE(english.insert(e.english).second) << "twice: " << e.english;
    }
    for (Language l : words::kLanguages) {
        SCOPED_TRACE(static_cast<int>(l));
        std::set<std::string_view> keys;
        for (const words::Entry& e : words::Table(l)) {
            SCOPED_TRACE(std::string(e.english));
            EXPECT_TRUE(keys.insert(e.english).second) << "twice";
            EXPECT_TRUE(english.count(e.english)) << "no English text of the game";
            EXPECT_FALSE(e.shown.empty());
            // Only presence is compared, so a translation may put {1} before {0}, but may not drop
            // a mark or add one the English lacks.
            for (const char* mark : {"{0}", "{1}"})
                EXPECT_EQ(e.english.find(mark) == std::string_view::npos,
                          e.shown.find(mark) == std::string_view::npos)
                    << mark;
        }
        // The loop has already reported keys unknown to English by name; this comparison also
        // catches the ones left out.
        EXPECT_EQ(keys, english) << "a text is missing";
    }
}

TEST(WordsTables, EveryMissionAndItsMessageIsInTheTables) {
    for (auto slot : {missions::SlotA(), missions::SlotB(), missions::SlotC()})
        for (const missions::MissionRow& row : slot)
            for (Language l : {Language::Spanish, Language::Portuguese}) {
                // The lookup must differ from the English text, so a translation spelled exactly
                // like it would fail here too.
                EXPECT_NE(words::Say(l, row.description), row.description);
                EXPECT_NE(words::Say(l, row.message), row.message);
            }
}

TEST(WordsChoice, TheFourNamedLanguagesHaveTheirOwnAndEveryOtherGetsEnglish) {
    const std::pair<const char*, Language> cases[] = {
        {"Spanish", Language::Spanish}, {"French", Language::French},
        {"Italian", Language::Italian}, {"Portuguese", Language::Portuguese},
        {"English", Language::English}, {"German", Language::English},
        {"Catalan", Language::English}, {"Unknown", Language::English},
        {"spanish", Language::English}, {"", Language::English},
    };
    // Matching is exact: "spanish" in lower case gets English, just as an empty name does.
    for (const auto& [device, expected] : cases)
        EXPECT_EQ(words::LanguageFor(device), expected) << device;
}

TEST(WordsFill, BothMarksAreFilledAndTheRestKept) {
    EXPECT_EQ(words::Fill("You won {0} stars for reaching the score of {1}.", "3", "30"),
              "You won 3 stars for reaching the score of 30.");
    // Marks are filled by number, not by position: {1} comes first and takes "b", while {2} has no
    // value and stays as written.
    EXPECT_EQ(words::Fill("{1} {0} {2}", "a", "b"), "b a {2}");
}

class SpanishGame : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        runtime.device().language = "Spanish";
        // The language is set after the base SetUp, so the scene is loaded again to pick it up.
        Reload();
        Frames(2);
    }
};

TEST_F(SpanishGame, TheMenusMissionsCountersAndPopUpsSpeakSpanish) {
    EXPECT_EQ(Shown("TextoBotonMisions").Get<engine::UiText>()->text, "MISIONES");
    EXPECT_EQ(Shown("CajetinNick").Get<engine::UiText>()->text, "Máx. 7 letras...");
    // 1 January: missions A 3, B 3, C 3.
    EXPECT_EQ(misiones().descripcionMisionB->text, "Mantente 6 segundos en el aire.");
    Tap("MinimenuBorrar");
    Frames(40);
    EXPECT_EQ(canvas().textoContadorRojos->text, "Manchas rojas: 0");
    // Calling the bonus directly brings up the pop-up without playing to 30 points; its text must
    // have both marks filled, with 3 and 30.
    misiones().EstrellaBonus(3);
    EXPECT_EQ(misiones().avisoMisionCompletaParent->text, "¡META\nALCANZADA!");
    EXPECT_EQ(misiones().avisoMisionCompleta->text, "Ganaste 3 estrellas por llegar a 30 puntos.");
}

}  // namespace
