#include "scenes/assets/EffectSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scenes/assets/Prng.h"
#include "scenes/assets/SampleBuffer.h"
#include "scenes/assets/SoundLengths.h"
#include "scenes/assets/Svf.h"
#include "scenes/assets/Wave.h"

namespace scenes::assets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRate = SampleBuffer::kRate;
const float kEffectPeak = DbToPeak(-3.f);

// How a hit sounds. Frequencies in Hz, decays as time constants in seconds.
struct HitVoice {
    float bodyHz;   // the bottle wall's main ring
    float ring;     // its decay
    float thumpHz;  // the low knock of the impact
    float clickHz;  // the bright tap at contact
    float clickLevel;
    float slosh;  // how much the water inside sloshes after
    float glide;  // how far the pitch starts above its rest (impact stiffness)
};

constexpr HitVoice kHits[kHitSoundCount] = {
    {310, 0.035f, 120, 3200, 0.50f, 0.00f, 0.25f}, {240, 0.050f, 100, 2600, 0.40f, 0.20f, 0.30f},
    {430, 0.022f, 150, 4300, 0.60f, 0.00f, 0.20f}, {200, 0.070f, 90, 2200, 0.35f, 0.40f, 0.35f},
    {355, 0.040f, 135, 3700, 0.45f, 0.10f, 0.15f}, {175, 0.085f, 80, 1800, 0.30f, 0.60f, 0.40f},
    {270, 0.060f, 110, 3000, 0.40f, 0.80f, 0.30f},
};

// Linear rise over `attack` seconds, then exponential fall with time constant `decay`.
float Pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    float rise = attack > 0 ? std::min(1.f, t / attack) : 1.f;
    return rise * std::exp(-t / decay);
}

engine::SoundData Finish(SampleBuffer& b, float peak, float fadeIn, float fadeOut) {
    b.Normalize(peak);
    b.FadeIn(fadeIn);
    b.FadeOut(fadeOut);
    return b.ToSound();
}

}  // namespace

engine::SoundData MakeHitSound(int variant) {
    const int index = ((variant % kHitSoundCount) + kHitSoundCount) % kHitSoundCount;
    const HitVoice& v = kHits[index];
    SampleBuffer b(kHitSeconds[index]);
    Prng noise(101 + variant);
    Svf click(v.clickHz, 2.f), water(700.f, 0.9f), shell(v.bodyHz * 1.8f, 3.f);
    double body = 0, thump = 0;
    for (int i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        float bodyHz = v.bodyHz * (1 + v.glide * std::exp(-t / 0.008f));
        float thumpHz = v.thumpHz * (1 + 0.5f * std::exp(-t / 0.01f));
        body += bodyHz / kRate;
        thump += thumpHz / kRate;
        // Plastic walls ring at a few inharmonic modes, the higher ones dying sooner.
        float wall = Sine(body) * Pluck(t, 0.0008f, v.ring) +
                     0.45f * Sine(body * 2.37) * Pluck(t, 0.0008f, v.ring * 0.5f) +
                     0.25f * Sine(body * 3.91) * Pluck(t, 0.0008f, v.ring * 0.3f);
        float knock = Sine(thump) * Pluck(t, 0.001f, 0.03f);
        // A noisy band round the wall's modes keeps it from sounding like a pure tone.
        float rattle = shell.Process(noise.Signed()).band * Pluck(t, 0.0005f, v.ring * 0.6f);
        float tap = click.Process(noise.Signed()).band * Pluck(t, 0.0003f, 0.004f);
        float slosh = water.Process(noise.Signed()).low * Pluck(t - 0.01f, 0.03f, 0.07f);
        b[i] = 0.8f * wall + 0.7f * knock + 1.5f * rattle + v.clickLevel * 2.5f * tap +
               v.slosh * 1.2f * slosh;
    }
    return Finish(b, kEffectPeak, 0.0005f, 0.01f);
}

engine::SoundData MakeThrowSound() {
    const float length = kThrowSeconds;
    SampleBuffer b(length);
    Prng noise(7);
    Svf air(600.f, 1.2f), rumble(300.f, 0.7f);
    for (int i = 0; i < b.size(); ++i) {
        float x = i / (length * kRate);
        // The air rushes past fastest a little before the middle.
        float shape = std::sin(kPi * std::pow(x, 0.8f));
        if (i % 32 == 0) air.Set(500.f + 2600.f * shape * shape, 1.2f);
        float env = shape * shape;
        float n = noise.Signed();
        b[i] = env * (air.Process(n).band + 0.5f * rumble.Process(n).low);
    }
    return Finish(b, kEffectPeak, 0.005f, 0.01f);
}

engine::SoundData MakeShakeSound() {
    const int loop = static_cast<int>(kShakeSeconds * SampleBuffer::kRate);
    const int runOn = loop / 10;
    SampleBuffer b(static_cast<float>(loop + runOn) / kRate);
    Prng noise(23);
    // Water is dull: a low-pass on the mix keeps the hiss out.
    Svf water(800.f, 1.4f), body(300.f, 0.7f), dull(1800.f, 0.7f);
    for (int i = 0; i < b.size(); ++i) {
        // Four sloshes a second plus a slower sway; both repeat exactly every second.
        float t = static_cast<float>(i % loop) / loop;  // of the loop, 0..1
        float slosh = std::max(0.f, std::sin(2 * kPi * 4 * t));
        float sway = 0.5f + 0.5f * std::sin(2 * kPi * 2 * t + 1.f);
        float m = 0.2f + 0.8f * slosh * slosh * (0.6f + 0.4f * sway);
        if (i % 32 == 0) water.Set(450.f + 1100.f * m, 1.4f);
        float n = noise.Signed();
        b[i] = dull.Process(m * water.Process(n).band + 0.35f * m * body.Process(n).low).low;
    }
    b.FoldIntoLoop(loop);
    // Bubbles: short rising chirps, placed round the loop so none is cut at its end.
    Prng bubbles(41);
    for (int k = 0; k < 16; ++k) {
        long start = static_cast<long>(bubbles.Range(0, loop));
        float f0 = bubbles.Range(380, 1100), amp = bubbles.Range(0.08f, 0.2f);
        double phase = 0;
        for (int j = 0; j < 1800; ++j) {
            float t = j / kRate;
            phase += f0 * (1 + 0.6f * std::min(1.f, t / 0.03f)) / kRate;
            b.AddWrapped(start + j, amp * Sine(phase) * Pluck(t, 0.002f, 0.012f));
        }
    }
    b.Normalize(DbToPeak(-4.f));
    return b.ToSound();
}

engine::SoundData MakeEpicSound() {
    SampleBuffer b(kEpicSeconds);
    // C5 E5 G5 C6 E6, then a held C major chord with vibrato.
    const float arp[] = {72, 76, 79, 84, 88};
    for (int n = 0; n < 5; ++n) {
        float start = n * 0.08f, hz = NoteHz(arp[n]);
        double phase = 0;
        for (int i = static_cast<int>(start * kRate); i < b.size(); ++i) {
            float t = i / kRate - start;
            if (t > 0.6f) break;
            phase += hz / kRate;
            float env = Pluck(t, 0.004f, 0.22f);
            b[i] += 0.5f * env * (SoftSaw(phase, 6) + 0.3f * Sine(phase * 2));
        }
    }
    const float chord[] = {72, 84, 88, 91};
    for (float note : chord) {
        float hz = NoteHz(note), start = 0.4f;
        double phase = 0;
        for (int i = static_cast<int>(start * kRate); i < b.size(); ++i) {
            float t = i / kRate - start;
            float vibrato = 1 + 0.006f * std::min(1.f, t / 0.3f) * Sine(5.5 * t);
            phase += hz * vibrato / kRate;
            float env = std::min(1.f, t / 0.02f) * (0.7f + 0.3f * std::exp(-t / 0.1f));
            b[i] += 0.28f * env * SoftSaw(phase, 5);
        }
    }
    Prng sparkle(5);
    for (int k = 0; k < 12; ++k) {
        float start = sparkle.Range(0.3f, 1.0f), hz = sparkle.Range(2200, 5200);
        for (int j = 0; j < 4000; ++j) {
            float t = j / kRate;
            b.Add(static_cast<long>(start * kRate) + j,
                  0.12f * Sine(hz * t) * Pluck(t, 0.001f, 0.05f));
        }
    }
    b.FadeOut(0.3f);
    return Finish(b, kEffectPeak, 0.001f, 0.02f);
}

engine::SoundData MakeNormalSound() {
    SampleBuffer b(kNormalSeconds);
    // A bell: partials at 1, 2, 3 and an inharmonic 4.2, the high ones fading first.
    const struct {
        float ratio, level, decay;
    } partials[] = {{1, 1, 0.2f}, {2, 0.35f, 0.11f}, {3, 0.15f, 0.06f}, {4.2f, 0.08f, 0.035f}};
    const float notes[][2] = {{79, 0.f}, {84, 0.11f}};  // G5 then C6
    for (const auto& note : notes) {
        float hz = NoteHz(note[0]);
        for (int i = static_cast<int>(note[1] * kRate); i < b.size(); ++i) {
            float t = i / kRate - note[1];
            float v = 0;
            for (const auto& p : partials) {
                v += p.level * Sine(hz * p.ratio * t) * Pluck(t, 0.002f, p.decay);
            }
            b[i] += v;
        }
    }
    return Finish(b, kEffectPeak, 0.001f, 0.03f);
}

engine::SoundData MakeClickSound() {
    SampleBuffer b(kClickSeconds);
    Prng noise(3);
    Svf soft(4000.f, 0.7f);
    double phase = 0;
    for (int i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        phase += (900.f + 600.f * std::exp(-t / 0.005f)) / kRate;
        b[i] = Sine(phase) * Pluck(t, 0.0005f, 0.008f) +
               0.3f * soft.Process(noise.Signed()).low * Pluck(t, 0.0002f, 0.0015f);
    }
    return Finish(b, DbToPeak(-6.f), 0.0005f, 0.005f);
}

engine::SoundData MakeSweepSound() {
    SampleBuffer b(kSweepSeconds);
    Prng noise(61);
    // Two strokes of the brush, the second overlapping the first's end, the other way round.
    const struct {
        float start, end, fromHz, toHz;
    } strokes[] = {{0.f, 0.32f, 2500, 4800}, {0.26f, kSweepSeconds, 4800, 2400}};
    for (const auto& s : strokes) {
        Svf hiss(s.fromHz, 1.0f), bristle(5200.f, 3.f);
        int i0 = static_cast<int>(s.start * kRate),
            i1 = std::min(b.size(), static_cast<int>(s.end * kRate));
        for (int i = i0; i < i1; ++i) {
            float x = static_cast<float>(i - i0) / (i1 - i0);
            if (i % 32 == 0) hiss.Set(s.fromHz + (s.toHz - s.fromHz) * x, 1.0f);
            float env = std::sin(kPi * x);
            env *= env;
            float tick = noise.Unit() < 0.004f * env ? noise.Signed() * 4.f : 0.f;
            b[i] += env * (hiss.Process(noise.Signed()).band + 0.5f * bristle.Process(tick).band);
        }
    }
    return Finish(b, kEffectPeak, 0.005f, 0.01f);
}

engine::SoundData MakeFailSound() {
    const float length = kFailSeconds;
    SampleBuffer b(length);
    Svf mouth(400.f, 4.f);
    double phase = 0;
    for (int i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        // Slides down an octave from G4 while the filter opens and closes: "wah".
        float vibrato = 1 + 0.015f * Sine(6.0 * t);
        phase += 392.f * std::exp2(-t / length) * vibrato / kRate;
        float open = std::max(0.f, std::sin(kPi * std::min(1.f, t / 0.5f)));
        if (i % 32 == 0) mouth.Set(300.f + 1900.f * std::pow(open, 1.5f), 4.f);
        float env = std::min(1.f, t / 0.015f) * std::min(1.f, (length - t) / 0.15f);
        b[i] = env * mouth.Process(SoftSaw(phase, 10)).low;
    }
    return Finish(b, DbToPeak(-4.5f), 0.002f, 0.02f);
}

namespace {

// A bell note of a few partials, the high ones fading first, added into `b` from `start` s.
void Bell(SampleBuffer& b, float midi, float start, float level, float decay) {
    const struct {
        float ratio, level, decay;
    } partials[] = {{1, 1, 1}, {2, 0.4f, 0.5f}, {3, 0.18f, 0.3f}, {5.4f, 0.1f, 0.15f}};
    const float hz = NoteHz(midi);
    for (int i = static_cast<int>(start * kRate); i < b.size(); ++i) {
        const float t = i / kRate - start;
        float v = 0;
        for (const auto& p : partials)
            v += p.level * Sine(hz * p.ratio * t) * Pluck(t, 0.002f, decay * p.decay);
        b[i] += level * v;
    }
}

}  // namespace

engine::SoundData MakeStarSound() {
    SampleBuffer b(kStarSeconds);
    // A quick high twinkle: E6 then B6.
    Bell(b, 88, 0, 0.7f, 0.12f);
    Bell(b, 95, 0.06f, 0.6f, 0.14f);
    return Finish(b, kEffectPeak, 0.001f, 0.03f);
}

engine::SoundData MakeMissionSound() {
    SampleBuffer b(kMissionSeconds);
    // A small fanfare: C5 E5 G5 in quick steps, then C6 and G5 together, ringing.
    const float steps[][2] = {{72, 0}, {76, 0.1f}, {79, 0.2f}};
    for (const auto& step : steps) Bell(b, step[0], step[1], 0.55f, 0.2f);
    Bell(b, 84, 0.32f, 0.6f, 0.45f);
    Bell(b, 79, 0.32f, 0.35f, 0.45f);
    return Finish(b, kEffectPeak, 0.001f, 0.05f);
}

engine::SoundData MakeGiftSound() {
    SampleBuffer b(kGiftSeconds);
    // The box bursts open: a sparkle running up G5 B5 D6 G6, then the G major chord ringing.
    const float run[][2] = {{79, 0}, {83, 0.05f}, {86, 0.1f}, {91, 0.15f}};
    for (const auto& step : run) Bell(b, step[0], step[1], 0.45f, 0.12f);
    for (float note : {79.f, 83.f, 86.f, 91.f}) Bell(b, note, 0.22f, 0.3f, 0.5f);
    return Finish(b, kEffectPeak, 0.001f, 0.08f);
}

engine::SoundData MakeGrabSound() {
    SampleBuffer b(kGrabSeconds);
    Prng noise(17);
    Svf body(900.f, 1.2f);
    double phase = 0;
    // A soft plastic tock under the finger, low and short, well under the other cues.
    for (int i = 0; i < b.size(); ++i) {
        const float t = i / kRate;
        phase += (420.f + 180.f * std::exp(-t / 0.01f)) / kRate;
        b[i] = 0.8f * Sine(phase) * Pluck(t, 0.002f, 0.03f) +
               0.25f * body.Process(noise.Signed()).band * Pluck(t, 0.001f, 0.01f);
    }
    return Finish(b, DbToPeak(-12.f), 0.002f, 0.02f);
}

engine::SoundData MakeNewBestSound() {
    SampleBuffer b(kNewBestSeconds);
    // Brighter and longer than the mission's: G5 C6 E6 climbing fast, a held C major chord over
    // them, and a high G7 glint on top.
    const float steps[][2] = {{79, 0}, {84, 0.08f}, {88, 0.16f}};
    for (const auto& step : steps) Bell(b, step[0], step[1], 0.5f, 0.18f);
    for (float note : {84.f, 88.f, 91.f}) Bell(b, note, 0.26f, 0.4f, 0.55f);
    Bell(b, 103, 0.3f, 0.25f, 0.2f);
    return Finish(b, kEffectPeak, 0.001f, 0.06f);
}

}  // namespace scenes::assets
