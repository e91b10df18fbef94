#include "scenes/assets/MusicLoop.h"

#include <algorithm>
#include <cmath>

#include "scenes/assets/Prng.h"
#include "scenes/assets/SampleBuffer.h"
#include "scenes/assets/SoundLengths.h"
#include "scenes/assets/Svf.h"
#include "scenes/assets/Wave.h"

namespace scenes::assets {

namespace {

constexpr float kRate = SampleBuffer::kRate;
constexpr float kBeat = 0.5f;  // seconds at 120 beats a minute
constexpr float kBar = 4 * kBeat;
constexpr int kBars = 6;
static_assert(kBars * kBar == kMusicSeconds, "the bars fill the loop exactly");

// A note of the score: start and length in beats from the top of its bar, MIDI pitch.
struct Note {
    float beat, beats, pitch;
};

struct Bar {
    float root;      // bass pitch
    float chord[3];  // pad voicing
};

constexpr Bar kBarsChords[kBars] = {
    {48, {60, 64, 67}},  // C
    {43, {59, 62, 67}},  // G
    {45, {60, 64, 69}},  // Am
    {41, {60, 65, 69}},  // F
    {38, {62, 65, 69}},  // Dm
    {43, {59, 62, 67}},  // G, leading back to the top
};

// The tune, bar by bar.
const std::vector<Note> kMelody[kBars] = {
    {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 76}, {2, 1, 72}, {3, 1, 74}},
    {{0, 1, 74}, {1, 0.5f, 71}, {1.5f, 0.5f, 74}, {2, 1.5f, 79}},
    {{0, 1, 72}, {1, 0.5f, 76}, {1.5f, 0.5f, 81}, {2, 1, 79}, {3, 1, 76}},
    {{0, 1, 77}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 72}, {3, 1, 69}},
    {{0, 0.5f, 74}, {0.5f, 0.5f, 77}, {1, 1, 81}, {2, 1, 79}, {3, 1, 77}},
    {{0, 1, 74}, {1, 0.5f, 67}, {1.5f, 0.5f, 71}, {2, 1.5f, 74}},
};

long SampleAt(float seconds) { return static_cast<long>(seconds * kRate); }

// Fades a held note out over `release` seconds after its length.
float Hold(float t, float length, float attack, float release) {
    float rise = std::min(1.f, t / attack);
    float fall = t < length ? 1.f : std::max(0.f, 1.f - (t - length) / release);
    return rise * fall;
}

// Writes a voice into the loop from sample s0 on, wrapping past the end.
class LoopWriter {
public:
    LoopWriter(SampleBuffer& b, float start) : b_(b), n_(b.size()) {
        long s0 = SampleAt(start) % n_;
        i_ = s0 < 0 ? s0 + n_ : s0;
    }
    void Add(float v) {
        b_[static_cast<int>(i_)] += v;
        if (++i_ == n_) i_ = 0;
    }

private:
    SampleBuffer& b_;
    long n_, i_;
};

void Bass(SampleBuffer& b, float start, float length, float pitch) {
    const float hz = NoteHz(pitch), release = 0.04f;
    Phasor h1(hz), h2(2 * hz), h3(3 * hz);
    LoopWriter out(b, start);
    const float k = DecayFactor(0.5f);
    float decay = 1;
    for (long i = 0; i < SampleAt(length + release); ++i, decay *= k) {
        float env = Hold(i / kRate, length, 0.005f, release) * decay;
        out.Add(0.5f * env * (h1.Next() + 0.35f * h2.Next() + 0.1f * h3.Next()));
    }
}

void Pad(SampleBuffer& b, float start, float length, float pitch) {
    const float hz = NoteHz(pitch), release = 0.35f;
    // Two voices a few cents apart give the pad its slow shimmer.
    Phasor up(hz * 1.0023), down(hz * 0.9977), octave(2 * hz);
    LoopWriter out(b, start);
    for (long i = 0; i < SampleAt(length + release); ++i) {
        float env = Hold(i / kRate, length, 0.15f, release);
        out.Add(0.07f * env * (up.Next() + down.Next() + 0.2f * octave.Next()));
    }
}

void Mallet(SampleBuffer& b, float start, float length, float pitch) {
    const float hz = NoteHz(pitch), release = 0.05f;
    Phasor h1(hz), h2(2 * hz), h4(4 * hz);
    LoopWriter out(b, start);
    const float k1 = DecayFactor(0.35f), k2 = DecayFactor(0.15f), k4 = DecayFactor(0.04f);
    float d1 = 1, d2 = 1, d4 = 1;
    for (long i = 0; i < SampleAt(length + release); ++i, d1 *= k1, d2 *= k2, d4 *= k4) {
        float env = Hold(i / kRate, length, 0.003f, release);
        float v = h1.Next() * d1 + 0.12f * h2.Next() * d2 + 0.25f * h4.Next() * d4;
        out.Add(0.32f * env * v);
    }
}

void Kick(SampleBuffer& b, float start) {
    const long s0 = SampleAt(start);
    double phase = 0;
    for (long i = 0; i < SampleAt(0.25f); ++i) {
        float t = i / kRate;
        phase += (50.f + 90.f * std::exp(-t / 0.03f)) / kRate;
        b.AddWrapped(s0 + i,
                     0.55f * std::min(1.f, t / 0.0015f) * std::exp(-t / 0.09f) * Sine(phase));
    }
}

void Snare(SampleBuffer& b, float start, Prng& noise) {
    const long s0 = SampleAt(start);
    Svf body(1800.f, 0.8f);
    for (long i = 0; i < SampleAt(0.2f); ++i) {
        float t = i / kRate;
        float rise = std::min(1.f, t / 0.001f);
        float v = body.Process(noise.Signed()).band * std::exp(-t / 0.07f) +
                  0.4f * Sine(200.0 * t) * std::exp(-t / 0.04f);
        b.AddWrapped(s0 + i, 0.22f * rise * v);
    }
}

void HiHat(SampleBuffer& b, float start, float level, Prng& noise) {
    const long s0 = SampleAt(start);
    Svf air(7000.f, 0.7f);
    for (long i = 0; i < SampleAt(0.06f); ++i) {
        float t = i / kRate;
        float rise = std::min(1.f, t / 0.001f);
        b.AddWrapped(s0 + i,
                     level * rise * std::exp(-t / 0.018f) * air.Process(noise.Signed()).high);
    }
}

}  // namespace

engine::SoundData MakeMusicLoop() {
    SampleBuffer b(kMusicSeconds);
    Prng noise(77);
    for (int bar = 0; bar < kBars; ++bar) {
        const float top = bar * kBar;
        const Bar& chord = kBarsChords[bar];
        // Bass: root on one, a push on the and of two, the fifth on three, the octave on four.
        Bass(b, top, 1.2f * kBeat, chord.root);
        Bass(b, top + 1.5f * kBeat, 0.4f * kBeat, chord.root);
        Bass(b, top + 2 * kBeat, 0.9f * kBeat, chord.root + 7);
        Bass(b, top + 3 * kBeat, 0.8f * kBeat, chord.root + 12);
        for (float pitch : chord.chord) Pad(b, top, kBar - 0.1f, pitch);
        for (const Note& n : kMelody[bar]) {
            Mallet(b, top + n.beat * kBeat, n.beats * kBeat * 0.9f, n.pitch);
        }
        for (int beat = 0; beat < 4; ++beat) {
            if (beat % 2 == 0) Kick(b, top + beat * kBeat);
            if (beat % 2 == 1) Snare(b, top + beat * kBeat, noise);
            HiHat(b, top + beat * kBeat, 0.05f, noise);
            HiHat(b, top + (beat + 0.5f) * kBeat, 0.09f, noise);
        }
    }
    b.Normalize(DbToPeak(-9.f));
    return b.ToSound();
}

}  // namespace scenes::assets
