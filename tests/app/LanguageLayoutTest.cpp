// Every screen in every language the game speaks, measured with the font the front end draws
// with on a 360 x 640 dp phone: each text fits its box at its own size (never shrunk, never
// under 12 dp), a key's label keeps 8 % of the key's width clear at each side, the labels of one
// row of keys share one size and the row's keys one line, and a player of another language reads
// no English left over.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "DrawnGame.h"
#include "app/TextWrap.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"
#include "engine/UiText.h"
#include "game/Collection.h"
#include "game/MissionCatalogue.h"
#include "game/progress/SavedProgress.h"
#include "game/words/Words.h"
#include "scenes/IntroScene.h"

namespace app::testing {
namespace {

using engine::Object;

constexpr float kDpi = 240;                           // 540 x 960 pixels are 360 x 640 dp
constexpr float kPixelsPerUnit = kScreenW / 1080.0f;  // the canvas fills the width
constexpr float kPixelsPerDp = kDpi / 160;
constexpr float kMinTextDp = 12;
constexpr float kKeySide = 0.08f;  // of a key's width, clear at each side of its label
constexpr float kTextFit = 0.98f;  // of its box a line may use before the renderer shrinks it
// Canvas units between a card's edge and its words: its drawn rim is about 12 wide.
constexpr float kCardSide = 40;

const char* const kDeviceLanguages[] = {"English", "Spanish", "French", "Italian", "Portuguese"};

struct Box {
    float left, right, bottom, top;  // canvas units
};

Box BoxOf(const Object& o) {
    const auto* rect = o.Get<engine::UiRect>();
    const engine::Vec2 c = rect->CanvasCentre();
    engine::Vec2 scale{1, 1};
    for (const Object* p = &o; p; p = p->parent())
        scale = {scale.x * p->scale().x, scale.y * p->scale().y};
    const float w = rect->size.x * std::abs(scale.x), h = rect->size.y * std::abs(scale.y);
    return {c.x - w / 2, c.x + w / 2, c.y - h / 2, c.y + h / 2};
}

// The key a label belongs to: itself or its nearest parent that a tap acts on.
const Object* KeyOf(const Object& label) {
    for (const Object* o = &label; o; o = o->parent()) {
        const auto* button = o->Get<engine::UiButton>();
        if (button && button->onClick) return o;
    }
    return nullptr;
}

// The card, panel or field drawn behind a label: the smallest under its centre among itself, its
// parents and the elements drawn just before it beside them.
const Object* CardOf(const Object& label) {
    const Box at = BoxOf(label);
    const float x = (at.left + at.right) / 2, y = (at.bottom + at.top) / 2;
    const Object* card = nullptr;
    float area = 1e12f;
    auto consider = [&](const Object* o) {
        const auto* image = o->Get<engine::UiImage>();
        if (!image || !o->Get<engine::UiRect>()) return;
        if (image->picture != "panel" && image->picture != "field" && image->picture != "button")
            return;  // art, not a card words stand on
        const Box b = BoxOf(*o);
        const float a = (b.right - b.left) * (b.top - b.bottom);
        if (x > b.left && x < b.right && y > b.bottom && y < b.top && a < area) card = o, area = a;
    };
    for (const Object* o = &label; o; o = o->parent()) {
        consider(o);
        // Words on a plain fill (a shade over the window) stand on it, not on what is under it.
        const auto* fill = o->Get<engine::UiImage>();
        if (o != &label && fill && fill->picture.empty() && fill->tint.a > 0.5f) return card;
        if (!o->parent()) break;
        for (const Object* sibling : o->parent()->children()) {
            if (sibling == o) break;
            if (sibling->activeSelf()) consider(sibling);  // not the gift's card under an effect
        }
    }
    return card;
}

class Measurer {
public:
    explicit Measurer(DrawnGame& game) : texts_(game.texts()) {}

    // The text's extent as drawn (wrapped when it wraps), in canvas units, unshrunk.
    struct Extent {
        float width, height;
    };
    Extent Of(const engine::UiText& label, const std::string& text, float boxWidth) {
        const int size =
            std::max(1, static_cast<int>(std::lround(label.fontSize * kPixelsPerUnit)));
        std::string shown = text;
        if (label.wrap)
            shown = WrapText(
                shown, boxWidth * kPixelsPerUnit * kTextFit,
                [&](const std::string& line) { return texts_.Measure(line, size, label.bold).x; });
        const SDL_Point m = texts_.Measure(shown, size, label.bold);
        return {m.x / kPixelsPerUnit, m.y / kPixelsPerUnit};
    }

private:
    TextCache& texts_;
};

// One label with `text` in it, checked against its box, its key or its card.
void ExpectFits(Measurer& measure, const Object& o, const std::string& text) {
    const auto& label = *o.Get<engine::UiText>();
    const std::string where = o.name() + " \"" + text + "\": ";
    EXPECT_GE(label.fontSize * kPixelsPerUnit / kPixelsPerDp, kMinTextDp - 0.01f)
        << where << "under 12 dp";
    const Box box = BoxOf(o);
    const Measurer::Extent e = measure.Of(label, text, box.right - box.left);
    EXPECT_LE(e.width, (box.right - box.left) * kTextFit) << where << "shrunk to fit its box";
    EXPECT_LE(e.height, box.top - box.bottom + 1) << where << "taller than its box";
    // Where the words lie across.
    const float centre = (box.left + box.right) / 2;
    float left = centre - e.width / 2, right = centre + e.width / 2;
    if (label.align == engine::UiText::Align::Left) left = box.left, right = box.left + e.width;
    if (label.align == engine::UiText::Align::Right) left = box.right - e.width, right = box.right;
    const float middle = (box.bottom + box.top) / 2;
    const float bottom = middle - e.height / 2, top = middle + e.height / 2;
    if (const Object* key = KeyOf(o)) {
        const Box k = BoxOf(*key);
        const float side = (k.right - k.left) * kKeySide;
        EXPECT_GE(left, k.left + side) << where << "crowds the key's left end";
        EXPECT_LE(right, k.right - side) << where << "crowds the key's right end";
        EXPECT_GE(bottom, k.bottom) << where << "below its key";
        EXPECT_LE(top, k.top) << where << "above its key";
    } else if (const Object* card = CardOf(o)) {
        const Box c = BoxOf(*card);
        EXPECT_GE(left, c.left + kCardSide)
            << where << "on its card's left edge (" << card->name() << where << ")";
        EXPECT_LE(right, c.right - kCardSide)
            << where << "on its card's right edge (" << card->name() << where << ")";
        EXPECT_GE(bottom, c.bottom + 8)
            << where << "on its card's lower edge (" << card->name() << where << ")";
        EXPECT_LE(top, c.top - 8) << where << "on its card's upper edge (" << card->name() << where
                                  << ")";
    }
}

std::vector<Object*> Labels(engine::Scene& scene) {
    std::vector<Object*> labels;
    for (Object* o : scene.objects())
        if (!o->destroyed() && o->Get<engine::UiText>() && o->Get<engine::UiRect>())
            labels.push_back(o);
    return labels;
}

// The texts a label shows at some time besides the one it holds now.
std::vector<std::string> OtherTexts(const std::string& name, words::Language l) {
    auto say = [l](std::string_view english) { return words::Say(l, english); };
    std::vector<std::string> texts;
    auto descriptions = [&](std::span<const missions::MissionRow> rows, bool messages) {
        for (const missions::MissionRow& row : rows)
            texts.push_back(say(messages ? row.message : row.description));
    };
    if (name == "DescripcionMisionA") descriptions(missions::SlotA(), false);
    if (name == "DescripcionMisionB") descriptions(missions::SlotB(), false);
    if (name == "DescripcionMisionC") descriptions(missions::SlotC(), false);
    if (name == "AvisoMisionCompleta") {
        for (auto slot : {missions::SlotA(), missions::SlotB(), missions::SlotC()})
            descriptions(slot, true);
        texts.push_back(say("You won 1 star for reaching the score of 10."));
        texts.push_back(
            words::Fill(say("You won {0} stars for reaching the score of {1}."), "5", "50"));
    }
    if (name == "AvisoMisionCompletaParent")
        texts = {say("MISSION\nCOMPLETE"), say(" GOAL\nREACHED!")};
    if (name == "TextoRegalo") {
        for (int i = 1; i <= 5; ++i) texts.push_back(say(collection::TrailGiftText(i)));
        for (int i = 1; i <= 8; ++i) texts.push_back(say(collection::BottleGiftText(i)));
    }
    if (name == "TextoContadorRojos") texts = {say("Redspots: ") + "999"};
    if (name == "TextoContadorAzules") texts = {say("Bluespots: ") + "999"};
    if (name == "TextoContadorDorados") texts = {say("Goldenspots: ") + "999"};
    if (name == "EstadoScores")
        texts = {say("Loading..."), say("No scores yet"), say("Offline - tap to retry")};
    if (name == "EfectoPuntos" || name == "EfectoPuntosSombra") texts = {say("EPIC! +5")};
    if (name == "CajetinNick") texts = {say("Max. 7 letters..."), "WWWWWWW"};
    if (name == "LetrasNick") texts = {"7/7"};
    return texts;
}

void ExpectEveryLabelFits(DrawnGame& game, words::Language language) {
    Measurer measure(game);
    for (Object* o : Labels(game.scene())) {
        const std::string& now = o->Get<engine::UiText>()->text;
        if (!now.empty()) ExpectFits(measure, *o, now);
        for (const std::string& text : OtherTexts(o->name(), language))
            ExpectFits(measure, *o, text);
    }
}

// Keys side by side (centres within half a key's height) share one line and one label size.
void ExpectRowsInLine(engine::Scene& scene) {
    std::vector<const Object*> keys;
    for (Object* o : scene.objects()) {
        const auto* button = o->Get<engine::UiButton>();
        if (!o->destroyed() && button && button->onClick && o->Get<engine::UiRect>())
            keys.push_back(o);
    }
    auto labelSize = [](const Object& key) -> float {
        const Object* found = nullptr;
        if (key.Get<engine::UiText>()) found = &key;
        for (const Object* child : key.children())
            if (!found && child->Get<engine::UiText>()) found = child;
        if (!found) return 0;  // an icon key
        const std::string& text = found->Get<engine::UiText>()->text;
        if (text.size() <= 1) return 0;  // a sign, drawn as an icon
        return found->Get<engine::UiText>()->fontSize;
    };
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j) {
            if (keys[i]->parent() != keys[j]->parent()) continue;
            const Box a = BoxOf(*keys[i]), b = BoxOf(*keys[j]);
            const float ya = (a.bottom + a.top) / 2, yb = (b.bottom + b.top) / 2;
            if (std::abs(ya - yb) > (a.top - a.bottom) / 2) continue;  // not one row
            SCOPED_TRACE(keys[i]->name() + " and " + keys[j]->name());
            EXPECT_NEAR(ya, yb, 0.5f) << "out of line";
            EXPECT_NEAR(a.top - a.bottom, b.top - b.bottom, 0.5f) << "two heights in a row";
            const float sa = labelSize(*keys[i]), sb = labelSize(*keys[j]);
            if (sa > 0 && sb > 0) {
                EXPECT_EQ(sa, sb) << "two label sizes in a row";
            }
        }
}

// Whether `words` stand in `text` as words of their own ("Accept" is not in "Accepter").
bool HoldsWords(const std::string& text, std::string_view words) {
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); };
    for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
        const size_t end = at + words.size();
        if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end])))
            return true;
    }
    return false;
}

// No shown text of another language holds an English text of the tables that has its own
// translation there.
void ExpectNoEnglishLeft(engine::Scene& scene, words::Language language) {
    if (language == words::Language::English) return;
    for (Object* o : Labels(scene)) {
        if (!o->activeInHierarchy()) continue;
        const std::string& text = o->Get<engine::UiText>()->text;
        for (const words::Entry& e : words::Table(language)) {
            if (e.english == e.shown || e.english.size() < 4) continue;
            EXPECT_FALSE(HoldsWords(text, e.english))
                << o->name() << " reads \"" << text << "\" in English";
        }
    }
}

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

class LanguageLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageLayout, EveryScreenFitsItsWordsAndKeepsItsRowsInLine) {
    const words::Language language = words::LanguageFor(GetParam());
    DrawnGame game;
    game.runtime().device().dpi = kDpi;
    game.runtime().device().language = GetParam();
    // The intro's privacy panel on a fresh store, then the game scene it leads to.
    game.runtime().LoadSceneNow(scenes::kIntroSceneName);
    game.Step(5);
    ExpectEveryLabelFits(game, language);
    ExpectRowsInLine(game.scene());
    ExpectNoEnglishLeft(game.scene(), language);

    game.runtime().LoadSceneNow(scenes::kGameSceneName);
    game.Step(60);
    // Through the screens as a player goes, so that what they fill in is shown too.
    for (const char* key : {"BotonMisions", "BotonHome", "BotonScores", "BotonHome", "BotonOptions",
                            "BotonHome", "MinimenuBorrar"}) {
        Tap(game, key);
        game.Step(40);
    }
    game.Step(30);  // the scores' status settles, the box's counts are in
    ExpectEveryLabelFits(game, language);
    ExpectRowsInLine(game.scene());
    ExpectNoEnglishLeft(game.scene(), language);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageLayout, ::testing::ValuesIn(kDeviceLanguages),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace app::testing
