/*
 * Paints small icons as vector shapes on a fresh canvas each and returns the finished image. Later
 * drawing covers earlier drawing, so every icon runs from back to front: soft shadow, dark wide
 * outline, coloured face, then any gloss or slash. Badge packs the first three steps for closed
 * shapes, while the padlock, tick and star spell them out because they need extra strokes.
 * Coordinates are canvas pixels with y growing downwards, and gradients use the same coordinates
 * as the shapes they fill.
 */
#include "scenes/assets/IconArt.h"

#include <numbers>

#include "scenes/assets/Canvas.h"
#include "scenes/assets/Stroker.h"

namespace scenes::assets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kS = kIconSize;
const Color kWhite{1, 1, 1, 1};
const Color kShadow{0.05f, 0.1f, 0.2f, 0.35f};

// The shape, its shadow below it, an outline round it and a fill inside it.
void Badge(Canvas& c, const Path& shape, const Paint& fill, Color outline, float outlineWidth) {
    c.Shadow(shape, kShadow, 0, 4, 4);
    // The stroke is centred on the edge and the fill then hides its inner half, so a width of 8
    // shows as a 4 pixel outline.
    c.Stroke(shape, outlineWidth, outline);
    c.Fill(shape, fill);
}

// Rotates about (cx, cy) by moving that point to the origin, turning, and moving back; a bare
// rotation would swing the shape round the canvas corner.
Path Tilted(Path p, float cx, float cy, float radians) {
    return p.Transformed(
        Affine::Translate(-cx, -cy).Then(Affine::Rotate(radians)).Then(Affine::Translate(cx, cy)));
}

// A pair of quavers: two tilted heads, two stems and a beam.
Path MusicNote() {
    Path note;
    note.Append(Tilted(Path().AddEllipse(40, 94, 18, 13), 40, 94, -0.35f));
    note.Append(Tilted(Path().AddEllipse(92, 84, 18, 13), 92, 84, -0.35f));
    note.AddRect(47, 34, 10, 58).AddRect(99, 24, 10, 58);
    // The beam slants up by 12 pixels and covers both stem tops: at x = 47 it spans y 28 to 48,
    // and the stem there starts at 34.
    note.AddPolygon({{47, 28}, {109, 16}, {109, 36}, {47, 48}});
    return note;
}

}  // namespace

engine::Image DrawPadlock() {
    Canvas c(kIconSize, kIconSize);
    Path shackle;
    // The feet end at y = 62, inside the body that starts at 56, so the body painted later hides
    // them.
    shackle.MoveTo(40, 62).LineTo(40, 44).ArcTo(64, 44, 24, 24, kPi, 2 * kPi).LineTo(88, 62);
    c.Shadow(Path().AddRoundedRect(24, 56, 80, 60, 14), kShadow, 0, 4, 4);
    c.Stroke(shackle, 18, Color{0.25f, 0.3f, 0.36f, 1});
    c.Stroke(shackle, 11,
             Paint::Linear({40, 20}, {88, 60}, {{0, Hex(0xECEFF1)}, {1, Hex(0x90A4AE)}}));
    Path body = Path().AddRoundedRect(24, 56, 80, 60, 14);
    c.Stroke(body, 6, Hex(0x8D5B00));
    c.Fill(body, Paint::Linear({0, 56}, {0, 116},
                               {{0, Hex(0xFFE082)}, {0.5f, Hex(0xFFC107)}, {1, Hex(0xF59E00)}}));
    c.Fill(Path().AddRoundedRect(30, 61, 68, 14, 7), WithAlpha(kWhite, 0.4f));
    Path hole = Path().AddCircle(64, 82, 8);
    hole.AddPolygon({{60, 84}, {68, 84}, {70, 104}, {58, 104}});
    c.Fill(hole, Hex(0x5D3A00));
    return c.ToImage();
}

engine::Image DrawTick() {
    Canvas c(kIconSize, kIconSize);
    Path tick;
    tick.MoveTo(24, 66).LineTo(52, 94).LineTo(104, 34);
    // The tick is an open line, so its 30 pixel wide outline is built first to give the shadow an
    // area to cover.
    c.Shadow(StrokeOutline(tick, 30), kShadow, 0, 4, 4);
    c.Stroke(tick, 30, Hex(0x1B5E20));
    c.Stroke(tick, 20, Paint::Linear({0, 30}, {0, 100}, Hex(0x9CF06A), Hex(0x3CB043)));
    Path gloss;
    gloss.MoveTo(28, 64).LineTo(50, 86);
    c.Stroke(gloss, 5, WithAlpha(kWhite, 0.5f));
    return c.ToImage();
}

engine::Image DrawStar() {
    Canvas c(kIconSize, kIconSize);
    Path star = Path().AddStar(64, 66, 54, 24, 5);
    c.Shadow(star, kShadow, 0, 4, 4);
    // A stroke in the fill colour first rounds the points.
    c.Stroke(star, 14, Hex(0xE67E00));
    // Reaches 3 pixels out against 7 for the stroke before it, leaving a 4 pixel darker rim.
    c.Stroke(star, 6, Hex(0xFFB300));
    c.Fill(star, Paint::Radial({56, 50}, 60, 60,
                               {{0, Hex(0xFFF59D)}, {0.55f, Hex(0xFFD54F)}, {1, Hex(0xFFA000)}}));
    Path shine = Path().AddStar(64, 66, 34, 15, 5);
    // The clip limits the gloss to the smaller star, and the rectangle ends it at y = 60.
    c.PushClip(shine);
    c.Fill(Path().AddRect(0, 0, kS, 60), WithAlpha(kWhite, 0.35f));
    c.PopClip();
    c.Fill(Path().AddEllipse(46, 44, 7, 4), WithAlpha(kWhite, 0.8f));
    return c.ToImage();
}

engine::Image DrawMusicOn() {
    Canvas c(kIconSize, kIconSize);
    Path note = MusicNote();
    Badge(c, note, Paint::Linear({0, 18}, {0, 108}, kWhite, Hex(0xE3F2FD)), Hex(0x1A3A6B), 8);
    return c.ToImage();
}

engine::Image DrawMusicOff() {
    Canvas c(kIconSize, kIconSize);
    Path note = MusicNote();
    Badge(c, note, Paint::Linear({0, 18}, {0, 108}, Hex(0xCFD8DC), Hex(0x90A4AE)), Hex(0x37474F),
          8);
    Path slash;
    slash.MoveTo(22, 22).LineTo(106, 106);
    // The wider white line leaves a 4 pixel edge on both sides of the red one, setting it off from
    // the grey note.
    c.Stroke(slash, 20, kWhite);
    c.Stroke(slash, 12, Hex(0xE53935));
    return c.ToImage();
}

engine::Image DrawArrow() {
    Canvas c(kIconSize, 96);
    // Spans x 14 to 114 and y 14 to 82, centred on (64, 48), the middle of the image, so turning
    // the image keeps the arrow centred.
    Path arrow =
        Path().AddPolygon({{14, 34}, {66, 34}, {66, 14}, {114, 48}, {66, 82}, {66, 62}, {14, 62}});
    c.Shadow(arrow, kShadow, 0, 4, 4);
    c.Stroke(arrow, 12, Hex(0xE65100));
    c.Fill(arrow, Paint::Linear({0, 14}, {0, 82}, Hex(0xFFEB3B), Hex(0xFFA000)));
    return c.ToImage();
}

engine::Image DrawPointingHand() {
    Canvas c(kIconSize, kIconSize);
    const Color outline = Hex(0x6D3F1F);
    // Fist and finger share this one gradient, so their skin tones match where they overlap.
    const Paint skin = Paint::Linear({0, 20}, {0, 124}, Hex(0xFFE0BD), Hex(0xF4B183));
    // Cuff, fist with the folded fingers' knuckles and the thumb, then the pointing finger.
    Path cuff = Path().AddRoundedRect(36, 4, 64, 24, 8);
    Badge(c, cuff, Paint::Linear({0, 4}, {0, 28}, Hex(0x64B5F6), Hex(0x1E88E5)), Hex(0x0D47A1), 6);
    Path fist = Path().AddRoundedRect(34, 24, 68, 56, 20);
    fist.AddEllipse(86, 80, 13, 11).AddEllipse(70, 82, 12, 10);
    fist.Append(Tilted(Path().AddEllipse(34, 58, 11, 19), 34, 58, 0.35f));
    Badge(c, fist, skin, outline, 6);
    // Drawn after the fist so that its own outline separates it; the tip at y = 124 plus 3 pixels
    // of outline still fits the 128 pixel canvas.
    Path finger = Path().AddRoundedRect(42, 56, 24, 68, 12);
    Badge(c, finger, skin, outline, 6);
    c.Fill(Path().AddRoundedRect(47, 106, 14, 12, 6), WithAlpha(kWhite, 0.55f));  // the nail
    return c.ToImage();
}

}  // namespace scenes::assets
