// The generated art and sounds: every name the scenes ask for exists and looks or sounds the
// way the game relies on (transparent margins, the bottle layout, colours, lengths, levels,
// seamless loops).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "scenes/assets/ArtLibrary.h"
#include "scenes/assets/BottleLayout.h"
#include "scenes/assets/SoundLengths.h"
#include "scenes/assets/SoundLibrary.h"

namespace {

using scenes::assets::ArtLibrary;
using scenes::assets::BottleLayout;
using scenes::assets::SoundLibrary;

// Generating takes a noticeable fraction of a second; share one set across the tests.
const ArtLibrary& Art() {
    // Built on the first call and kept until the program ends, so a run filtered to the sound
    // tests does not pay for the pictures, and the pointers tests get from it stay valid.
    static const ArtLibrary art = ArtLibrary::Generate();
    return art;
}

const SoundLibrary& Sounds() {
    static const SoundLibrary sounds = SoundLibrary::Generate();
    return sounds;
}

// Pixels with alpha 1 to 249, such as soft edges, fall in neither count, so the two need not add
// up to the pixel count.
struct AlphaCounts {
    size_t transparent = 0, opaque = 0;
};

AlphaCounts CountAlpha(const engine::Image& img) {
    AlphaCounts c;
    // Starts at byte 3, the alpha of the first RGBA pixel, and steps over whole pixels.
    for (size_t i = 3; i < img.rgba.size(); i += 4) {
        if (img.rgba[i] == 0) ++c.transparent;
        // Counts near-opaque pixels too, so a fill passes as fully opaque with alpha 250.
        if (img.rgba[i] >= 250) ++c.opaque;
    }
    return c;
}

// Mean colour of the visible pixels, weighted by alpha.
std::array<double, 3> MeanColour(const engine::Image& img) {
    std::array<double, 3> sum{};
    double weight = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        // Alpha becomes a weight from 0 to 1 while the colours stay on the 0 to 255 scale, so
        // clear pixels add nothing whatever colour they store.
        double a = img.rgba[i + 3] / 255.0;
        for (int c = 0; c < 3; ++c) sum[c] += img.rgba[i + c] * a;
        weight += a;
    }
    // The floor of 1 avoids dividing by zero: a picture with no visible pixel comes out as black.
    for (double& s : sum) s /= std::max(1.0, weight);
    return sum;
}

// Pixel of a bottle-local world point, by the documented mapping.
uint8_t BottleAlphaAt(const engine::Image& img, float x, float y) {
    // One world unit is 100 pixels and x = 0 is the middle column, so x = 0.5 lands 50 pixels
    // right of it. World y grows upwards and rows grow downwards, hence the subtraction below,
    // with y = 0 lying kMarginPx above the bottom edge.
    int px = static_cast<int>(std::lround(BottleLayout::kImageWidth / 2.f + x * 100));
    int py = static_cast<int>(
        std::lround(BottleLayout::kImageHeight - BottleLayout::kMarginPx - y * 100));
    // A probe that falls outside the picture reads the nearest edge pixel instead of indexing past
    // the buffer.
    return img.Alpha(std::clamp(px, 0, img.width - 1), std::clamp(py, 0, img.height - 1));
}

TEST(ArtLibrary, EveryPictureExistsWithSaneSizeAndAlpha) {
    // name, whether it must have clear pixels (cut-out shapes) or is fully opaque (fills).
    const struct {
        const char* name;
        bool cutOut;
    } cases[] = {
        {"bottle0", true},   {"bottle1", true},   {"bottle2", true},   {"bottle3", true},
        {"bottle4", true},   {"bottle5", true},   {"bottle6", true},   {"bottle7", true},
        {"bottle8", true},   {"mark_red", true},  {"mark_blue", true}, {"mark_gold", true},
        {"trail", true},     {"padlock", true},   {"tick", true},      {"star", true},
        {"music_on", true},  {"music_off", true}, {"logo", true},      {"button", true},
        {"panel", true},     {"gift_box", true},  {"truck", true},     {"arrow", true},
        {"ad_card", true},   {"ad_badge", true},  {"field", true},     {"trail_swatch", true},
        {"bar_frame", true}, {"bar_fill", true},  {"floor", false},    {"table_front", false},
        {"sky", false},      {"hand", true},      {"sky_fill", false}, {"cloud", true},
    };
    EXPECT_EQ(Art().all().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Image* img = Art().Find(c.name);
        ASSERT_NE(img, nullptr);
        EXPECT_GE(img->width, 32);
        EXPECT_GE(img->height, 32);
        EXPECT_LE(img->width, 2048);
        EXPECT_LE(img->height, 2048);
        ASSERT_EQ(img->rgba.size(), static_cast<size_t>(img->width) * img->height * 4);
        AlphaCounts alpha = CountAlpha(*img);
        EXPECT_GT(alpha.opaque, 0u) << "nothing solid drawn";
        if (c.cutOut) {
            EXPECT_GT(alpha.transparent, 0u) << "no clear margin";
            EXPECT_EQ(img->Alpha(0, 0), 0) << "corner should be clear";
        } else {
            EXPECT_EQ(alpha.opaque, static_cast<size_t>(img->width) * img->height);
        }
    }
    EXPECT_EQ(Art().Find("bottle9"), nullptr);
    EXPECT_EQ(Art().Find("Logo"), nullptr);
}

TEST(ArtLibrary, BottlesFollowTheLayoutOutline) {
    const std::vector<scenes::assets::Point> outline = scenes::assets::BottleOutline();
    float maxX = 0, maxY = 0;
    for (auto p : outline) {
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // The outline is measured from the bottle's axis, so its widest point is half the body width.
    EXPECT_FLOAT_EQ(maxX, BottleLayout::kBodyWidth / 2);
    EXPECT_FLOAT_EQ(maxY, BottleLayout::kHeight);

    for (int model = 0; model < 9; ++model) {
        SCOPED_TRACE(model);
        const engine::Image& img = *Art().Find(scenes::assets::BottleArtName(model));
        // The probes below turn world points into pixels with the layout's constants, so a picture
        // of another size would be sampled in the wrong places.
        ASSERT_EQ(img.width, BottleLayout::kImageWidth);
        ASSERT_EQ(img.height, BottleLayout::kImageHeight);
        EXPECT_EQ(img.Alpha(0, 0), 0);
        EXPECT_EQ(img.Alpha(img.width - 1, 0), 0);
        EXPECT_EQ(img.Alpha(0, img.height - 1), 0);
        EXPECT_EQ(img.Alpha(img.width - 1, img.height - 1), 0);
        EXPECT_GE(img.Alpha(img.width / 2, img.height / 2), 200) << "centre should be solid";
        // The cap is at the top: solid on the axis just under the top, clear beside it.
        EXPECT_GE(BottleAlphaAt(img, 0, BottleLayout::kHeight - 0.05f), 200);
        // At 100 pixels per unit this is 120 pixels right of the axis and 5 below the bottle's
        // top.
        EXPECT_EQ(BottleAlphaAt(img, 1.2f, BottleLayout::kHeight - 0.05f), 0);
        // The body fills the shared silhouette: drawn just inside its edge, clear just outside.
        for (auto p : outline) {
            if (p.y > BottleLayout::kBodyHeight - 0.1f || p.y < 0.05f) continue;
            // The unit vector (ux, uy) points from (0, 1.9), a point on the axis, towards the
            // outline point. Stepping 0.08 along it moves 8 pixels: an outline point at (1, 1.9)
            // would give (1, 0) and be probed at x = 0.92 and x = 1.08.
            float len = std::hypot(p.x, p.y - 1.9f);
            float ux = p.x / len, uy = (p.y - 1.9f) / len;
            EXPECT_GE(BottleAlphaAt(img, p.x - 0.08f * ux, p.y - 0.08f * uy), 100)
                << "inside (" << p.x << ", " << p.y << ")";
            EXPECT_EQ(BottleAlphaAt(img, p.x + 0.08f * ux, p.y + 0.08f * uy), 0)
                << "outside (" << p.x << ", " << p.y << ")";
        }
    }
}

TEST(ArtLibrary, TheNineBottlesLookDifferent) {
    for (int a = 0; a < 9; ++a) {
        // Starting at a + 1 compares each of the 36 pairs once and no bottle with itself.
        for (int b = a + 1; b < 9; ++b) {
            const engine::Image& x = *Art().Find(scenes::assets::BottleArtName(a));
            const engine::Image& y = *Art().Find(scenes::assets::BottleArtName(b));
            double diff = 0;
            // The bytes are promoted to int before subtracting, so a negative difference does not
            // wrap. The second picture is indexed by the first one's length, so both must be the
            // same size.
            for (size_t i = 0; i < x.rgba.size(); ++i) diff += std::abs(x.rgba[i] - y.rgba[i]);
            // Mean difference per byte on the 0 to 255 scale, alpha included. Margins that are
            // alike in both pictures add zeros and pull it down, so 12 averaged over everything
            // means a larger change on the bottles themselves.
            diff /= x.rgba.size();
            EXPECT_GT(diff, 12.0) << "bottle" << a << " vs bottle" << b;
        }
    }
}

TEST(ArtLibrary, MarkColoursMatchTheirNames) {
    auto red = MeanColour(*Art().Find("mark_red"));
    auto blue = MeanColour(*Art().Find("mark_blue"));
    auto gold = MeanColour(*Art().Find("mark_gold"));
    // Ratios test the hue apart from the brightness: a mean of (200, 100, 90) passes, as 200
    // exceeds 180 and 162, but green at 115 would need red above 207.
    EXPECT_GT(red[0], 1.8 * red[1]);
    EXPECT_GT(red[0], 1.8 * red[2]);
    EXPECT_GT(blue[2], 1.5 * blue[0]);
    EXPECT_GT(blue[2], 1.2 * blue[1]);
    // Gold: strong red and green, little blue.
    EXPECT_GT(gold[0], 2.0 * gold[2]);
    EXPECT_GT(gold[1], 1.5 * gold[2]);
    // The ratios alone would also accept a dark brown, so gold must be bright as well.
    EXPECT_GT(gold[0], 150);
}

TEST(ArtLibrary, GeneratesTheSameOnAnyThread) {
    // Each thread writes its own vector, and both are read only after the joins, so no lock is
    // needed. Any state the generators shared could show up as differing pixels.
    std::vector<std::pair<std::string, engine::Image>> a, b;
    std::thread ta([&] { a = scenes::assets::GenerateAllArt(); });
    std::thread tb([&] { b = scenes::assets::GenerateAllArt(); });
    ta.join();
    tb.join();
    // The sizes are asserted first because the loop indexes all three sets with one counter.
    ASSERT_EQ(a.size(), Art().all().size());
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].first, Art().all()[i].first);
        // Compared inside EXPECT_TRUE so that a failure names the picture instead of printing its
        // bytes.
        EXPECT_TRUE(a[i].second.rgba == b[i].second.rgba) << a[i].first;
        EXPECT_TRUE(a[i].second.rgba == Art().all()[i].second.rgba) << a[i].first;
    }
}

// Pictures left to be drawn when first looked for are the pictures drawn at start-up, drawn
// once, and left out of what was drawn up front.
TEST(ArtLibrary, PicturesDrawnWhenFirstLookedForAreTheSame) {
    const ArtLibrary later = ArtLibrary::Generate({"ad_card", "bottle4", "no_such_picture"});
    EXPECT_EQ(later.all().size(), Art().all().size() - 2);
    for (const auto& [name, image] : later.all()) EXPECT_NE(name, "bottle4");
    const engine::Image* bottle = later.Find("bottle4");
    ASSERT_NE(bottle, nullptr);
    EXPECT_TRUE(bottle->rgba == Art().Find("bottle4")->rgba);
    EXPECT_EQ(later.Find("bottle4"), bottle) << "drawn once, then kept";
    ASSERT_NE(later.Find("ad_card"), nullptr);
    EXPECT_TRUE(later.Find("ad_card")->rgba == Art().Find("ad_card")->rgba);
    EXPECT_TRUE(later.Find("bottle3")->rgba == Art().Find("bottle3")->rgba);
    EXPECT_EQ(later.Find("no_such_picture"), nullptr);
}

double Peak(const engine::SoundData& s) {
    int peak = 0;
    // Widened to int before abs, so that -32768, which has no positive 16-bit counterpart, counts
    // as 32768.
    for (int16_t v : s.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    // As a fraction of full scale: 16384 gives 0.5.
    return peak / 32768.0;
}

TEST(SoundLibrary, EverySoundExistsWithItsLengthAndLevel) {
    const struct {
        const char* name;
        float minSeconds, maxSeconds;
        bool loops;
    } cases[] = {
        {"hit0", 0.08f, 0.25f, false},  {"hit1", 0.08f, 0.25f, false},
        {"hit2", 0.08f, 0.25f, false},  {"hit3", 0.08f, 0.25f, false},
        {"hit4", 0.08f, 0.25f, false},  {"hit5", 0.08f, 0.25f, false},
        {"hit6", 0.08f, 0.25f, false},  {"throw", 0.2f, 0.7f, false},
        {"shake", 0.9f, 1.1f, true},    {"epic", 1.0f, 1.5f, false},
        {"normal", 0.35f, 0.7f, false}, {"click", 0.01f, 0.1f, false},
        {"sweep", 0.45f, 0.8f, false},  {"music", 60.f, 60.f, true},
        {"fail", 0.45f, 0.8f, false},   {"star", 0.2f, 0.5f, false},
        {"mission", 0.7f, 1.3f, false}, {"gift", 0.7f, 1.1f, false},
        {"grab", 0.08f, 0.2f, false},   {"newbest", 0.9f, 1.3f, false},
    };
    EXPECT_EQ(Sounds().all().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::SoundData* s = Sounds().Find(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->sampleRate, 44100);
        // Exactly the length the audio model is told (to the sample).
        auto known = std::find_if(std::begin(scenes::assets::kSoundLengths),
                                  std::end(scenes::assets::kSoundLengths),
                                  [&](const auto& l) { return l.name == c.name; });
        ASSERT_NE(known, std::end(scenes::assets::kSoundLengths));
        EXPECT_NEAR(s->seconds(), known->seconds, 1.0 / 44100);
        EXPECT_GE(s->seconds(), c.minSeconds);
        EXPECT_LE(s->seconds(), c.maxSeconds);
        double peak = Peak(*s);
        EXPECT_LT(peak, 0.9) << "too close to full scale";
        EXPECT_GT(peak, 0.2) << "next to silent";
        if (!c.loops) {
            // Faded in and out: no click when it starts or stops.
            EXPECT_LT(std::abs(s->samples.front()), 330);
            EXPECT_LT(std::abs(s->samples.back()), 330);
        }
    }
    EXPECT_EQ(Sounds().Find("Hit0"), nullptr);
}

TEST(SoundLibrary, TheSevenHitsSoundDifferent) {
    // Compare the shapes of the first 0.08 s (the shortest hit), level aside.
    const size_t n = 3528;
    // Held as doubles, so the products summed below cannot overflow.
    std::vector<std::vector<double>> hits;
    for (int i = 0; i < 7; ++i) {
        const engine::SoundData& s = *Sounds().Find(scenes::assets::HitSoundName(i));
        // Copying n samples from a shorter sound would run past its end.
        ASSERT_GE(s.samples.size(), n);
        hits.emplace_back(s.samples.begin(), s.samples.begin() + n);
    }
    for (int a = 0; a < 7; ++a) {
        for (int b = a + 1; b < 7; ++b) {
            double ab = 0, aa = 0, bb = 0;
            for (size_t i = 0; i < n; ++i) {
                ab += hits[a][i] * hits[b][i];
                aa += hits[a][i] * hits[a][i];
                bb += hits[b][i] * hits[b][i];
            }
            // Normalised correlation: 1 means the same shape at any level. If b is a at half
            // volume, ab is 0.5 aa and the root is 0.5 aa too, giving 1. The abs makes an inverted
            // copy count as the same sound, and a silent hit gives NaN, which fails the
            // comparison.
            EXPECT_LT(std::abs(ab) / std::sqrt(aa * bb), 0.8) << "hit" << a << " vs hit" << b;
        }
    }
}

TEST(SoundLibrary, LoopsJoinWithoutASeam) {
    for (const char* name : {"shake", "music"}) {
        SCOPED_TRACE(name);
        const std::vector<int16_t>& s = Sounds().Find(name)->samples;
        const size_t n = s.size();
        // Zero on a straight line: samples 0, 100, 200 give 0, while 0, 100, 0 give 200.
        auto bend = [&](size_t a, size_t b, size_t c) {  // second difference: a kink
            return std::abs(static_cast<double>(s[c]) - 2.0 * s[b] + s[a]);
        };
        double meanBend = 0;
        for (size_t i = 1; i + 1 < n; ++i) meanBend += bend(i - 1, i, i + 1);
        // The loop visits n - 2 triples, as the first and last samples have no neighbour on one
        // side.
        meanBend /= n - 2;
        // Across the join (last two samples into the first, last into the first two) the
        // wave bends no more than it does anywhere else; a cut would kink it sharply.
        EXPECT_LE(bend(n - 2, n - 1, 0), 3 * meanBend);
        EXPECT_LE(bend(n - 1, 0, 1), 3 * meanBend);
        // And it is not silent there (a fade would hide a seam but leave a gap).
        double edge = 0;
        // 441 samples are 10 ms at 44100 Hz. Taking them from both ends adds up 882 values, the
        // divisor below.
        for (size_t i = 0; i < 441; ++i) edge += std::abs(s[i]) + std::abs(s[s.size() - 1 - i]);
        EXPECT_GT(edge / 882, 30.0);
    }
}

}  // namespace
