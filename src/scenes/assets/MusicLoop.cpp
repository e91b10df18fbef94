#include "scenes/assets/MusicLoop.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "scenes/assets/PartLaunch.h"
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
constexpr int kBars = 6;  // a section
constexpr int kSections = 5;
static_assert(kSections * kBars * kBar == kMusicSeconds, "the sections fill the loop exactly");

// A note of the score: start and length in beats from the top of its bar, MIDI pitch.
struct Note {
    float beat, beats, pitch;
};

struct Bar {
    float root;      // bass pitch
    float chord[3];  // pad voicing
};

constexpr Bar kVerseChords[kBars] = {
    {48, {60, 64, 67}},  // C
    {43, {59, 62, 67}},  // G
    {45, {60, 64, 69}},  // Am
    {41, {60, 65, 69}},  // F
    {38, {62, 65, 69}},  // Dm
    {43, {59, 62, 67}},  // G, leading back to the top
};

constexpr Bar kBridgeChords[kBars] = {
    {45, {60, 64, 69}},  // Am
    {41, {60, 65, 69}},  // F
    {48, {60, 64, 67}},  // C
    {43, {59, 62, 67}},  // G
    {41, {60, 65, 69}},  // F
    {43, {59, 62, 67}},  // G
};

using Tune = std::vector<Note>[kBars];

// The tune, bar by bar, and its answer over the same chords.
const Tune kVerse = {
    {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 76}, {2, 1, 72}, {3, 1, 74}},
    {{0, 1, 74}, {1, 0.5f, 71}, {1.5f, 0.5f, 74}, {2, 1.5f, 79}},
    {{0, 1, 72}, {1, 0.5f, 76}, {1.5f, 0.5f, 81}, {2, 1, 79}, {3, 1, 76}},
    {{0, 1, 77}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 72}, {3, 1, 69}},
    {{0, 0.5f, 74}, {0.5f, 0.5f, 77}, {1, 1, 81}, {2, 1, 79}, {3, 1, 77}},
    {{0, 1, 74}, {1, 0.5f, 67}, {1.5f, 0.5f, 71}, {2, 1.5f, 74}},
};
const Tune kAnswer = {
    {{0, 0.5f, 72}, {0.5f, 0.5f, 76}, {1, 1, 79}, {2, 0.5f, 84}, {2.5f, 0.5f, 79}, {3, 1, 76}},
    {{0, 1.5f, 74}, {1.5f, 0.5f, 71}, {2, 1, 67}, {3, 1, 71}},
    {{0, 0.5f, 76}, {0.5f, 0.5f, 72}, {1, 1, 69}, {2, 1, 72}, {3, 1, 76}},
    {{0, 1, 77}, {1, 1, 81}, {2, 0.5f, 79}, {2.5f, 0.5f, 77}, {3, 1, 76}},
    {{0, 1, 74}, {1, 0.5f, 77}, {1.5f, 0.5f, 74}, {2, 2, 69}},
    {{0, 0.5f, 71}, {0.5f, 0.5f, 74}, {1, 1, 79}, {2, 1, 77}, {3, 1, 74}},
};
const Tune kBridge = {
    {{0, 1, 81}, {1, 1, 79}, {2, 1, 76}, {3, 1, 72}},
    {{0, 1.5f, 77}, {1.5f, 0.5f, 76}, {2, 2, 72}},
    {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 84}, {2, 1, 79}, {3, 1, 76}},
    {{0, 1, 74}, {1, 1, 79}, {2, 1, 83}, {3, 1, 79}},
    {{0, 0.5f, 77}, {0.5f, 0.5f, 81}, {1, 1, 84}, {2, 1, 81}, {3, 1, 77}},
    {{0, 2, 79}, {2, 1, 74}, {3, 1, 71}},
};

// One pass of six bars: its chords, its tune and how full the band plays.
struct Section {
    const Bar* chords;
    const Tune* tune;
    bool drums;    // kick and snare (the hi-hats always play)
    bool doubled;  // the tune doubled an octave down
    bool fill;     // a snare roll into the next section
};

// A minute before anything repeats: verse, answer, bridge, a quiet verse, the answer in full.
constexpr Section kSong[kSections] = {
    {kVerseChords, &kVerse, true, false, false},  {kVerseChords, &kAnswer, true, false, true},
    {kBridgeChords, &kBridge, true, false, true}, {kVerseChords, &kVerse, false, false, false},
    {kVerseChords, &kAnswer, true, true, true},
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

void Mallet(SampleBuffer& b, float start, float length, float pitch, float level = 0.32f) {
    const float hz = NoteHz(pitch), release = 0.05f;
    Phasor h1(hz), h2(2 * hz), h4(4 * hz);
    LoopWriter out(b, start);
    const float k1 = DecayFactor(0.35f), k2 = DecayFactor(0.15f), k4 = DecayFactor(0.04f);
    float d1 = 1, d2 = 1, d4 = 1;
    for (long i = 0; i < SampleAt(length + release); ++i, d1 *= k1, d2 *= k2, d4 *= k4) {
        float env = Hold(i / kRate, length, 0.003f, release);
        float v = h1.Next() * d1 + 0.12f * h2.Next() * d2 + 0.25f * h4.Next() * d4;
        out.Add(level * env * v);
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

// The bass and the pad under six bars of chords: the same in every section on those chords, so
// drawn once and laid in wherever they play. The buffer runs on past the bars for their tails.
SampleBuffer Bed(const Bar* chords) {
    SampleBuffer bed(kBars * kBar + 1.0f);
    for (int bar = 0; bar < kBars; ++bar) {
        const float top = bar * kBar;
        const Bar& chord = chords[bar];
        // Bass: root on one, a push on the and of two, the fifth on three, the octave on four.
        Bass(bed, top, 1.2f * kBeat, chord.root);
        Bass(bed, top + 1.5f * kBeat, 0.4f * kBeat, chord.root);
        Bass(bed, top + 2 * kBeat, 0.9f * kBeat, chord.root + 7);
        Bass(bed, top + 3 * kBeat, 0.8f * kBeat, chord.root + 12);
        for (float pitch : chord.chord) Pad(bed, top, kBar - 0.1f, pitch);
    }
    return bed;
}

// One bar of drums: the hi-hats always, kick and snare with `drums`, a snare roll over its second
// half with `roll`. Every bar of a kind sounds the same, so each kind is drawn once.
SampleBuffer DrumBar(bool drums, bool roll, Prng& noise) {
    SampleBuffer bar(kBar + 0.5f);
    for (int beat = 0; beat < 4; ++beat) {
        const bool rolling = roll && beat >= 2;
        if (drums && beat % 2 == 0 && !rolling) Kick(bar, beat * kBeat);
        if (drums && (beat % 2 == 1 || rolling)) Snare(bar, beat * kBeat, noise);
        if (rolling) Snare(bar, (beat + 0.5f) * kBeat, noise);
        HiHat(bar, beat * kBeat, 0.05f, noise);
        HiHat(bar, (beat + 0.5f) * kBeat, 0.09f, noise);
    }
    return bar;
}

// A drawn part (a bed, a bar of drums) laid into the loop from `start` seconds on, wrapping
// past the end.
struct Laid {
    const SampleBuffer* part;
    long first;  // the loop's sample where it starts
};

// The band (the beds and the drums) added to the tunes: each sample is the band's parts summed
// in the order they were laid, from zero, then the tune's sample added, exactly as if the band
// had been laid into a loop of its own first. It is summed a block of samples at a time, so the
// band never needs a whole loop's buffer of its own.
void AddBand(SampleBuffer& tunes, const std::vector<Laid>& band) {
    constexpr long kBlock = 4096;
    const long n = tunes.size();
    std::vector<float> block(kBlock);
    for (long from = 0; from < n; from += kBlock) {
        const long to = std::min(n, from + kBlock);
        std::fill(block.begin(), block.end(), 0.f);
        for (const Laid& laid : band) {
            // The part's samples in [from, to): where it starts, and again a loop's length
            // earlier for its tail wrapped round into the start.
            for (const long start : {laid.first, laid.first - n}) {
                const long lo = std::max(from, start);
                const long hi = std::min(to, start + laid.part->size());
                for (long i = lo; i < hi; ++i)
                    block[i - from] += (*laid.part)[static_cast<int>(i - start)];
            }
        }
        for (long i = from; i < to; ++i) tunes[static_cast<int>(i)] += block[i - from];
    }
}

void PlayTune(SampleBuffer& b, float top, const std::vector<Note>& tune, bool doubled) {
    for (const Note& n : tune) {
        Mallet(b, top + n.beat * kBeat, n.beats * kBeat * 0.9f, n.pitch);
        if (doubled) Mallet(b, top + n.beat * kBeat, n.beats * kBeat * 0.9f, n.pitch - 12, 0.16f);
    }
}

// Every section's tune, over the whole loop.
SampleBuffer Tunes() {
    SampleBuffer tunes(kMusicSeconds);
    for (int s = 0; s < kSections; ++s) {
        const Section& section = kSong[s];
        for (int bar = 0; bar < kBars; ++bar)
            PlayTune(tunes, (s * kBars + bar) * kBar, (*section.tune)[bar], section.doubled);
    }
    return tunes;
}

constexpr float kMusicDrive = 2.0f;  // about 6 dB more for quiet passages than for the peaks

}  // namespace

// The tunes and the bridge's bed are drawn beside the rest: the music is the slowest sound. The
// band is summed into the tunes' own buffer, so the loop is held once, not twice.
engine::SoundData MakeMusicLoop() {
    std::future<SampleBuffer> tunes = std::async(kPartLaunch, Tunes);
    std::future<SampleBuffer> bridge = std::async(kPartLaunch, Bed, kBridgeChords);
    Prng noise(77);
    SampleBuffer b = [&] {
        const SampleBuffer verse = Bed(kVerseChords);
        const SampleBuffer band = DrumBar(true, false, noise), fill = DrumBar(true, true, noise),
                           hats = DrumBar(false, false, noise);
        const SampleBuffer bridgeBed = bridge.get();
        std::vector<Laid> laid;
        for (int s = 0; s < kSections; ++s) {
            const Section& section = kSong[s];
            const float top = s * kBars * kBar;
            laid.push_back({section.chords == kVerseChords ? &verse : &bridgeBed, SampleAt(top)});
            for (int bar = 0; bar < kBars; ++bar) {
                const bool last = bar == kBars - 1;
                laid.push_back({!section.drums         ? &hats
                                : last && section.fill ? &fill
                                                       : &band,
                                SampleAt(top + bar * kBar)});
            }
        }
        SampleBuffer mix = tunes.get();
        AddBand(mix, laid);
        return mix;
    }();
    // A gentle saturation lifts the body of the mix against its drum peaks: at the music's low
    // volume it would otherwise sink under a phone speaker's noise.
    b.Normalize(1.0f);
    const float norm = std::tanh(kMusicDrive);
    for (int i = 0; i < b.size(); ++i) b[i] = std::tanh(kMusicDrive * b[i]) / norm;
    b.Normalize(DbToPeak(kMusicPeakDb));
    return b.ToSound();
}

}  // namespace scenes::assets
