/*
 * Synthesises a looping sound for a nextbot from its name. Small factory functions each build a
 * Loop, a length plus a function from time to sample value, and Roster ties names to these
 * factories. NextbotLoop picks a factory, or derives a variant from the name's hash, renders
 * slightly more than one loop, joins the ends and sets the level. Oscillators, filters, voices and
 * noise sources keep state between samples, so a Loop has to be rendered once, from the start and
 * in order.
 */
#include <map>

#include "Sounds.h"

namespace assetgen {

using namespace synth;

namespace {

// In seconds. Sample functions therefore see times beyond their loop length and must give sensible
// values there; the sequences do so by wrapping round to their first note.
constexpr float kTail = 0.15f; // rendered past the loop point, crossfaded over the start

struct Loop {
    float seconds;
    // Generators with state hold it through shared_ptr: the lambda can then change it without
    // being mutable, and copies of the function share one state instead of each starting afresh.
    std::function<float(float)> sample; // called once per sample, in order
};

// The note of a repeating sequence at time t: (semitones from A4, time into the note, note length).
struct Step {
    // Not always semitones: Glitch stores a frequency in Hz here and Boings an index into its
    // pitch table.
    float note;
    float t;
    float length;
    // Counts steps from time 0 and does not wrap, so it can exceed the number of notes.
    std::size_t index;
};
// Needs t >= 0, since a negative value can't be converted to an unsigned index, and a non-empty
// list. With eight notes of 0.25 s, t = 2.1 gives index 8, which wraps to notes[0] with 0.1 s
// elapsed.
Step StepAt(float t, const std::vector<float>& notes, float step) {
    const std::size_t i = std::size_t(t / step);
    return {notes[i % notes.size()], t - float(i) * step, step, i};
}
// Marks a silent step and is compared exactly, so the test must come before vibrato or
// transposition is added. It has to stay outside the range of real notes, the lowest of which is
// -33 here.
constexpr float kRest = -99;

Loop Melody() { // a wonky square-wave tune
    auto phase = std::make_shared<Phase>();
    return {2.0f, [=](float t) {
        static const std::vector<float> notes = {0, 3, 7, 10, 12, 10, 5, kRest};
        const Step s = StepAt(t, notes, 0.25f);
        // Returning early leaves the oscillator unstepped, so its phase waits out the rest.
        if (s.note == kRest) return 0.0f;
        const float hz = NoteHz(s.note + 0.4f * std::sin(float(kTau) * 6 * t));
        return SquareWave(phase->Step(hz), 0.3f) * Gate(s.t, s.length, 0.01f, 0.05f) * 0.5f;
    }};
}

// Computed from t alone, without state. The sines at 220 and 221.5 Hz beat 1.5 times a second;
// over 2 s they complete 440 and 443 whole cycles and the whine 3520, so the loop point falls
// where it began.
Loop Drone() { // beating sines and a thin whine
    return {2.0f, [](float t) {
        const float trem = 0.6f + 0.4f * std::sin(float(kTau) * t);
        return (std::sin(float(kTau) * 220 * t) + std::sin(float(kTau) * 221.5f * t)) * 0.3f +
               std::sin(float(kTau) * 1760 * t) * 0.08f * trem;
    }};
}

Loop Wobble() { // a saw bass through a swinging filter
    auto f = std::make_shared<Biquad>();
    auto ph = std::make_shared<Phase>();
    return {2.0f, [=](float t) {
        const float lfo = 0.5f + 0.5f * std::sin(float(kTau) * 2 * t);
        // Squaring the LFO keeps the cutoff low for longer; it swings between 200 and 1600 Hz
        // twice a second.
        f->LowPass(200 + 1400 * lfo * lfo, 6);
        // The first half of each second plays 55 Hz, the second half 41.2 Hz.
        const float hz = t - std::floor(t) < 0.5f ? 55.0f : 41.2f;
        return f->Process(SawWave(ph->Step(hz)) + 0.5f * SawWave(ph->value * 1.01)) * 0.5f;
    }};
}

Loop Laugh(float basePitch, float rate, float seconds, Vowel vowel) { // "ha-ha-ha" falling in pitch
    auto v = std::make_shared<Voice>();
    auto rng = std::make_shared<Rng>(11);
    return {seconds, [=](float t) {
        const float syllable = 1.0f / rate;
        // Three quarters of the loop is laughter: 2 s at 6 syllables a second gives 9, ending at
        // 1.5 s and leaving 0.5 s for the breath.
        const int count = int(seconds * rate * 0.75f); // then a breath
        // Past the loop length this starts the laugh again, so the tail matches the opening it is
        // faded into.
        const float local = std::fmod(t, seconds);
        const int i = int(local / syllable);
        if (i >= count) return v->Next(basePitch, vowel, 1, *rng) * 0.15f * Gate(local - count * syllable, 0.3f, 0.05f, 0.2f);
        const float st = local - i * syllable;
        // Two falls combine: each syllable starts 5% of the base lower than the one before, and
        // drops 15% within itself. From a base of 260 the first starts at 325 Hz and the ninth at
        // 221 Hz.
        const float hz = basePitch * (1.25f - 0.05f * i) * (1 - 0.15f * st / syllable);
        return v->Next(hz, vowel, 0.15f, *rng) * Gate(st, syllable * 0.7f, 0.01f, 0.06f);
    }};
}

Loop MusicBox() { // bell plucks climbing an arpeggio
    return {2.56f, [](float t) {
        static const std::vector<float> notes = {3, 7, 10, 15, 19, 15, 10, 7, 3, 10, 15, 22, 19, 15, 10, 7};
        float out = 0;
        // Each bell rings into the next two.
        for (int back = 0; back < 3; ++back) {
            // Looks up the note struck `back` steps ago. At t = 0.4 the passes find notes 2, 1 and
            // 0, which have been ringing for 0.08, 0.24 and 0.40 s.
            const float tt = t - back * 0.16f;
            // At the very start there are no earlier bells, and StepAt can't take a negative time.
            if (tt < 0) continue;
            const Step s = StepAt(tt, notes, 0.16f);
            const float local = s.t + back * 0.16f;
            const float hz = NoteHz(s.note + 12);
            // The second partial at 2.76 times the pitch is not a harmonic, which gives the
            // metallic bell colour.
            out += (std::sin(float(kTau) * hz * local) + 0.3f * std::sin(float(kTau) * hz * 2.76f * local)) *
                   Pluck(local, 0.003f, 0.35f);
        }
        return out * 0.35f;
    }};
}

Loop Growl() {
    auto f = std::make_shared<Biquad>();
    auto ph = std::make_shared<Phase>();
    auto rng = std::make_shared<Rng>(5);
    return {2.0f, [=](float t) {
        f->LowPass(650, 2);
        // A 7 Hz tremolo between 0.1 and 1.0 roughens the saw and noise mix. It is applied before
        // Drive, so the loud parts distort more than the quiet ones.
        const float am = 0.55f + 0.45f * std::sin(float(kTau) * 7 * t);
        const float src = SawWave(ph->Step(70 + 6 * std::sin(float(kTau) * 0.5f * t))) + rng->Signed() * 0.6f;
        return Drive(f->Process(src) * am, 2.5f) * 0.6f;
    }};
}

Loop Scream(float base, float seconds) {
    auto v = std::make_shared<Voice>();
    auto rng = std::make_shared<Rng>(3);
    return {seconds, [=](float t) {
        // Two cries per loop. Each climbs by a quarter of the base pitch, from 620 to 775 Hz for a
        // base of 620 before vibrato, while the vowel swings from A to E and back.
        const float half = seconds / 2;
        const float local = std::fmod(t, half);
        const float env = Gate(local, half * 0.8f, 0.05f, 0.2f);
        const float hz = base * (1 + 0.06f * std::sin(float(kTau) * 6 * t)) * (1 + 0.25f * local / half);
        const Vowel vw = Lerp(kA, kE, 0.5f + 0.5f * std::sin(float(kTau) * t / half));
        return v->Next(hz, vw, 0.35f, *rng) * env;
    }};
}

Loop Theremin() {
    auto ph = std::make_shared<Phase>();
    return {3.0f, [=](float t) {
        static const std::vector<float> notes = {0, 7, 5, 12, 10, 3, 5, -2};
        const Step s = StepAt(t, notes, 0.375f);
        // The last note glides towards the first, so the melody joins up across the loop point.
        const float next = notes[(s.index + 1) % notes.size()];
        // A note holds for 0.25 s, then slides during the remaining 0.125 s of its step. The cubic
        // in the next line eases the slide in and out so the pitch has no sudden bend.
        const float glide = std::clamp((s.t - 0.25f) / 0.125f, 0.0f, 1.0f);
        const float note = s.note + (next - s.note) * glide * glide * (3 - 2 * glide);
        const float hz = NoteHz(note + 3 + 0.35f * std::sin(float(kTau) * 5.5f * t));
        const double p = ph->Step(hz);
        return (SineWave(p) + 0.15f * SineWave(p * 2)) * 0.5f;
    }};
}

Loop RobotBeeps() {
    Rng r(42);
    std::vector<float> notes;
    // The pattern is drawn once, when the loop is built, from a fixed seed, so it is the same on
    // each run. A rest uses one draw and a note two.
    for (int i = 0; i < 16; ++i) notes.push_back(r.Unit() < 0.25 ? kRest : float(r.Int(10, 30)));
    auto ph = std::make_shared<Phase>();
    return {2.0f, [=](float t) {
        const Step s = StepAt(t, notes, 0.125f);
        if (s.note == kRest) return 0.0f;
        const double p = ph->Step(NoteHz(s.note));
        // Odd steps are sines and even steps squares at half strength.
        const float w = (s.index & 1) ? SineWave(p) : SquareWave(p, 0.5f) * 0.5f;
        return w * Gate(s.t, 0.09f, 0.003f, 0.01f) * 0.5f;
    }};
}

Loop ChipArp() {
    auto ph = std::make_shared<Phase>();
    return {2.0f, [=](float t) {
        static const float chords[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
        const int bar = int(t / 0.5f) % 4;
        // Runs through the three chord notes 24 times a second, so a whole chord passes 8 times a
        // second and is heard as one buzzing harmony. The chord changes every 0.5 s.
        const int note = int(t / (1.0f / 24)) % 3;
        const float hz = NoteHz(chords[bar][note] + 12);
        return SquareWave(ph->Step(hz), 0.25f) * 0.35f * (0.8f + 0.2f * std::sin(float(kTau) * 2 * t));
    }};
}

Loop Meow() {
    auto v = std::make_shared<Voice>();
    auto rng = std::make_shared<Rng>(9);
    return {2.0f, [=](float t) {
        const float local = std::fmod(t, 1.0f);
        const float k = std::clamp(local / 0.7f, 0.0f, 1.0f);
        const float hz = 500 + 350 * std::sin(3.14159f * k) + 20 * std::sin(float(kTau) * 7 * t);
        const Vowel vw = k < 0.4f ? Lerp(kI, kE, k / 0.4f) : Lerp(kE, kU, (k - 0.4f) / 0.6f);
        return v->Next(hz, vw, 0.2f, *rng) * Gate(local, 0.7f, 0.05f, 0.2f);
    }};
}

Loop Siren() {
    auto ph = std::make_shared<Phase>();
    return {2.0f, [=](float t) {
        // Starts and ends each second at 0, so the sweep from 500 to 1100 Hz and back meets itself
        // at the loop point.
        const float sweep = 0.5f - 0.5f * std::cos(float(kTau) * t);
        const double p = ph->Step(500 + 600 * sweep);
        return (SineWave(p) * 0.7f + TriangleWave(p * 2) * 0.2f) * 0.6f;
    }};
}

Loop Kazoo() {
    auto v = std::make_shared<Voice>();
    auto rng = std::make_shared<Rng>(4);
    return {2.56f, [=](float t) {
        static const std::vector<float> notes = {-5, -5, -3, -5, 0, -1, kRest, kRest, -5, -5, -3, -5, 2, 0, kRest, kRest};
        const Step s = StepAt(t, notes, 0.16f);
        if (s.note == kRest) return 0.0f;
        // Drive comes before the gate: distorting the voice adds the buzz, and gating afterwards
        // keeps the fades smooth.
        return Drive(v->Next(NoteHz(s.note), kU, 0.1f, *rng) * 2.0f, 3) * Gate(s.t, s.length, 0.01f, 0.04f) * 0.4f;
    }};
}

Loop Yodel() {
    auto v = std::make_shared<Voice>();
    auto rng = std::make_shared<Rng>(6);
    return {2.4f, [=](float t) {
        static const std::vector<float> notes = {-12, 0, -8, 4, -12, 0, -5, 7};
        const Step s = StepAt(t, notes, 0.3f);
        const float hz = NoteHz(s.note - 2) * (1 + 0.03f * std::sin(float(kTau) * 6 * t));
        const Vowel vw = s.note > -2 ? kI : kO;
        return v->Next(hz, vw, 0.12f, *rng) * Gate(s.t, s.length, 0.02f, 0.05f);
    }};
}

Loop MetalRiff() {
    auto ph = std::make_shared<Phase>();
    auto ph5 = std::make_shared<Phase>();
    auto f = std::make_shared<Biquad>();
    return {2.0f, [=](float t) {
        static const std::vector<float> notes = {-29, -29, -29, -26, -29, -29, -24, -23};
        const Step s = StepAt(t, notes, 0.25f);
        const float hz = NoteHz(s.note);
        // 1.4983 is 2^(7/12), so the second saw runs seven semitones up, a tempered fifth. It
        // needs its own phase because the two frequencies differ.
        const float raw = SawWave(ph->Step(hz)) + SawWave(ph5->Step(hz * 1.4983f));
        f->LowPass(2500, 0.8f);
        // Rounds to steps of 1/8, so 0.30 becomes 0.25. The low-pass comes afterwards to dull the
        // harsh edges this makes.
        const float crushed = std::round(Drive(raw, 6) * 8) / 8;
        return f->Process(crushed) * Pluck(s.t, 0.005f, 0.2f) * 0.5f;
    }};
}

Loop Boings() {
    return {2.0f, [](float t) {
        static const std::vector<float> pitch = {300, 420, 250, 520};
        // The list holds indices, not notes; `pitch` gives the frequencies in Hz.
        const Step s = StepAt(t, {0, 1, 2, 3}, 0.5f);
        // The phase below is the integral of base * (1 + 1.5 * exp(-18 t)), so a 300 Hz boing
        // starts at 750 Hz and quickly settles to 300. Putting a changing frequency straight into
        // sin(hz * t) would bend the pitch wrongly.
        const float base = pitch[std::size_t(s.note)];
        // Phase of a falling chirp, integrated in closed form.
        const float phase = base * (s.t + 1.5f * (1 - std::exp(-s.t * 18)) / 18);
        return std::sin(float(kTau) * phase) * Pluck(s.t, 0.002f, 0.18f) * 0.7f;
    }};
}

Loop Honks() {
    auto ph = std::make_shared<Phase>();
    auto f = std::make_shared<Biquad>();
    return {2.0f, [=](float t) {
        static const std::vector<float> notes = {-5, -9, kRest, -5, -9, -9, kRest, kRest};
        const Step s = StepAt(t, notes, 0.25f);
        if (s.note == kRest) return 0.0f;
        f->BandPass(900, 1.5f);
        return Drive(f->Process(SquareWave(ph->Step(NoteHz(s.note)), 0.4f)) * 3, 2) * Gate(s.t, 0.2f, 0.01f, 0.04f) * 0.5f;
    }};
}

Loop Whistle() {
    auto ph = std::make_shared<Phase>();
    auto rng = std::make_shared<Rng>(8);
    auto f = std::make_shared<Biquad>();
    return {2.56f, [=](float t) {
        static const std::vector<float> notes = {19, 24, 22, 19, 17, 19, kRest, 12, 19, 24, 26, 24, 22, 19, kRest, kRest};
        const Step s = StepAt(t, notes, 0.16f);
        if (s.note == kRest) return 0.0f;
        const float hz = NoteHz(s.note) * (1 + 0.01f * std::sin(float(kTau) * 5 * t));
        // The band follows the whistled pitch, vibrato included, so the filtered noise sounds like
        // breath around the tone.
        f->BandPass(hz, 4);
        return (SineWave(ph->Step(hz)) * 0.8f + f->Process(rng->Signed()) * 0.4f) * Gate(s.t, s.length, 0.02f, 0.04f) * 0.5f;
    }};
}

Loop Didgeridoo() {
    auto v = std::make_shared<Voice>();
    auto rng = std::make_shared<Rng>(12);
    return {2.0f, [=](float t) {
        // Opens the vowel from U to A and back once a second over a steady 65 Hz.
        const float k = 0.5f - 0.5f * std::cos(float(kTau) * t);
        return Drive(v->Next(65, Lerp(kU, kA, k), 0.05f, *rng) * 2.5f, 2) * 0.5f;
    }};
}

Loop Oompah() {
    auto ph = std::make_shared<Phase>();
    return {2.0f, [=](float t) {
        static const std::vector<float> notes = {-33, -21, -28, -21, -31, -19, -28, -19};
        const Step s = StepAt(t, notes, 0.25f);
        const float hz = NoteHz(s.note);
        const double p = ph->Step(hz);
        const float tone = SineWave(p) + 0.5f * SineWave(p * 2) + 0.25f * SineWave(p * 3);
        // Even steps are the louder beat and odd steps the softer answer.
        return tone * Gate(s.t, 0.2f, 0.02f, 0.06f) * (s.index % 2 ? 0.25f : 0.45f);
    }};
}

Loop Organ() {
    return {3.0f, [](float t) {
        static const float chords[2][3] = {{-12, -9, -5}, {-14, -10, -7}};
        const int c = int(t / 1.5f) % 2;
        const float local = std::fmod(t, 1.5f);
        float out = 0;
        for (float n : chords[c]) {
            const float hz = NoteHz(n);
            out += std::sin(float(kTau) * hz * t) + 0.5f * std::sin(float(kTau) * hz * 2 * t) + 0.25f * std::sin(float(kTau) * hz * 4 * t);
        }
        const float trem = 0.8f + 0.2f * std::sin(float(kTau) * 5 * t);
        // The gate spans the full 1.5 s chord and fades at both ends, which hides the jump in
        // pitch when the chord changes.
        return out * trem * Gate(local, 1.5f, 0.08f, 0.08f) * 0.15f;
    }};
}

Loop Banjo() {
    Rng rng(21);
    static const std::vector<float> notes = {-5, -1, 2, 7, 2, -1, -3, 0, 4, 9, 4, 0};
    std::vector<Wave> plucks;
    // The strings are rendered once up front; the sample function only mixes the finished waves,
    // so it carries no changing state.
    for (float n : notes) plucks.push_back(PluckedString(NoteHz(n), 0.6f, 0.996f, rng));
    return {2.4f, [plucks](float t) {
        float out = 0;
        for (int back = 0; back < 3; ++back) {
            const float tt = t - back * 0.2f;
            if (tt < 0) continue;
            const std::size_t i = std::size_t(tt / 0.2f);
            // Sample position inside a string plucked `back` steps ago. At t = 0.5 with back = 1,
            // tt is 0.3, so string 1 is read 0.1 + 0.2 = 0.3 s in. The size check below drops a
            // string once its wave has run out.
            const std::size_t k = std::size_t((std::fmod(tt, 0.2f) + back * 0.2f) * kRate);
            const Wave& w = plucks[i % plucks.size()];
            if (k < w.size()) out += w[k];
        }
        return out * 0.4f;
    }};
}

Loop Glitch() {
    Rng r(77);
    std::vector<float> cells;
    // Cells are frequencies in Hz from 200 up, so they can't be mistaken for kRest. 32 cells of
    // 0.0625 s fill the 2 s loop.
    for (int i = 0; i < 32; ++i) cells.push_back(r.Unit() < 0.3 ? kRest : r.Range(200, 3000));
    auto held = std::make_shared<float>(0);
    auto rng = std::make_shared<Rng>(13);
    auto ph = std::make_shared<Phase>();
    return {2.0f, [=](float t) {
        const Step s = StepAt(t, cells, 0.0625f);
        if (s.note == kRest) return 0.0f;
        // Between 1 and 9 samples per noise value: a 2000 Hz cell has 2000 % 9 = 2 and so holds
        // each value for 3 samples.
        const int hold = 1 + int(s.note) % 9; // sample-and-hold noise at a cell's own rate
        if (int(t * kRate) % hold == 0) *held = rng->Signed();
        const float tone = std::round(SineWave(ph->Step(s.note)) * 4) / 4;
        // Every third cell plays the coarsely stepped tone, the others the held noise.
        return ((s.index % 3) ? *held : tone) * Gate(s.t, 0.05f, 0.002f, 0.01f) * 0.4f;
    }};
}

Loop Ghost() {
    auto f = std::make_shared<Biquad>();
    auto rng = std::make_shared<Rng>(14);
    auto ph = std::make_shared<Phase>();
    return {3.0f, [=](float t) {
        // Rises from 0 to 1 and back just once over the 3 s loop, so the noise band, tone pitch
        // and tone volume all return to where they started.
        const float k = 0.5f - 0.5f * std::cos(float(kTau) * t / 3.0f);
        f->BandPass(400 + 500 * k, 8);
        const float hz = 300 + 200 * k + 8 * std::sin(float(kTau) * 4 * t);
        return f->Process(rng->Signed()) * 0.5f + SineWave(ph->Step(hz)) * 0.25f * (0.4f + 0.6f * k);
    }};
}

Loop Hum() {
    auto v = std::make_shared<Voice>();
    auto rng = std::make_shared<Rng>(15);
    return {2.24f, [=](float t) {
        static const std::vector<float> notes = {-12, -10, -8, -12, kRest, -5, -8, kRest};
        const Step s = StepAt(t, notes, 0.28f);
        if (s.note == kRest) return 0.0f;
        // Sounds for 85% of the step, about 0.24 of 0.28 s, to separate the hummed notes.
        return v->Next(NoteHz(s.note), kM, 0.05f, *rng) * Gate(s.t, s.length * 0.85f, 0.03f, 0.08f) * 1.5f;
    }};
}

// Holds factories rather than finished Loops, so a sound begins with fresh state whenever it is
// built. Reusing a Loop would carry on from old oscillator and noise positions.
const std::map<std::string, std::function<Loop()>>& Roster() {
    static const std::map<std::string, std::function<Loop()>> m = {
        {"Grinface", Melody},
        {"Stareling", Drone},
        {"Wobblehead", Wobble},
        {"Gigglemaw", [] { return Laugh(260, 6, 2.0f, kA); }},
        {"Pastyface", MusicBox},
        {"Boomjaw", Growl},
        {"SirScreams", [] { return Scream(620, 2.0f); }},
        {"Moonface", Theremin},
        {"BlinkyBob", RobotBeeps},
        {"Toothy", ChipArp},
        {"Sobcat", Meow},
        {"Uncanny", Siren},
        {"Eyebrows", Kazoo},
        {"Gapmouth", Yodel},
        {"Screamo", MetalRiff},
        {"Noodlehead", Boings},
        {"Sockface", Honks},
        {"Peekaboo", Whistle},
        {"Grumbles", Didgeridoo},
        {"Jawbreaker", Oompah},
        {"Lumpkin", Organ},
        {"Doublechin", Banjo},
        {"Squinty", Glitch},
        {"Hollowgrin", Ghost},
        {"BigNose", Hum},
    };
    return m;
}

} // namespace

Wave NextbotLoop(const std::string& name) {
    Loop loop;
    if (auto it = Roster().find(name); it != Roster().end()) {
        loop = it->second();
    } else {
        // Another name: one of the styles, faster or slower by the name's hash.
        Rng r(HashName(name));
        static const std::function<Loop()> styles[] = {Melody, MusicBox, Wobble, RobotBeeps, ChipArp, Siren, Ghost, Theremin};
        loop = styles[r.Int(0, 8)]();
        const float speed = r.Range(0.8f, 1.25f);
        auto inner = loop.sample;
        // Scales time, not the oscillators: styles that step a Phase per sample change tempo but
        // keep their pitch, while MusicBox computes its sines from t and so shifts in pitch too.
        loop.sample = [inner, speed](float t) { return inner(t * speed); };
        // Keeps the loop a whole pass of the pattern: 2 s at speed 1.25 becomes 1.6 s, where t *
        // speed is again 2.
        loop.seconds /= speed;
    }
    // The extra kTail seconds are what MakeLoop has to blend the end into the start; the loop
    // itself stays loop.seconds long.
    Wave w = MakeLoop(Render(loop.seconds + kTail, loop.sample), loop.seconds);
    Level(w, 0.16f, 0.9f);
    return w;
}

} // namespace assetgen
