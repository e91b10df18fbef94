/*
 * Turns a string into one filled path by stroking a thin skeleton for each letter. Skeleton
 * supplies both the strokes and the advance width, so BlockText and the measuring function
 * BlockTextWidth agree on spacing. BlockText scales each unit-tall skeleton, moves it to the pen
 * and appends its stroked outline.
 */
#include "scenes/assets/BlockLetters.h"

#include <numbers>

#include "scenes/assets/Stroker.h"

namespace scenes::assets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The skeleton of one letter in a box 1 unit tall (y down), and its width in those units.
float Skeleton(char letter, Path& p) {
    switch (letter) {
        case 'U':
            p.MoveTo(0, 0)
                .LineTo(0, 0.62f)
                .ArcTo(0.36f, 0.62f, 0.36f, 0.38f, kPi, 0)
                .LineTo(0.72f, 0);
            return 0.72f;
        case 'P':
            p.MoveTo(0, 1).LineTo(0, 0).LineTo(0.32f, 0);
            p.ArcTo(0.32f, 0.28f, 0.28f, 0.28f, -kPi / 2, kPi / 2).LineTo(0, 0.56f);
            return 0.6f;
        case 'E':
            p.MoveTo(0.56f, 0).LineTo(0, 0).LineTo(0, 1).LineTo(0.56f, 1);
            p.MoveTo(0, 0.5f).LineTo(0.46f, 0.5f);
            return 0.56f;
        case 'N':
            p.MoveTo(0, 1).LineTo(0, 0).LineTo(0.66f, 1).LineTo(0.66f, 0);
            return 0.66f;
        case 'D':
            p.MoveTo(0, 0).LineTo(0.22f, 0);
            p.ArcTo(0.22f, 0.5f, 0.46f, 0.5f, -kPi / 2, kPi / 2).LineTo(0, 1).Close();
            return 0.68f;
        case 'A':
            p.MoveTo(0, 1).LineTo(0.33f, 0).LineTo(0.66f, 1);
            p.MoveTo(0.14f, 0.64f).LineTo(0.52f, 0.64f);
            return 0.66f;
        default:
            // The path stays empty, which BlockText relies on to skip stroking.
            return 0.45f;
    }
}

}  // namespace

float BlockTextWidth(std::string_view text, const LetterStyle& style) {
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        Path unused;
        width += Skeleton(text[i], unused) * style.height;
        // No gap follows the last letter: "UP" at the default style gives 72 + 34 + 60 = 166.
        if (i + 1 < text.size()) width += style.weight + style.spacing;
    }
    return width;
}

Path BlockText(std::string_view text, float x, float y, const LetterStyle& style) {
    Path out(1.f);
    float pen = x;
    for (char letter : text) {
        Path skeleton(style.height);
        float w = Skeleton(letter, skeleton);
        Affine place = Affine::Scale(style.height, style.height).Then(Affine::Translate(pen, y));
        Path placed = skeleton.Transformed(place);
        if (!placed.contours().empty()) {
            // The outline counts twice because it widens both sides.
            out.Append(StrokeOutline(placed, style.weight + 2 * style.outline));
        }
        // The outline is left out of the advance, so bordered and plain copies of a text line up.
        pen += w * style.height + style.weight + style.spacing;
    }
    return out;
}

}  // namespace scenes::assets
