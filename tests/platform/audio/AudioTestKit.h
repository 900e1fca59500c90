#pragma once
// Small helpers shared by the audio tests: clips, WAV images, loudness.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audiotest {

// A mono sine clip.
inline std::unique_ptr<arena::AudioClip> Sine(float seconds, float hz = 440, float amplitude = 0.5f, int rate = 22050) {
    std::vector<std::int16_t> s(std::size_t(seconds * float(rate)));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::int16_t(std::lround(32767.0 * amplitude * std::sin(6.283185307 * hz * double(i) / rate)));
    return std::make_unique<arena::AudioClip>(std::move(s), 1, rate);
}

inline void Put32(std::vector<std::byte>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::byte((v >> (8 * i)) & 0xFF));
}
inline void Put16(std::vector<std::byte>& b, std::uint16_t v) {
    b.push_back(std::byte(v & 0xFF));
    b.push_back(std::byte(v >> 8));
}
inline void PutTag(std::vector<std::byte>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(std::byte(t[i]));
}

struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768};
    std::uint32_t oddChunkBytes = 0; // a "LIST" chunk of this size before the data (0: none)
};

// A WAV file image; the RIFF size is written as the real size.
inline std::vector<std::byte> WavBytes(const WavSpec& w) {
    std::vector<std::byte> b;
    PutTag(b, "RIFF");
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, w.format);
    Put16(b, w.channels);
    Put32(b, w.rate);
    Put32(b, w.rate * w.channels * w.bits / 8);
    Put16(b, std::uint16_t(w.channels * w.bits / 8));
    Put16(b, w.bits);
    if (w.oddChunkBytes) {
        PutTag(b, "LIST");
        Put32(b, w.oddChunkBytes);
        for (std::uint32_t i = 0; i < w.oddChunkBytes + (w.oddChunkBytes & 1u); ++i) b.push_back(std::byte('x'));
    }
    PutTag(b, "data");
    Put32(b, std::uint32_t(w.samples.size() * 2));
    for (std::int16_t s : w.samples) Put16(b, std::uint16_t(s));
    const std::uint32_t riff = std::uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[std::size_t(4 + i)] = std::byte((riff >> (8 * i)) & 0xFF);
    return b;
}

// Root mean square of one channel (0 left, 1 right) of interleaved stereo.
inline double Rms(const std::vector<float>& stereo, int channel) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = std::size_t(channel); i < stereo.size(); i += 2, ++n) sum += double(stereo[i]) * stereo[i];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

} // namespace audiotest
