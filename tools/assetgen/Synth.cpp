/*
 * Works at two levels. Biquad and Voice produce one sample per call and carry history between
 * calls, so one object has to follow one sound from start to end. The free functions take or
 * return whole Waves: PluckedString and Render make them, MakeLoop, Level and FadeEnds reshape
 * them, and WriteWav stores them. WriteWav cuts off whatever lies outside -1..1, so levels have to
 * be settled before it.
 */
#include "Synth.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace assetgen::synth {

// Dividing by a0 here spares Process a division per sample. The sample history stays untouched,
// which lets a filter be retuned in the middle of a sound.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0, _a1 = a1 / a0, _a2 = a2 / a0;
}

void Biquad::LowPass(float hz, float q) {
    // The clamp ends at 9922.5 Hz, short of half the sample rate (11025 Hz), where sin(w) reaches
    // 0 and the filter degenerates. q is a divisor and must not be 0.
    const double w = kTau * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}
void Biquad::HighPass(float hz, float q) {
    const double w = kTau * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}
void Biquad::BandPass(float hz, float q) {
    const double w = kTau * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
    Set(a, 0, -a, 1 + a, -2 * c, 1 - a);
}
float Biquad::Process(float x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // Older values move first; storing x before copying _x1 would lose a sample of history.
    _x2 = _x1, _x1 = x, _y2 = _y1, _y1 = y;
    return float(y);
}

float Voice::Next(float hz, Vowel v, float breath, Rng& rng) {
    const double ph = _phase.Step(hz);
    // A bright glottal buzz: a saw with its corner softened.
    const float buzz = SawWave(ph) * 0.7f + SquareWave(ph, 0.1f) * 0.3f;
    // The noise is drawn even when breath is 0, so breath never changes how far the shared rng
    // advances.
    const float src = buzz * (1 - breath) + rng.Signed() * breath;
    _f[0].BandPass(v.f1, 6);
    _f[1].BandPass(v.f2, 8);
    _f[2].BandPass(v.f3, 10);
    return _f[0].Process(src) + 0.6f * _f[1].Process(src) + 0.3f * _f[2].Process(src);
}

Wave PluckedString(float hz, float seconds, float damping, Rng& rng) {
    const std::size_t period = std::max<std::size_t>(2, std::size_t(kRate / hz));
    std::vector<float> line(period);
    for (float& s : line) s = rng.Signed();
    Wave out(Samples(seconds));
    std::size_t i = 0;
    for (float& o : out) {
        const std::size_t j = i % period, k = (i + 1) % period;
        o = line[j];
        // Averaging neighbours dulls the noise on each pass, high partials first. At 440 Hz the
        // line holds 50 samples.
        line[j] = damping * 0.5f * (line[j] + line[k]);
        ++i;
    }
    return out;
}

Wave Render(float seconds, const std::function<float(float)>& sample) {
    Wave w(Samples(seconds));
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = sample(float(i) / kRate);
    return w;
}

Wave MakeLoop(const Wave& rendered, float loopSeconds) {
    const std::size_t n = std::min(Samples(loopSeconds), rendered.size());
    const std::size_t fade = std::min(rendered.size() - n, n / 2);
    Wave out(rendered.begin(), rendered.begin() + std::ptrdiff_t(n));
    for (std::size_t i = 0; i < fade; ++i) {
        const float t = float(i) / float(fade);
        // Sample 0 becomes rendered[n], the natural successor of the loop's last sample rendered[n
        // - 1]. A 3.5 s wave looped at 3 s fades over 11025 samples; without a tail nothing is
        // blended.
        out[i] = rendered[i] * t + rendered[n + i] * (1 - t);
    }
    return out;
}

void Level(Wave& w, float rms, float peak) {
    double sum = 0;
    float top = 0;
    for (float s : w) sum += double(s) * s, top = std::max(top, std::abs(s));
    if (w.empty() || top <= 0) return;
    const float current = float(std::sqrt(sum / double(w.size())));
    // The smaller gain wins: RMS 0.1 aimed at 0.2 asks for 2, but a top of 0.6 under a peak of 0.9
    // allows 1.5.
    const float gain = std::min(rms / std::max(current, 1e-9f), peak / top);
    for (float& s : w) s *= gain;
}

void FadeEnds(Wave& w, float in, float out) {
    const std::size_t a = std::min(w.size(), Samples(in)), b = std::min(w.size(), Samples(out));
    for (std::size_t i = 0; i < a; ++i) w[i] *= float(i) / float(a);
    for (std::size_t i = 0; i < b; ++i) w[w.size() - 1 - i] *= float(i) / float(b);
}

void WriteWav(const std::filesystem::path& file, const Wave& w) {
    std::ofstream out(file, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    // Bytes go out lowest first by hand, so the file is little-endian on any machine.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](std::uint16_t v) { out.put(char(v & 0xFF)), out.put(char(v >> 8)); };
    const std::uint32_t bytes = std::uint32_t(w.size() * 2);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
    out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    for (float s : w) u16(std::uint16_t(std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

} // namespace assetgen::synth
