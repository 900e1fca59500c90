#pragma once
// Reads RIFF/WAVE files holding 16-bit PCM, mono or stereo, at any sample rate.
// Chunks other than "fmt " and "data" (LIST, fact, cue ...) are skipped.
//
// Limitations: no 8-, 24- or 32-bit PCM, no float or compressed formats, no more
// than two channels; such files are rejected with an AssetError saying why.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace arena {

struct WavData {
    int Channels = 0;                 // 1 or 2
    int Frequency = 0;                // samples per second per channel
    std::vector<std::int16_t> Samples; // interleaved, Channels per frame
};

// Parses a whole file image. `source` names the file in error messages.
// Throws AssetError(source, "", reason) when the data is not a usable WAV file.
WavData ParseWav(std::span<const std::byte> bytes, const std::string& source);

// Reads and parses a file; a missing or unreadable file throws AssetError too.
WavData ReadWavFile(const std::filesystem::path& file);

} // namespace arena
