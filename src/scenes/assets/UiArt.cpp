/*
 * Paints the interface's pictures in code: each Draw function makes its own canvas of a fixed
 * size, lays shapes on it from back to front and returns it as an image. The order of calls is the
 * stacking, so shadows come before the bodies that cover them. The functions share constants but
 * no changing state, and the card and the lone badge both use PaintAdBadge, so the mark looks
 * alike in both.
 */
#include "scenes/assets/UiArt.h"

#include "scenes/assets/BlockLetters.h"
#include "scenes/assets/Canvas.h"
#include "scenes/assets/Paint.h"
#include "scenes/assets/Path.h"

namespace scenes::assets {

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kShadow{0.05f, 0.1f, 0.25f, 0.3f};

}  // namespace

engine::Image DrawButton() {
    const int w = 480, h = 160;
    Canvas c(w, h);
    const float m = 10, r = 56, lip = 14;
    // The base spans y 10 to 146 and the face 10 to 132, so the 14 pixels left uncovered form the
    // lip. The extra 4 off the height leaves room for the shadow, which drops by 4.
    Path base = Path().AddRoundedRect(m, m, w - 2 * m, h - 2 * m - 4, r);
    Path face = Path().AddRoundedRect(m, m, w - 2 * m, h - 2 * m - 4 - lip, r);
    c.Shadow(base, kShadow, 0, 4, 5);
    c.Fill(base, Hex(0xB7C3D0));
    c.Fill(face, Paint::Linear({0, m}, {0, h - m - lip}, Hex(0xFFFFFF), Hex(0xE6ECF2)));
    c.Fill(Path().AddRoundedRect(m + 22, m + 10, w - 2 * m - 44, 30, 15), WithAlpha(kWhite, 0.7f));
    c.Stroke(base, 3, WithAlpha(Hex(0x8797AA), 0.8f));
    return c.ToImage();
}

engine::Image DrawPanel() {
    const int w = 512, h = 640;
    Canvas c(w, h);
    const float m = 20, r = 40;
    Path sheet = Path().AddRoundedRect(m, m, w - 2 * m, h - 2 * m, r);
    c.Shadow(sheet, kShadow, 0, 8, 10);
    c.Fill(sheet, Paint::Linear({0, m}, {0, h - m}, Hex(0xFFFFFF), Hex(0xEEF3F8)));
    // Inset by 10 with a radius 10 smaller, so both outlines curve round the same corner centres
    // and the gap stays even.
    c.Stroke(Path().AddRoundedRect(m + 10, m + 10, w - 2 * m - 20, h - 2 * m - 20, r - 10), 4,
             Hex(0xDCE5EE));
    c.Stroke(sheet, 3, Hex(0xC5D2DF));
    return c.ToImage();
}

namespace {

// The yellow "AD" badge that marks an advertisement, 120 x 54 with its corner at (x, y).
void PaintAdBadge(Canvas& c, float x, float y) {
    Path badge = Path().AddRoundedRect(x, y, 120, 54, 14);
    c.Fill(badge, Paint::Linear({0, y}, {0, y + 54}, Hex(0xFFE066), Hex(0xFFB300)));
    c.Stroke(badge, 4, Hex(0xC77800));
    LetterStyle style;
    style.height = 28;
    style.weight = 8;
    style.spacing = 7;
    // Measured with the style that draws the letters, so the word stays centred if the style
    // changes.
    float tw = BlockTextWidth("AD", style);
    c.Fill(BlockText("AD", x + (120 - tw) / 2, y + 13, style), Hex(0x4A2C00));
}

}  // namespace

engine::Image DrawAdCard() {
    const int w = 720, h = 480;
    Canvas c(w, h);
    const float m = 16, r = 30;
    Path card = Path().AddRoundedRect(m, m, w - 2 * m, h - 2 * m, r);
    c.Shadow(card, kShadow, 0, 6, 8);
    c.Fill(card, Paint::Linear({0, m}, {0, h - m}, Hex(0xFAFCFF), Hex(0xE3EAF2)));
    // The media area, and the badge that marks the card as an advertisement.
    c.Fill(Path().AddRoundedRect(m + 24, kAdCardMediaTop, w - 2 * m - 48,
                                 h - m - 24 - kAdCardMediaTop, 16),
           Paint::Linear({0, kAdCardMediaTop}, {0, h - m - 24}, Hex(0xD5DEE8), Hex(0xC2CEDB)));
    PaintAdBadge(c, m + 24, m + 20);
    c.Stroke(card, 3, Hex(0xBCC8D6));
    return c.ToImage();
}

engine::Image DrawAdBadge() {
    Canvas c(128, 64);
    c.Shadow(Path().AddRoundedRect(4, 5, 120, 54, 14), kShadow, 0, 2, 2);
    PaintAdBadge(c, 4, 3);
    return c.ToImage();
}

engine::Image DrawField() {
    const int w = 480, h = 160;
    Canvas c(w, h);
    const float m = 4, r = 30;
    Path well = Path().AddRoundedRect(m, m, w - 2 * m, h - 2 * m, r);
    c.Fill(well, Hex(0xFFFFFF));
    // A soft inner shade along the top edge reads as a slot to type into.
    c.PushClip(well);
    c.Fill(Path().AddRect(0, 0, w, 26),
           Paint::Linear({0, m}, {0, 26}, Hex(0xC9D4E0, 0.8f), Hex(0xFFFFFF, 0)));
    // The clip must end before the rim is stroked: the stroke straddles the outline, and its outer
    // half would be cut off.
    c.PopClip();
    c.Stroke(well, 5, Hex(0x8FA1B6));
    return c.ToImage();
}

engine::Image DrawTrailSwatch() {
    const int w = 256, h = 80;
    Canvas c(w, h);
    // A swoosh, white so the tint gives it the trail's colour, rimmed in near-black, which
    // the tint leaves dark: the ribbon stands out on a dark key and on a white card alike.
    Path swoosh;
    swoosh.MoveTo(22, 52).CubicTo(80, 6, 150, 76, 234, 28);
    c.Stroke(swoosh, 34, Hex(0x1A1E26));
    c.Stroke(swoosh, 24, Hex(0xFFFFFF));
    return c.ToImage();
}

engine::Image DrawBarFrame() {
    const int w = 800, h = 80;
    Canvas c(w, h);
    Path outer = Path().AddRoundedRect(4, 4, w - 8, h - 8, (h - 8) / 2.f);
    c.Fill(outer, Hex(0x17255E, 0.55f));
    c.Fill(Path().AddRoundedRect(12, 12, w - 24, 14, 7), Hex(0x000000, 0.18f));
    c.Stroke(outer, 7, kWhite);
    return c.ToImage();
}

engine::Image DrawBarFill() {
    const int w = 800, h = 80;
    Canvas c(w, h);
    // The frame's rim reaches in to 4 + 3.5 = 7.5, so a fill starting at 11 leaves 3.5 pixels of
    // trough showing around it.
    Path fill = Path().AddRoundedRect(11, 11, w - 22, h - 22, (h - 22) / 2.f);
    c.Fill(fill, Paint::Linear({0, 11}, {0, h - 11},
                               {{0, Hex(0xB9F6CA)}, {0.5f, Hex(0x4CD964)}, {1, Hex(0x1FA84A)}}));
    c.PushClip(fill);
    // The stripes lean 40 to the right as they rise. The first, at -40, has its top at 0 to 22, so
    // the pattern already covers the left end; the clip trims the rest.
    for (float x = -40; x < w; x += 48) {
        c.Fill(Path().AddPolygon({{x, h}, {x + 22, h}, {x + 62, 0}, {x + 40, 0}}),
               WithAlpha(kWhite, 0.14f));
    }
    c.Fill(Path().AddRoundedRect(24, 16, w - 48, 12, 6), WithAlpha(kWhite, 0.55f));
    c.PopClip();
    return c.ToImage();
}

engine::Image DrawSkyFill() {
    // The colours vary only downwards, so a narrow strip is enough. Height and colour stops match
    // DrawSky's and must change with them, or a seam shows where the two meet.
    const int w = 32, h = 640;
    Canvas c(w, h);
    // The sky's own gradient (WorldArt's DrawSky), without its clouds.
    c.Fill(Path().AddRect(0, 0, w, h),
           Paint::Linear({0, 0}, {0, h},
                         {{0, Hex(0x3FA9F5)}, {0.6f, Hex(0x8FD3FF)}, {1, Hex(0xE3F6FF)}}));
    return c.ToImage();
}

}  // namespace scenes::assets
