#include "scenes/assets/BottleArt.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "scenes/assets/BottleLayout.h"
#include "scenes/assets/Canvas.h"
#include "scenes/assets/Prng.h"

namespace scenes::assets {

namespace {

// Everything below is drawn in bottle-local world units (y up from the base, x from the
// axis); the canvas transform turns them into pixels.
using L = BottleLayout;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHw = L::kBodyWidth / 2;  // half the body width
constexpr float kCw = L::kCapWidth / 2;   // half the cap zone width
constexpr float kTop = L::kHeight;
constexpr float kNeck = L::kBodyHeight;  // where the body ends and the cap zone begins

const Color kWhite{1, 1, 1, 1};
const Color kBlack{0, 0, 0, 1};

Path P() { return Path(L::kPixelsPerUnit); }

// An axis-aligned box from (x0, y0) to (x1, y1) with rounded corners.
Path Box(float x0, float y0, float x1, float y1, float r = 0) {
    return P().AddRoundedRect(x0, y0, x1 - x0, y1 - y0, r);
}

Path Circle(float x, float y, float r) { return P().AddCircle(x, y, r); }

// The body from the base to the top of the shoulder: the shape every model shares (the
// silhouette of BottleOutline, drawn with smooth curves).
Path BodyShape() {
    const float r = L::kBottomRadius, round = L::kShoulderRounding;
    const float slope = std::hypot(kHw - kCw, kNeck - L::kShoulderStart);
    const float dx = (kHw - kCw) * round / slope, dy = (kNeck - L::kShoulderStart) * round / slope;
    Path p = P();
    p.MoveTo(-kHw + r, 0)
        .LineTo(kHw - r, 0)
        .ArcTo(kHw - r, r, r, r, -kPi / 2, 0)
        .LineTo(kHw, L::kShoulderStart - round)
        .QuadTo(kHw, L::kShoulderStart, kHw - dx, L::kShoulderStart + dy)
        .LineTo(kCw, kNeck)
        .LineTo(-kCw, kNeck)
        .LineTo(-kHw + dx, L::kShoulderStart + dy)
        .QuadTo(-kHw, L::kShoulderStart, -kHw, L::kShoulderStart - round)
        .LineTo(-kHw, r)
        .ArcTo(-kHw + r, r, r, r, kPi, 1.5f * kPi)
        .Close();
    return p;
}

// Side-lit cylinder shading across [x0, x1]: dark rims, a bright band left of centre.
Paint Cylinder(Color base, float x0 = -kHw, float x1 = kHw) {
    return Paint::Linear({x0, 0}, {x1, 0},
                         {{0.f, Shade(base, -0.35f)},
                          {0.16f, Shade(base, 0.12f)},
                          {0.3f, Shade(base, 0.22f)},
                          {0.55f, base},
                          {0.85f, Shade(base, -0.12f)},
                          {1.f, Shade(base, -0.42f)}});
}

// Darkens the rims of whatever lies under [y0, y1] so a flat print looks wrapped round.
void WrapShade(Canvas& c, float y0, float y1, float x0 = -kHw, float x1 = kHw) {
    c.Fill(Box(x0, y0, x1, y1), Paint::Linear({x0, 0}, {x1, 0},
                                              {{0.f, WithAlpha(kBlack, 0.35f)},
                                               {0.18f, WithAlpha(kBlack, 0.f)},
                                               {0.75f, WithAlpha(kBlack, 0.f)},
                                               {1.f, WithAlpha(kBlack, 0.4f)}}));
}

// Glossy reflections on the left of the body (clip to the body first).
void Gloss(Canvas& c, float y0, float y1, float strength = 1.f) {
    c.Fill(Box(-1.13f, y0, -0.9f, y1, 0.11f), WithAlpha(kWhite, 0.5f * strength));
    c.Fill(Box(-0.72f, y0 + 0.15f, -0.63f, y1 - 0.2f, 0.045f), WithAlpha(kWhite, 0.3f * strength));
    c.Fill(Box(1.02f, y0 + 0.2f, 1.12f, y1 - 0.3f, 0.05f), WithAlpha(kWhite, 0.16f * strength));
}

// A highlight following the left shoulder.
void ShoulderGloss(Canvas& c, float strength = 1.f) {
    Path arc = P();
    arc.MoveTo(-1.05f, 2.85f).CubicTo(-1.02f, 3.2f, -0.72f, 3.35f, -0.52f, 3.55f);
    c.Stroke(arc, 0.13f, WithAlpha(kWhite, 0.45f * strength));
}

// The liquid: fills the body up to `level`, a lighter surface line on top.
void Liquid(Canvas& c, Color colour, float level) {
    c.PushClip(BodyShape());
    c.Fill(Box(-2, -1, 2, level), Cylinder(colour));
    c.Fill(Box(-2, level - 0.06f, 2, level), WithAlpha(Shade(colour, 0.45f), 0.8f * colour.a));
    c.PopClip();
}

void Bubbles(Canvas& c, uint32_t seed, int count, float x0, float y0, float x1, float y1,
             float rMin, float rMax, float alpha) {
    Prng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.Range(x0, x1), y = rng.Range(y0, y1), r = rng.Range(rMin, rMax);
        Path ring = Circle(x, y, r);
        ring.AddCircle(x, y, r * 0.7f).Hole();
        c.Fill(Circle(x, y, r), WithAlpha(kWhite, alpha * 0.25f));
        c.Fill(ring, WithAlpha(kWhite, alpha * 0.7f));
        c.Fill(Circle(x - r * 0.35f, y + r * 0.35f, r * 0.28f), WithAlpha(kWhite, alpha));
    }
}

// A screw cap from y0 to y1: ribbed sides, rounded top, a light rim.
void ScrewCap(Canvas& c, Color colour, float y0, float y1, float half = kCw) {
    Path cap = P().AddRoundedRect(-half, y0, 2 * half, y1 - y0, 0.04f, 0.04f, 0.16f, 0.16f);
    c.Fill(cap, Cylinder(colour, -half, half));
    c.PushClip(cap);
    for (float x = -half + 0.12f; x < half - 0.06f; x += 0.14f) {
        c.Fill(Box(x, y0 + 0.06f, x + 0.045f, y1 - 0.12f), WithAlpha(Shade(colour, -0.5f), 0.45f));
    }
    c.Fill(Box(-half, y1 - 0.12f, half, y1), WithAlpha(Shade(colour, 0.5f), 0.6f));
    c.Fill(Box(-half, y0, half, y0 + 0.07f), WithAlpha(Shade(colour, -0.5f), 0.5f));
    c.Fill(Box(-half * 0.72f, y0 + 0.12f, -half * 0.5f, y1 - 0.2f, 0.05f),
           WithAlpha(kWhite, 0.35f));
    c.PopClip();
    c.Stroke(cap, 0.05f, Shade(colour, -0.55f));
}

// The short neck between the body and the cap, in the body's material.
void Neck(Canvas& c, Paint paint, Color rim, float y1, float half = 0.56f) {
    Path neck = Box(-half, kNeck - 0.05f, half, y1);
    c.Fill(neck, paint);
    c.Stroke(neck, 0.05f, rim);
}

void Outline(Canvas& c, Color colour) { c.Stroke(BodyShape(), 0.06f, colour); }

// A label band printed round the body from y0 to y1.
void LabelBand(Canvas& c, const Paint& paint, float y0, float y1) {
    c.PushClip(BodyShape());
    c.Fill(Box(-2, y0, 2, y1), paint);
    c.PopClip();
}

void LabelStripes(Canvas& c, Color colour, float y0, float y1, float width = 0.07f) {
    c.PushClip(BodyShape());
    c.Fill(Box(-2, y0, 2, y0 + width), colour);
    c.Fill(Box(-2, y1 - width, 2, y1), colour);
    c.PopClip();
}

Path Rotated(const Path& p, float cx, float cy, float radians) {
    return p.Transformed(
        Affine::Translate(-cx, -cy).Then(Affine::Rotate(radians)).Then(Affine::Translate(cx, cy)));
}

Path LeafShape(float x, float y, float length, float angle) {
    Path leaf = P();
    leaf.MoveTo(x, y)
        .CubicTo(x + length * 0.3f, y + length * 0.32f, x + length * 0.75f, y + length * 0.3f,
                 x + length, y)
        .CubicTo(x + length * 0.75f, y - length * 0.3f, x + length * 0.3f, y - length * 0.32f, x, y)
        .Close();
    return Rotated(leaf, x, y, angle);
}

void Leaf(Canvas& c, float x, float y, float length, float angle, Color colour) {
    Path leaf = LeafShape(x, y, length, angle);
    c.Fill(leaf, colour);
    Path vein = P();
    vein.MoveTo(x, y).LineTo(x + length * 0.8f, y);
    c.Stroke(Rotated(vein, x, y, angle), length * 0.06f, Shade(colour, -0.3f));
}

Path TeardropShape(float x, float y, float r) {
    Path p = P();
    p.MoveTo(x, y + 2.1f * r)
        .CubicTo(x + 0.35f * r, y + 1.3f * r, x + r, y + 0.7f * r, x + r, y)
        .ArcTo(x, y, r, r, 0, -kPi)
        .CubicTo(x - r, y + 0.7f * r, x - 0.35f * r, y + 1.3f * r, x, y + 2.1f * r)
        .Close();
    return p;
}

// --- The shared skeleton ----------------------------------------------------------------

// The neck, cap ring and screw cap most models close with.
struct ScrewTopStyle {
    Color neck;                   // the neck's material, usually the body's, a little denser
    float neckTop = 4.3f;         // where the neck ends under the cap
    std::optional<Color> ring{};  // a collar just under the cap, when the model has one
    Color cap;
};

struct ModelStyle;
// Paints what only one model has; it may read its style (label zone, liquid).
using ModelHook = void (*)(Canvas&, const ModelStyle&);

// What sets one model apart: its materials, how full it is, where its label is printed and
// the hooks that paint its own decoration. Every model shares the order they are drawn in.
struct ModelStyle {
    Paint body;      // the body's material
    Color liquid{};  // what it holds, filled up to `level` (0: empty)
    float level = 0;
    float labelBottom;  // the printed zone the wrap shading rounds off
    float labelTop;
    struct Band {
        Color foot, head;  // the band's colour at its foot and at its head
    };
    std::optional<Band> band{};  // a label band over the printed zone
    float glossTop;              // the reflections run from just above the base to here
    float glossStrength = 1;
    float shoulderGloss = 1;
    Color rim;  // outline of the body (and the screw neck)
    std::optional<ScrewTopStyle> screwTop{};
    ModelHook behind = nullptr;      // under the body: a tall neck the body overlaps
    ModelHook underLabel = nullptr;  // over the liquid, under the label: bubbles, ridges
    ModelHook emblem = nullptr;      // on the label
    ModelHook top = nullptr;         // last, over everything: a custom closure, fizz
};

void ScrewTop(Canvas& c, const ScrewTopStyle& s, Color rim) {
    Neck(c, Cylinder(s.neck, -0.56f, 0.56f), rim, s.neckTop);
    if (s.ring) c.Fill(Box(-kCw, 4.08f, kCw, 4.24f, 0.05f), Cylinder(*s.ring, -kCw, kCw));
    ScrewCap(c, s.cap, 4.3f, kTop);
}

// Which part of a model the painters draw. Set around one painting by the functions at the end
// (one per thread, so pictures may be drawn on several at once).
thread_local BottleLayer tPaintedLayer = BottleLayer::Whole;
thread_local BottleLiquid tPaintedLiquid{};

// Every model in the same order: whatever sits behind, body, liquid, label, shading, top.
void PaintModel(Canvas& c, const ModelStyle& s) {
    tPaintedLiquid = {s.liquid, s.level};
    if (tPaintedLayer != BottleLayer::OverLiquid) {
        if (s.behind) s.behind(c, s);
        c.Fill(BodyShape(), s.body);
    }
    if (tPaintedLayer == BottleLayer::Whole && s.level > 0) Liquid(c, s.liquid, s.level);
    if (tPaintedLayer == BottleLayer::UnderLiquid) return;
    if (s.underLabel) s.underLabel(c, s);
    if (s.band) {
        LabelBand(c, Paint::Linear({0, s.labelBottom}, {0, s.labelTop}, s.band->foot, s.band->head),
                  s.labelBottom, s.labelTop);
    }
    if (s.emblem) s.emblem(c, s);
    c.PushClip(BodyShape());
    WrapShade(c, s.labelBottom, s.labelTop);
    Gloss(c, 0.3f, s.glossTop, s.glossStrength);
    c.PopClip();
    ShoulderGloss(c, s.shoulderGloss);
    Outline(c, s.rim);
    if (s.screwTop) ScrewTop(c, *s.screwTop, s.rim);
    if (s.top) s.top(c, s);
}

// --- The models ------------------------------------------------------------------------

// Moulded ridges round the foot and the shoulder.
void WaterRidges(Canvas& c, const ModelStyle& s) {
    c.PushClip(BodyShape());
    for (float y : {0.42f, 0.72f, 2.95f, 3.18f}) {
        c.Fill(Box(-2, y, 2, y + 0.05f), WithAlpha(kWhite, 0.35f));
        c.Fill(Box(-2, y - 0.05f, 2, y), WithAlpha(s.rim, 0.25f));
    }
    c.PopClip();
}

// A blue wave along the label's foot and a drop in the middle.
void WaterEmblem(Canvas& c, const ModelStyle& s) {
    const float y0 = s.labelBottom;
    c.PushClip(BodyShape());
    Path wave = P();
    wave.MoveTo(-2, y0);
    for (int i = 0; i <= 40; ++i) {
        float x = -1.5f + 3.f * i / 40;
        wave.LineTo(x, y0 + 0.42f + 0.09f * std::sin(x * 4.2f));
    }
    wave.LineTo(2, y0).Close();
    c.Fill(wave, Paint::Linear({0, y0}, {0, y0 + 0.5f}, Hex(0x1565C0), Hex(0x42A5F5)));
    Path wave2 = P();
    wave2.MoveTo(-2, y0);
    for (int i = 0; i <= 40; ++i) {
        float x = -1.5f + 3.f * i / 40;
        wave2.LineTo(x, y0 + 0.22f + 0.07f * std::sin(x * 4.2f + 2.f));
    }
    wave2.LineTo(2, y0).Close();
    c.Fill(wave2, Hex(0x0D47A1));
    c.PopClip();
    Path drop = TeardropShape(0, 2.02f, 0.3f);
    c.Fill(drop, Paint::Linear({-0.3f, 2.6f}, {0.3f, 1.8f}, Hex(0x64C3FF), Hex(0x1976D2)));
    c.Fill(Circle(-0.11f, 2.05f, 0.08f), WithAlpha(kWhite, 0.85f));
}

void WaterBottle(Canvas& c) {
    PaintModel(
        c,
        {.body = Cylinder(Hex(0xCDEBFF, 0.5f)),
         .liquid = Hex(0x4FB0F2, 0.78f),
         .level = 2.35f,
         .labelBottom = 1.3f,
         .labelTop = 2.75f,
         .band = {{Hex(0xE6F4FF), kWhite}},
         .glossTop = 2.75f,
         .rim = Hex(0x4F9BD0),
         .screwTop = {{.neck = Hex(0xCDEBFF, 0.75f), .ring = Hex(0x2B7BE0), .cap = Hex(0x2B7BE0)}},
         .underLabel = WaterRidges,
         .emblem = WaterEmblem});
}

// Two white swooshes across the red label, between thin white stripes.
void CokeEmblem(Canvas& c, const ModelStyle& s) {
    c.PushClip(BodyShape());
    Path swoosh = P();
    swoosh.MoveTo(-1.6f, 1.75f);
    for (int i = 0; i <= 32; ++i) {
        float x = -1.6f + 3.2f * i / 32;
        swoosh.LineTo(x, 2.05f + 0.28f * std::sin(x * 2.1f + 0.6f));
    }
    c.Stroke(swoosh, 0.16f, kWhite);
    Path swoosh2 = P();
    swoosh2.MoveTo(-1.6f, 1.6f);
    for (int i = 0; i <= 32; ++i) {
        float x = -1.6f + 3.2f * i / 32;
        swoosh2.LineTo(x, 1.72f + 0.2f * std::sin(x * 2.1f + 1.1f));
    }
    c.Stroke(swoosh2, 0.06f, WithAlpha(kWhite, 0.9f));
    LabelStripes(c, Hex(0xFFFFFF, 0.9f), s.labelBottom, s.labelTop, 0.05f);
    c.PopClip();
}

void Coke(Canvas& c) {
    PaintModel(c, {.body = Cylinder(Hex(0x8A5A3C, 0.7f)),
                   .liquid = Hex(0x3A1A0E, 0.97f),
                   .level = 3.3f,
                   .labelBottom = 1.4f,
                   .labelTop = 2.75f,
                   .band = {{Hex(0xC8161D), Hex(0xF0303A)}},
                   .glossTop = 3.3f,
                   .glossStrength = 1.1f,
                   .shoulderGloss = 0.8f,
                   .rim = Hex(0x160805),
                   .screwTop = {{.neck = Hex(0x3A1A0E), .neckTop = 4.35f, .cap = Hex(0xE0202A)}},
                   .underLabel =
                       [](Canvas& c, const ModelStyle&) {
                           Bubbles(c, 11, 10, -1.1f, 2.85f, 1.1f, 3.25f, 0.03f, 0.06f, 0.5f);
                       },
                   .emblem = CokeEmblem});
}

const Color kOliveGlass = Hex(0x6E8A1E, 0.92f);

// A tall neck: the shoulder runs on into a slim glass neck (the body overlaps its foot).
void OliveNeck(Canvas& c, const ModelStyle& s) {
    Path neck = P();
    neck.MoveTo(-kCw, kNeck - 0.1f)
        .CubicTo(-kCw, kNeck + 0.2f, -0.36f, kNeck + 0.15f, -0.36f, kNeck + 0.45f)
        .LineTo(-0.36f, 4.82f)
        .LineTo(0.36f, 4.82f)
        .LineTo(0.36f, kNeck + 0.45f)
        .CubicTo(0.36f, kNeck + 0.15f, kCw, kNeck + 0.2f, kCw, kNeck - 0.1f)
        .Close();
    c.Fill(neck, Cylinder(kOliveGlass, -kCw, kCw));
    c.Stroke(neck, 0.05f, s.rim);
}

// The glass darkens towards the base, where it is thickest.
void OliveTint(Canvas& c, const ModelStyle&) {
    c.PushClip(BodyShape());
    c.Fill(BodyShape(), Paint::Linear({0, 0}, {0, 3.75f}, WithAlpha(Hex(0x3E5A10), 0.45f),
                                      WithAlpha(Hex(0x3E5A10), 0.f)));
    c.PopClip();
}

// A cream oval label framed in gold, an olive branch on it.
void OliveEmblem(Canvas& c, const ModelStyle&) {
    Path label = P().AddRoundedRect(-1.12f, 1.2f, 2.24f, 1.6f, 0.5f);
    c.Fill(label, Paint::Linear({0, 1.2f}, {0, 2.8f}, Hex(0xEFE2B8), Hex(0xFBF4DC)));
    c.Stroke(label, 0.07f, Hex(0xB8902A));
    Path inner = P().AddRoundedRect(-1.0f, 1.32f, 2.0f, 1.36f, 0.42f);
    c.Stroke(inner, 0.025f, Hex(0xB8902A));
    Path stem = P();
    stem.MoveTo(-0.75f, 1.55f).CubicTo(-0.3f, 1.9f, 0.2f, 2.25f, 0.75f, 2.45f);
    c.Stroke(stem, 0.045f, Hex(0x5B4A1E));
    const Color leafColour = Hex(0x5E8C2A);
    Leaf(c, -0.5f, 1.72f, 0.42f, 0.9f, leafColour);
    Leaf(c, -0.35f, 1.82f, 0.4f, -0.5f, Shade(leafColour, -0.15f));
    Leaf(c, 0.05f, 2.08f, 0.42f, 1.1f, leafColour);
    Leaf(c, 0.25f, 2.18f, 0.4f, -0.35f, Shade(leafColour, -0.15f));
    Leaf(c, 0.5f, 2.36f, 0.36f, 0.7f, leafColour);
    for (auto [x, y] : {std::pair{-0.15f, 1.72f}, std::pair{0.42f, 2.05f}}) {
        Path olive = Rotated(P().AddEllipse(x, y, 0.16f, 0.12f), x, y, 0.5f);
        c.Fill(olive, Paint::Radial({x - 0.05f, y + 0.04f}, 0.2f, 0.2f,
                                    {{0, Hex(0x6B8F2A)}, {1, Hex(0x2F4A10)}}));
        c.Fill(Circle(x - 0.06f, y + 0.04f, 0.035f), WithAlpha(kWhite, 0.7f));
    }
}

// A glint up the neck, then the pourer: a gold collar and a spout.
void OlivePourer(Canvas& c, const ModelStyle&) {
    c.Fill(Box(-0.3f, kNeck + 0.5f, -0.2f, 4.7f, 0.05f), WithAlpha(kWhite, 0.4f));
    c.Fill(Box(-0.46f, 4.72f, 0.46f, 4.98f, 0.05f), Cylinder(Hex(0xD9B23A), -0.46f, 0.46f));
    c.Stroke(Box(-0.46f, 4.72f, 0.46f, 4.98f, 0.05f), 0.04f, Hex(0x7A5A10));
    Path spout = P();
    spout.MoveTo(-0.22f, 4.96f)
        .LineTo(0.22f, 4.96f)
        .LineTo(0.16f, kTop - 0.02f)
        .LineTo(-0.16f, kTop - 0.02f)
        .Close();
    c.Fill(spout, Cylinder(Hex(0xC9CCD1), -0.22f, 0.22f));
    c.Stroke(spout, 0.035f, Hex(0x6B6F75));
}

void OliveOil(Canvas& c) {
    PaintModel(c, {.body = Cylinder(kOliveGlass),
                   .liquid = Hex(0xC8B62C, 0.9f),
                   .level = 3.2f,
                   .labelBottom = 1.2f,
                   .labelTop = 2.8f,
                   .glossTop = 3.2f,
                   .glossStrength = 1.2f,
                   .rim = Hex(0x2E3F0A),
                   .behind = OliveNeck,
                   .underLabel = OliveTint,
                   .emblem = OliveEmblem,
                   .top = OlivePourer});
}

void Lemon(Canvas& c, float x, float y, float s, float angle) {
    Path lemon = P();
    lemon.MoveTo(x - s, y)
        .CubicTo(x - 0.75f * s, y + 0.78f * s, x + 0.75f * s, y + 0.78f * s, x + s, y)
        .CubicTo(x + 0.75f * s, y - 0.78f * s, x - 0.75f * s, y - 0.78f * s, x - s, y)
        .Close();
    lemon.AddCircle(x - s, y, 0.1f * s).AddCircle(x + s, y, 0.1f * s);
    lemon = Rotated(lemon, x, y, angle);
    c.Fill(lemon, Paint::Radial({x - 0.3f * s, y + 0.2f * s}, 1.2f * s, 1.2f * s,
                                {{0, Hex(0xFFF59A)}, {0.5f, Hex(0xFFE03A)}, {1, Hex(0xF2B705)}}));
    c.Stroke(lemon, 0.04f, Hex(0xB38600));
    c.Fill(Rotated(P().AddEllipse(x - 0.3f * s, y + 0.25f * s, 0.28f * s, 0.1f * s), x, y, angle),
           WithAlpha(kWhite, 0.7f));
    Leaf(c, x + 0.55f * s, y + 0.45f * s, 0.7f * s, 0.9f + angle, Hex(0x3E9B32));
}

// A lemon between two rows of dots and pale stripes.
void LemonadeEmblem(Canvas& c, const ModelStyle& s) {
    const float y0 = s.labelBottom, y1 = s.labelTop;
    LabelStripes(c, Hex(0xFFF3B0), y0, y1);
    c.PushClip(BodyShape());
    for (float x = -1.45f; x < 1.5f; x += 0.36f) {
        c.Fill(Circle(x, y0 + 0.2f, 0.05f), WithAlpha(Hex(0xFFF3B0), 0.7f));
        c.Fill(Circle(x + 0.18f, y1 - 0.2f, 0.05f), WithAlpha(Hex(0xFFF3B0), 0.7f));
    }
    c.PopClip();
    Lemon(c, -0.05f, 2.02f, 0.62f, -0.25f);
}

void Lemonade(Canvas& c) {
    PaintModel(
        c,
        {.body = Cylinder(Hex(0xFFF6C2, 0.5f)),
         .liquid = Hex(0xFFD92E, 0.9f),
         .level = 3.05f,
         .labelBottom = 1.35f,
         .labelTop = 2.75f,
         .band = {{Hex(0x2E9E46), Hex(0x5CC46A)}},
         .glossTop = 3.0f,
         .rim = Hex(0xC79A00),
         .screwTop = {{.neck = Hex(0xFFF6C2, 0.8f), .ring = Hex(0xF5C400), .cap = Hex(0xFFC814)}},
         .underLabel =
             [](Canvas& c, const ModelStyle&) {
                 Bubbles(c, 3, 16, -1.2f, 0.3f, 1.2f, 2.9f, 0.035f, 0.08f, 0.6f);
             },
         .emblem = LemonadeEmblem});
}

void Strawberry(Canvas& c, float x, float y, float s) {
    Path berry = P();
    berry.MoveTo(x, y - s)
        .CubicTo(x + 0.45f * s, y - 0.7f * s, x + 0.95f * s, y - 0.1f * s, x + 0.85f * s,
                 y + 0.4f * s)
        .CubicTo(x + 0.75f * s, y + 0.85f * s, x + 0.2f * s, y + 0.75f * s, x, y + 0.62f * s)
        .CubicTo(x - 0.2f * s, y + 0.75f * s, x - 0.75f * s, y + 0.85f * s, x - 0.85f * s,
                 y + 0.4f * s)
        .CubicTo(x - 0.95f * s, y - 0.1f * s, x - 0.45f * s, y - 0.7f * s, x, y - s)
        .Close();
    c.Fill(berry, Paint::Radial({x - 0.3f * s, y + 0.3f * s}, 1.4f * s, 1.4f * s,
                                {{0, Hex(0xFF5A6E)}, {0.6f, Hex(0xE3142F)}, {1, Hex(0xA50A20)}}));
    c.Stroke(berry, 0.04f, Hex(0x7D0516));
    c.PushClip(berry);
    for (int row = 0; row < 5; ++row) {
        for (int col = -3; col <= 3; ++col) {
            float sx = x + (col + (row % 2) * 0.5f) * 0.28f * s;
            float sy = y + 0.4f * s - row * 0.3f * s;
            c.Fill(P().AddEllipse(sx, sy, 0.045f * s, 0.075f * s), Hex(0xFFE36B));
        }
    }
    c.PopClip();
    Path leaves = P().AddStar(x, y + 0.62f * s, 0.5f * s, 0.17f * s, 6);
    c.Fill(leaves, Hex(0x3FA535));
    c.Stroke(leaves, 0.03f, Hex(0x1F6B1A));
    c.Stroke(P().MoveTo(x, y + 0.65f * s).LineTo(x + 0.08f * s, y + 0.95f * s), 0.07f * s,
             Hex(0x2E7D32));
    c.Fill(P().AddEllipse(x - 0.38f * s, y + 0.15f * s, 0.12f * s, 0.22f * s),
           WithAlpha(kWhite, 0.45f));
}

// A strawberry between scalloped pink edges.
void StrawberryEmblem(Canvas& c, const ModelStyle& s) {
    const float y0 = s.labelBottom, y1 = s.labelTop;
    c.PushClip(BodyShape());
    c.Fill(Box(-2, y0, 2, y0 + 0.12f), Hex(0xFF6F96));
    c.Fill(Box(-2, y1 - 0.12f, 2, y1), Hex(0xFF6F96));
    for (float x = -1.5f; x < 1.6f; x += 0.3f) {
        c.Fill(Circle(x, y0 + 0.12f, 0.1f), Hex(0xFF6F96));
        c.Fill(Circle(x + 0.15f, y1 - 0.12f, 0.1f), Hex(0xFF6F96));
    }
    c.PopClip();
    Strawberry(c, 0, 1.98f, 0.58f);
}

void StrawberrySoda(Canvas& c) {
    PaintModel(
        c,
        {.body = Cylinder(Hex(0xFFE0EA, 0.5f)),
         .liquid = Hex(0xF8416C, 0.9f),
         .level = 3.05f,
         .labelBottom = 1.3f,
         .labelTop = 2.78f,
         .band = {{Hex(0xFFE3EC), kWhite}},
         .glossTop = 3.0f,
         .rim = Hex(0xB0163D),
         .screwTop = {{.neck = Hex(0xFFE0EA, 0.8f), .ring = Hex(0xE91E63), .cap = Hex(0xFF4081)}},
         .underLabel =
             [](Canvas& c, const ModelStyle&) {
                 Bubbles(c, 4, 14, -1.2f, 0.3f, 1.2f, 2.9f, 0.035f, 0.08f, 0.55f);
             },
         .emblem = StrawberryEmblem});
}

void OrangeSlice(Canvas& c, float x, float y, float r) {
    c.Fill(Circle(x, y, r), Hex(0xF57C00));
    c.Fill(Circle(x, y, r * 0.88f), Hex(0xFFF3E0));
    c.Fill(Circle(x, y, r * 0.8f),
           Paint::Radial({x, y}, r * 0.8f, r * 0.8f, {{0, Hex(0xFFD180)}, {1, Hex(0xFF9800)}}));
    for (int i = 0; i < 8; ++i) {
        float a = 2 * kPi * i / 8;
        c.Stroke(P().MoveTo(x, y).LineTo(x + std::cos(a) * r * 0.82f, y + std::sin(a) * r * 0.82f),
                 r * 0.07f, Hex(0xFFF3E0));
    }
    c.Fill(Circle(x, y, r * 0.1f), Hex(0xFFF3E0));
    c.Stroke(Circle(x, y, r), 0.04f, Hex(0xB35400));
}

// An orange slice and a leaf between orange stripes.
void OrangeEmblem(Canvas& c, const ModelStyle& s) {
    LabelStripes(c, Hex(0xFFB74D), s.labelBottom, s.labelTop);
    OrangeSlice(c, 0.0f, 2.04f, 0.56f);
    c.Fill(Rotated(LeafShape(0.35f, 2.5f, 0.4f, 0.6f), 0.35f, 2.5f, 0), Hex(0x43A047));
}

void OrangeSoda(Canvas& c) {
    PaintModel(
        c,
        {.body = Cylinder(Hex(0xFFE9CC, 0.5f)),
         .liquid = Hex(0xFF8A1A, 0.92f),
         .level = 3.1f,
         .labelBottom = 1.3f,
         .labelTop = 2.78f,
         .band = {{Hex(0x1E4FB8), Hex(0x3B73E0)}},
         .glossTop = 3.0f,
         .rim = Hex(0xB85400),
         .screwTop = {{.neck = Hex(0xFFE9CC, 0.8f), .ring = Hex(0xE65100), .cap = Hex(0xFF7A12)}},
         .underLabel =
             [](Canvas& c, const ModelStyle&) {
                 Bubbles(c, 5, 14, -1.2f, 0.3f, 1.2f, 2.95f, 0.035f, 0.08f, 0.55f);
             },
         .emblem = OrangeEmblem});
}

void CowSpot(Canvas& c, uint32_t seed, float x, float y, float s) {
    Prng rng(seed);
    Path blob = P();
    std::vector<Point> pts;
    for (int i = 0; i < 14; ++i) {
        float a = 2 * kPi * i / 14;
        float r = s * rng.Range(0.7f, 1.1f);
        pts.push_back({x + std::cos(a) * r * 1.2f, y + std::sin(a) * r});
    }
    // Smooth the wobbly ring with quadratic curves through the midpoints.
    Point m0{(pts.back().x + pts[0].x) / 2, (pts.back().y + pts[0].y) / 2};
    blob.MoveTo(m0.x, m0.y);
    for (size_t i = 0; i < pts.size(); ++i) {
        const Point& p = pts[i];
        const Point& n = pts[(i + 1) % pts.size()];
        blob.QuadTo(p.x, p.y, (p.x + n.x) / 2, (p.y + n.y) / 2);
    }
    blob.Close();
    c.Fill(blob, Hex(0x222222));
}

// A wide glass mouth up to a foil cap, as milk bottles have (the body overlaps its foot).
void MilkMouth(Canvas& c, const ModelStyle& s) {
    const Color glass = Hex(0xFAFBFD, 0.97f);
    Path neck = P();
    neck.MoveTo(-kCw, kNeck - 0.1f)
        .LineTo(-0.56f, 4.55f)
        .LineTo(0.56f, 4.55f)
        .LineTo(kCw, kNeck - 0.1f)
        .Close();
    c.Fill(neck, Cylinder(glass, -kCw, kCw));
    c.Stroke(neck, 0.05f, s.rim);
}

// Black-and-white cow print between two blue bands, a blue badge with a drop, and the milk
// showing faintly grey through the base.
void MilkEmblem(Canvas& c, const ModelStyle& s) {
    const float y0 = s.labelBottom, y1 = s.labelTop;
    c.PushClip(BodyShape());
    c.PushClip(Box(-2, y0, 2, y1));
    CowSpot(c, 7, -1.05f, 1.7f, 0.28f);
    CowSpot(c, 9, 0.9f, 2.25f, 0.3f);
    CowSpot(c, 13, 1.35f, 1.45f, 0.2f);
    CowSpot(c, 21, -1.4f, 2.5f, 0.2f);
    c.PopClip();
    c.Fill(Box(-2, y0, 2, y0 + 0.16f), Hex(0x2F7FE0));
    c.Fill(Box(-2, y1 - 0.16f, 2, y1), Hex(0x2F7FE0));
    c.PopClip();
    Path badge = P().AddRoundedRect(-0.62f, 1.65f, 1.24f, 0.7f, 0.35f);
    c.Fill(badge, Hex(0x2F7FE0));
    c.Stroke(badge, 0.05f, kWhite);
    Path drop = TeardropShape(0, 1.88f, 0.18f);
    c.Fill(drop, kWhite);
    // The base shading lies below the print, so it may go before the wrap shading.
    c.PushClip(BodyShape());
    c.Fill(BodyShape(),
           Paint::Linear({0, 0}, {0, 1.0f}, WithAlpha(s.rim, 0.35f), WithAlpha(s.rim, 0.f)));
    c.PopClip();
}

// The lip and the blue foil cap.
void MilkFoil(Canvas& c, const ModelStyle& s) {
    c.Fill(Box(-0.62f, 4.45f, 0.62f, 4.62f, 0.06f), Cylinder(Hex(0xEEF2F7), -0.62f, 0.62f));
    c.Stroke(Box(-0.62f, 4.45f, 0.62f, 4.62f, 0.06f), 0.04f, s.rim);
    Path foil = P().AddRoundedRect(-kCw, 4.6f, 2 * kCw, kTop - 4.6f, 0.08f, 0.08f, 0.2f, 0.2f);
    c.Fill(foil, Cylinder(Hex(0x1F6FE0), -kCw, kCw));
    c.PushClip(foil);
    for (float x = -kCw + 0.1f; x < kCw; x += 0.16f) {
        c.Stroke(P().MoveTo(x, 4.6f).LineTo(x + 0.05f, 4.78f), 0.035f, Hex(0x1553B0));
    }
    c.Fill(Box(-kCw, kTop - 0.12f, kCw, kTop), WithAlpha(kWhite, 0.35f));
    c.PopClip();
    c.Stroke(foil, 0.05f, Hex(0x0F3F8A));
}

void MilkBottle(Canvas& c) {
    PaintModel(c, {.body = Paint::Linear({-kHw, 0}, {kHw, 0},
                                         {{0.f, Hex(0xC9D6E6)},
                                          {0.18f, Hex(0xFFFFFF)},
                                          {0.6f, Hex(0xF4F7FB)},
                                          {1.f, Hex(0xB8C7DA)}}),
                   .labelBottom = 1.2f,
                   .labelTop = 2.8f,
                   .glossTop = 3.2f,
                   .glossStrength = 1.2f,
                   .shoulderGloss = 1.2f,
                   .rim = Hex(0x8FA3BA),
                   .behind = MilkMouth,
                   .emblem = MilkEmblem,
                   .top = MilkFoil});
}

const Color kNeon = Hex(0x39FF14);

// Neon stripes up the sides and round the can, and a glowing lightning bolt.
void EnergyEmblem(Canvas& c, const ModelStyle&) {
    c.PushClip(BodyShape());
    for (float x : {-1.3f, 1.15f}) c.Fill(Box(x, -1, x + 0.12f, 4), WithAlpha(kNeon, 0.85f));
    c.Fill(Box(-2, 0.55f, 2, 0.68f), kNeon);
    c.Fill(Box(-2, 3.0f, 2, 3.1f), kNeon);
    c.PopClip();
    Path bolt = P().AddPolygon({{0.22f, 3.0f},
                                {-0.55f, 1.85f},
                                {-0.05f, 1.85f},
                                {-0.32f, 0.85f},
                                {0.6f, 2.2f},
                                {0.08f, 2.2f},
                                {0.38f, 3.0f}});
    c.Shadow(bolt, WithAlpha(kNeon, 0.9f), 0, 0, 0.1f);
    c.Fill(bolt, Paint::Linear({0, 3.0f}, {0, 0.85f}, Hex(0xD8FFB8), kNeon));
    c.Stroke(bolt, 0.035f, Hex(0x0B4D00));
}

void EnergyDrink(Canvas& c) {
    // The print covers the whole body, so the wrap shading does too.
    PaintModel(c,
               {.body = Cylinder(Hex(0x1E1F22)),
                .labelBottom = 0.0f,
                .labelTop = 3.75f,
                .glossTop = 3.3f,
                .glossStrength = 0.9f,
                .shoulderGloss = 0.7f,
                .rim = Hex(0x0A0A0A),
                .screwTop = {{.neck = Hex(0x1E1F22), .ring = Hex(0x2ECC10), .cap = Hex(0x39E61A)}},
                .emblem = EnergyEmblem});
}

void AlienFace(Canvas& c, float x, float y, float s) {
    Path head = P();
    head.MoveTo(x, y - s)
        .CubicTo(x + 0.5f * s, y - s, x + 1.05f * s, y + 0.1f * s, x + 0.95f * s, y + 0.55f * s)
        .CubicTo(x + 0.85f * s, y + 1.05f * s, x - 0.85f * s, y + 1.05f * s, x - 0.95f * s,
                 y + 0.55f * s)
        .CubicTo(x - 1.05f * s, y + 0.1f * s, x - 0.5f * s, y - s, x, y - s)
        .Close();
    c.Fill(head, Paint::Radial({x - 0.2f * s, y + 0.4f * s}, 1.3f * s, 1.3f * s,
                               {{0, Hex(0xC6FF7A)}, {1, Hex(0x63C81E)}}));
    c.Stroke(head, 0.045f, Hex(0x2C6B05));
    for (float side : {-1.f, 1.f}) {
        float ex = x + side * 0.42f * s, ey = y + 0.2f * s;
        Path eye = Rotated(P().AddEllipse(ex, ey, 0.36f * s, 0.2f * s), ex, ey, side * 0.55f);
        c.Fill(eye, Hex(0x111111));
        c.Fill(Circle(ex - 0.08f * s, ey + 0.06f * s, 0.07f * s), WithAlpha(kWhite, 0.9f));
    }
    Path mouth = P();
    mouth.MoveTo(x - 0.18f * s, y - 0.55f * s)
        .QuadTo(x, y - 0.68f * s, x + 0.18f * s, y - 0.55f * s);
    c.Stroke(mouth, 0.04f, Hex(0x2C6B05));
}

// Slime dripping down from the surface, then a lot of bubbles.
void AlienOoze(Canvas& c, const ModelStyle& s) {
    c.PushClip(BodyShape());
    for (auto [x, len] : {std::pair{-0.9f, 0.35f}, std::pair{-0.2f, 0.22f}, std::pair{0.55f, 0.42f},
                          std::pair{1.1f, 0.2f}}) {
        c.Fill(Box(x - 0.09f, s.level - len, x + 0.09f, 3.3f, 0.09f), Shade(s.liquid, -0.1f));
    }
    c.PopClip();
    Bubbles(c, 8, 26, -1.25f, 0.25f, 1.25f, 3.1f, 0.04f, 0.14f, 0.75f);
}

// Stars on the purple label and a green alien face.
void AlienEmblem(Canvas& c, const ModelStyle& s) {
    c.PushClip(BodyShape());
    Prng stars(17);
    for (int i = 0; i < 14; ++i) {
        float x = stars.Range(-1.4f, 1.4f),
              y = stars.Range(s.labelBottom + 0.1f, s.labelTop - 0.1f);
        c.Fill(Circle(x, y, stars.Range(0.02f, 0.04f)), WithAlpha(kWhite, 0.8f));
    }
    c.PopClip();
    AlienFace(c, 0, 1.95f, 0.6f);
}

void AlienSlime(Canvas& c) {
    PaintModel(
        c,
        {.body = Cylinder(Hex(0xD8FF9A, 0.55f)),
         .liquid = Hex(0x86E21E, 0.93f),
         .level = 3.25f,
         .labelBottom = 1.25f,
         .labelTop = 2.8f,
         .band = {{Hex(0x5B2A9E), Hex(0x8E4BDB)}},
         .glossTop = 3.1f,
         .rim = Hex(0x3B7A0A),
         .screwTop = {{.neck = Hex(0xD8FF9A, 0.8f), .ring = Hex(0x7B3FC4), .cap = Hex(0x9350E0)}},
         .underLabel = AlienOoze,
         .emblem = AlienEmblem,
         .top = [](Canvas& c, const ModelStyle&) {
             // Bubbles escaping over the cap.
             Bubbles(c, 31, 3, -0.4f, 4.5f, 0.4f, 5.1f, 0.05f, 0.08f, 0.6f);
         }});
}

}  // namespace

void PaintBottle(Canvas& c, int model, const Affine& worldToCanvas) {
    Affine saved = c.transform();
    c.SetTransform(worldToCanvas);
    using Painter = void (*)(Canvas&);
    constexpr Painter kModels[kBottleModelCount] = {WaterBottle, Coke,           OliveOil,
                                                    Lemonade,    StrawberrySoda, OrangeSoda,
                                                    MilkBottle,  EnergyDrink,    AlienSlime};
    (model >= 0 && model < kBottleModelCount ? kModels[model] : WaterBottle)(c);
    c.SetTransform(saved);
}

engine::Image DrawBottle(int model) { return DrawBottleLayer(model, BottleLayer::Whole); }

engine::Image DrawBottleLayer(int model, BottleLayer layer) {
    Canvas c(L::kImageWidth, L::kImageHeight);
    tPaintedLayer = layer;
    PaintBottle(c, model, L::WorldToPixel());
    tPaintedLayer = BottleLayer::Whole;
    return c.ToImage();
}

BottleLiquid LiquidOf(int model) {
    // Painting the layer under the liquid on a one-pixel canvas is cheap and reads the style.
    Canvas c(1, 1);
    tPaintedLayer = BottleLayer::UnderLiquid;
    PaintBottle(c, model, L::WorldToPixel());
    tPaintedLayer = BottleLayer::Whole;
    return tPaintedLiquid;
}

}  // namespace scenes::assets
