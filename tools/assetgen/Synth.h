#pragma once
// A tiny synthesizer: oscillators, envelopes, filters and a WAV writer, all
// at 22050 Hz mono.
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "Rng.h"

namespace assetgen::synth {

inline constexpr int kRate = 22050;
inline constexpr double kTau = 6.283185307179586;
using Wave = std::vector<float>;

inline std::size_t Samples(float seconds) { return std::size_t(std::lround(seconds * kRate)); }
// Frequency of a note `semitones` above (negative: below) A4 = 440 Hz.
inline float NoteHz(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

// Waveforms of a phase in cycles.
inline float SineWave(double phase) { return float(std::sin(kTau * phase)); }
inline float SawWave(double phase) { return float(2.0 * (phase - std::floor(phase + 0.5))); }
inline float SquareWave(double phase, float duty = 0.5f) { return (phase - std::floor(phase)) < duty ? 1.0f : -1.0f; }
inline float TriangleWave(double phase) { return 1.0f - 4.0f * float(std::abs(phase - std::floor(phase + 0.5))); }

// An oscillator whose frequency may change every sample.
struct Phase {
    double value = 0;
    double Step(float hz) {
        const double v = value;
        value += double(hz) / kRate;
        if (value > 1e6) value -= std::floor(value);
        return v;
    }
};

// RBJ biquad; the coefficients may be set again every sample.
class Biquad {
public:
    void LowPass(float hz, float q);
    void HighPass(float hz, float q);
    void BandPass(float hz, float q); // 0 dB peak gain
    float Process(float x);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// Rises over `attack` seconds, then decays exponentially with time constant `decay`.
inline float Pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
// Attack, hold at 1, release: 0 outside [0, length].
inline float Gate(float t, float length, float attack, float release) {
    if (t < 0 || t > length) return 0;
    return std::min({1.0f, t / std::max(attack, 1e-4f), (length - t) / std::max(release, 1e-4f)});
}

// Formants of a few vowels (Hz).
struct Vowel {
    float f1, f2, f3;
};
inline constexpr Vowel kA{730, 1090, 2440}, kE{530, 1840, 2480}, kI{270, 2290, 3010}, kO{570, 840, 2410},
    kU{300, 870, 2240}, kM{250, 1200, 2200};
inline Vowel Lerp(Vowel a, Vowel b, float t) {
    return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t};
}

// A sung or shouted voice: a buzzing source shaped by three formant filters.
class Voice {
public:
    // pitch Hz, vowel, breath 0..1 (noise mixed into the source).
    float Next(float hz, Vowel v, float breath, Rng& rng);

private:
    Phase _phase;
    Biquad _f[3];
};

// Karplus-Strong plucked string of `seconds` at `hz`.
Wave PluckedString(float hz, float seconds, float damping, Rng& rng);

// Renders n samples of `sample(t)` (t in seconds).
Wave Render(float seconds, const std::function<float(float)>& sample);
// Makes `rendered` (at least loopSeconds long plus a tail) loop seamlessly:
// the tail past the loop point is crossfaded over the start.
Wave MakeLoop(const Wave& rendered, float loopSeconds);
// Scales to a target RMS level, without letting the peak pass `peak`.
void Level(Wave& w, float rms, float peak);
// Short fades at both ends (seconds), so a one-shot starts and ends at rest.
void FadeEnds(Wave& w, float in, float out);
// Soft saturation.
inline float Drive(float x, float amount) { return std::tanh(x * amount) / std::tanh(amount); }

// 16-bit PCM mono WAV at kRate. Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::filesystem::path& file, const Wave& w);

} // namespace assetgen::synth
