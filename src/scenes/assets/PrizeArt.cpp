/*
 * Draws two pictures from layered vector shapes, with fixed coordinates on canvases of fixed size.
 * Each layer is painted over those before it, so the order of calls decides what hides what:
 * shadows come first, then the large bodies, then trim and highlights. Main shapes are outlined
 * before they are filled, which lets the fill cover any part of the outline that lies inside.
 * Gradient ends are given in the same coordinates as the shapes and mostly match their edges, so
 * moving a shape means moving its paint too.
 */
#include "scenes/assets/PrizeArt.h"

#include <tuple>

#include "scenes/assets/Canvas.h"

namespace scenes::assets {

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kShadow{0.05f, 0.1f, 0.25f, 0.35f};
const Color kInk = Hex(0x3A1020);

// Turns a path about (cx, cy) by moving that point to the origin, rotating, and moving it back;
// without the two shifts the shape would swing round the canvas corner.
Path Rotated(const Path& p, float cx, float cy, float radians) {
    return p.Transformed(
        Affine::Translate(-cx, -cy).Then(Affine::Rotate(radians)).Then(Affine::Translate(cx, cy)));
}

// Four discs from the largest down, each leaving a ring of the last: for r = 34 the radii are 38,
// 34, 17 and about 5.4. The tyre's gradient is centred up and to the left, as if lit from there.
void Wheel(Canvas& c, float x, float y, float r) {
    c.Fill(Path().AddCircle(x, y, r + 4), Hex(0x1C1C1E));
    c.Fill(Path().AddCircle(x, y, r), Paint::Radial({x - r * 0.2f, y - r * 0.2f}, r, r,
                                                    {{0, Hex(0x4A4A4F)}, {1, Hex(0x222226)}}));
    c.Fill(Path().AddCircle(x, y, r * 0.5f),
           Paint::Linear({x, y - r}, {x, y + r}, Hex(0xF0F3F6), Hex(0x9AA5B1)));
    c.Fill(Path().AddCircle(x, y, r * 0.16f), Hex(0x5F6B78));
}

}  // namespace

engine::Image DrawGiftBox() {
    const int s = 320;
    Canvas c(s, s);
    const Color red = Hex(0xE53945), gold = Hex(0xFFC93C);
    Path body = Path().AddRoundedRect(52, 140, 216, 156, 14);
    Path lid = Path().AddRoundedRect(38, 104, 244, 54, 14);
    c.Shadow(body, kShadow, 0, 8, 8);
    // The bow: two loops with their insides showing, behind the lid.
    Path loopL = Rotated(Path().AddEllipse(112, 70, 56, 36), 112, 70, -0.5f);
    // Mirrors the left loop about x = 160, the middle of the canvas: centres at 160 - 48 and 160 +
    // 48, with opposite angles.
    Path loopR = Rotated(Path().AddEllipse(208, 70, 56, 36), 208, 70, 0.5f);
    for (const Path* loop : {&loopL, &loopR}) {
        c.Stroke(*loop, 10, Hex(0xB7791F));
        c.Fill(*loop, Paint::Linear({0, 30}, {0, 110}, Hex(0xFFE08A), gold));
    }
    // The insides share the loops' angles, so they must be turned together.
    c.Fill(Rotated(Path().AddEllipse(116, 74, 30, 14), 116, 74, -0.5f), Hex(0xD89A22));
    c.Fill(Rotated(Path().AddEllipse(204, 74, 30, 14), 204, 74, 0.5f), Hex(0xD89A22));
    c.Stroke(body, 6, kInk);
    c.Fill(body,
           Paint::Linear({52, 0}, {268, 0}, {{0, Hex(0xC62832)}, {0.3f, red}, {1, Hex(0xB71C28)}}));
    // A dark band just under the lid, whose lower edge is at 104 + 54 = 158, reads as its shadow
    // on the box.
    c.Fill(Path().AddRect(52, 158, 216, 18), Hex(0x000000, 0.18f));
    c.Fill(Path().AddRect(138, 140, 44, 156),
           Paint::Linear({138, 0}, {182, 0}, gold, Hex(0xE8A820)));
    c.Stroke(lid, 6, kInk);
    c.Fill(lid, Paint::Linear({0, 104}, {0, 158}, Hex(0xFF6B75), red));
    // The lid's ribbon is 52 wide against 44 on the box, 4 more on either side, as the lid itself
    // juts out.
    c.Fill(Path().AddRect(134, 104, 52, 54),
           Paint::Linear({134, 0}, {186, 0}, Hex(0xFFE08A), Hex(0xE8A820)));
    c.Fill(Path().AddRoundedRect(52, 112, 200, 10, 5), WithAlpha(kWhite, 0.45f));
    // The knot goes on last of the bow, over the lid's top edge and the inner ends of the loops.
    c.Fill(Path().AddRoundedRect(138, 96, 44, 28, 12), Hex(0xE8A820));
    c.Stroke(Path().AddRoundedRect(138, 96, 44, 28, 12), 4, Hex(0xB7791F));
    // Sparkles.
    for (auto [x, y, r] : {std::tuple{40.f, 60.f, 14.f}, std::tuple{288.f, 48.f, 11.f},
                           std::tuple{292.f, 200.f, 9.f}}) {
        c.Fill(Path().AddStar(x, y, r, r * 0.3f, 4), kWhite);
    }
    return c.ToImage();
}

engine::Image DrawTruck() {
    const int w = 640, h = 320;
    Canvas c(w, h);
    const Color body = Hex(0xFF7A2F), box = Hex(0xFAFCFF), ink = Hex(0x22304A);
    // Ground shadow.
    c.Shadow(Path().AddEllipse(320, 286, 270, 14), Color{0.05f, 0.1f, 0.2f, 0.4f}, 0, 0, 8);
    // Cargo box with a stripe and a star.
    Path cargo = Path().AddRoundedRect(40, 40, 380, 200, 18);
    c.Stroke(cargo, 8, ink);
    c.Fill(cargo, Paint::Linear({0, 40}, {0, 240}, box, Hex(0xDCE4EE)));
    c.Fill(Path().AddRect(40, 150, 380, 34), body);
    // The star spans y 64 to 144, clear of the stripe that starts at 150.
    c.Fill(Path().AddStar(230, 104, 40, 17, 5),
           Paint::Linear({0, 64}, {0, 144}, Hex(0xFFE066), Hex(0xFFB300)));
    c.Stroke(Path().AddStar(230, 104, 40, 17, 5), 4, Hex(0xC77800));
    c.Fill(Path().AddRoundedRect(54, 50, 352, 12, 6), WithAlpha(kWhite, 0.8f));
    // Cab: a rounded nose with a window.
    Path cab;
    // Runs up the back, along the roof and down the nose; the curves round off the windscreen's
    // top, the bonnet and the bumper.
    cab.MoveTo(432, 240)
        .LineTo(432, 92)
        .LineTo(520, 92)
        .QuadTo(546, 92, 560, 118)
        .LineTo(596, 170)
        .QuadTo(604, 182, 604, 198)
        .LineTo(604, 226)
        .QuadTo(604, 240, 590, 240)
        .Close();
    c.Stroke(cab, 8, ink);
    c.Fill(cab, Paint::Linear({0, 92}, {0, 240}, Hex(0xFF9A52), Hex(0xE8561C)));
    Path window;
    window.MoveTo(452, 110)
        .LineTo(518, 110)
        .QuadTo(534, 110, 544, 126)
        .LineTo(572, 168)
        .LineTo(452, 168)
        .Close();
    c.Fill(window, Paint::Linear({452, 110}, {560, 168}, Hex(0xD6F1FF), Hex(0x7CC4EE)));
    c.Stroke(window, 5, ink);
    c.Fill(Path().AddPolygon({{470, 114}, {490, 114}, {470, 150}}), WithAlpha(kWhite, 0.6f));
    c.Fill(Path().AddRoundedRect(586, 190, 18, 16, 6), Hex(0xFFF59D));
    c.Fill(Path().AddRoundedRect(592, 222, 20, 14, 5), Hex(0x9AA5B1));
    // The two bars meet at x = 432 and so bridge the gap of 12 between box and cab.
    c.Fill(Path().AddRect(432, 232, 180, 10), ink);
    c.Fill(Path().AddRect(40, 232, 392, 10), ink);
    // Speed lines behind.
    for (auto [y, len] : {std::pair{80.f, 26.f}, std::pair{130.f, 34.f}, std::pair{180.f, 22.f}}) {
        // An open path of two points has no area to fill, so it is stroked. The longest line ends
        // at 6 + 34 = 40, the box's left edge.
        Path line;
        line.MoveTo(6, y).LineTo(6 + len, y);
        c.Stroke(line, 7, Hex(0xFFFFFF, 0.9f));
    }
    // Drawn last so that the wheels cover the lower edges of the body and the bars.
    Wheel(c, 130, 250, 34);
    Wheel(c, 330, 250, 34);
    Wheel(c, 530, 250, 34);
    return c.ToImage();
}

}  // namespace scenes::assets
