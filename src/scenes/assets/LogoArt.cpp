#include "scenes/assets/LogoArt.h"

#include <numbers>
#include <string_view>

#include "scenes/assets/BlockLetters.h"
#include "scenes/assets/BottleArt.h"
#include "scenes/assets/Canvas.h"

namespace scenes::assets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kRim = Hex(0x17255E);
const Color kWhite{1, 1, 1, 1};

// The bottle, turned past upside down as if spinning, with two swish arcs round it.
void FlippingBottle(Canvas& c, float cx, float cy) {
    Path arcs;
    arcs.ArcTo(cx, cy, 112, 150, kPi * 1.08f, kPi * 1.42f);
    Path arcs2;
    arcs2.ArcTo(cx, cy, 112, 150, kPi * 0.08f, kPi * 0.42f);
    for (const Path* a : {&arcs, &arcs2}) {
        c.Stroke(*a, 20, kRim);
        c.Stroke(*a, 10, kWhite);
    }
    // Bottle-local units are world units; 52 pixels each keeps it about as tall as the word.
    const float scale = 50;
    Affine place = Affine::Translate(0, -5.3f / 2)
                       .Then(Affine::Scale(scale, -scale))
                       .Then(Affine::Rotate(kPi * 0.88f))
                       .Then(Affine::Translate(cx, cy));
    Path silhouette(scale);
    silhouette.AddRoundedRect(-1.45f, 0, 2.9f, 3.75f, 0.4f).AddRect(-0.7f, 3.6f, 1.4f, 1.7f);
    c.Shadow(silhouette.Transformed(place), Color{0.05f, 0.1f, 0.3f, 0.35f}, 6, 10, 8);
    PaintBottle(c, 0, place);
}

}  // namespace

engine::Image DrawLogo() {
    Canvas c(kLogoWidth, kLogoHeight);
    LetterStyle style;
    style.height = 140;
    style.weight = 44;
    style.spacing = 10;
    LetterStyle rim = style;
    rim.outline = 12;
    const std::string_view word = "UPEND";
    // Each letter tilts and bobs a little, as if the word were bouncing.
    const float tilt[] = {-0.09f, 0.06f, -0.05f, 0.07f, -0.06f};
    const float bob[] = {6, -8, 4, -6, 6};
    const float left = 262, top = 122;
    Path border, letters;
    float pen = left + style.weight / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        std::string_view letter = word.substr(i, 1);
        float w = BlockTextWidth(letter, style);
        Affine turn = Affine::Translate(-(pen + w / 2), -(top + style.height / 2))
                          .Then(Affine::Rotate(tilt[i]))
                          .Then(Affine::Translate(pen + w / 2, top + style.height / 2 + bob[i]));
        border.Append(BlockText(letter, pen, top, rim).Transformed(turn));
        letters.Append(BlockText(letter, pen, top, style).Transformed(turn));
        pen += w + style.weight + style.spacing;
    }
    // A soft shadow, a solid drop below the letters, then the rim and the face.
    c.Shadow(border, Color{0.05f, 0.1f, 0.3f, 0.45f}, 0, 22, 10);
    c.Fill(border.Transformed(Affine::Translate(0, 14)), Hex(0x0E173D));
    c.Fill(border, kRim);
    c.Fill(letters,
           Paint::Linear({0, top - 20}, {0, top + style.height + 20},
                         {{0, Hex(0xFFF176)}, {0.45f, Hex(0xFFCA28)}, {1, Hex(0xFF7043)}}));
    // Gloss on the upper half of the face.
    c.PushClip(letters);
    c.Fill(Path().AddEllipse(620, top - 34, 460, 100), WithAlpha(kWhite, 0.35f));
    c.PopClip();
    FlippingBottle(c, 130, 200);
    return c.ToImage();
}

}  // namespace scenes::assets
