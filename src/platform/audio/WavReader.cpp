/*
 * Decodes a WAV image by walking its chunks: the fmt chunk sets and checks the format, and the
 * first data chunk after it supplies the samples and ends the walk. Sizes are checked against the
 * bytes present before a chunk's body is read, and every rejection is thrown as an AssetError
 * naming the source.
 */
#include "platform/audio/WavReader.h"

#include <cstring>
#include <fstream>

#include "platform/core/Resources.h"

namespace arena {

namespace {

// Builds the value from little-endian bytes whatever the machine's byte order or the pointer's
// alignment: 44 AC 00 00 (hex) gives 44100.
std::uint32_t U32(const std::byte* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::byte* p) { return std::uint16_t(std::uint16_t(p[0]) | std::uint16_t(p[1]) << 8); }
bool Tag(const std::byte* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

} // namespace

WavData ParseWav(std::span<const std::byte> bytes, const std::string& source) {
    auto fail = [&](const std::string& why) { return AssetError(source, "", why); };
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE"))
        throw fail("not a RIFF/WAVE file");

    WavData out;
    bool haveFormat = false;
    int bits = 0;
    std::size_t at = 12;
    // Needs a whole 8-byte chunk header, so fewer trailing bytes are ignored. An unknown 5-byte
    // chunk at 12 has its body at 20 and is followed by the next header at 20 + 5 + 1 = 26.
    while (at + 8 <= bytes.size()) {
        const std::byte* chunk = bytes.data() + at;
        const std::uint32_t size = U32(chunk + 4);
        const std::size_t bodyAt = at + 8;
        const std::size_t available = bytes.size() - bodyAt;
        if (Tag(chunk, "fmt ")) {
            if (size < 16 || available < 16) throw fail("truncated fmt chunk");
            const std::byte* f = chunk + 8;
            std::uint16_t format = U16(f);
            // The extensible format keeps the real format code in the sub-format field, so PCM
            // stored that way is accepted too. A chunk too short for that field keeps the
            // extensible code and is rejected below.
            if (format == kFormatExtensible && size >= 40 && available >= 40) format = U16(f + 24); // sub-format GUID's first two bytes
            out.Channels = U16(f + 2);
            out.Frequency = int(U32(f + 4));
            bits = U16(f + 14);
            if (format != kFormatPcm) throw fail("unsupported sample format " + std::to_string(format) + " (only PCM)");
            if (bits != 16) throw fail("unsupported " + std::to_string(bits) + "-bit samples (only 16-bit)");
            if (out.Channels < 1 || out.Channels > 2)
                throw fail("unsupported channel count " + std::to_string(out.Channels) + " (only mono or stereo)");
            if (out.Frequency <= 0) throw fail("sample rate is zero");
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            // The frame size below divides by the channel count, which is still 0 until a fmt
            // chunk has been read.
            if (!haveFormat) throw fail("data chunk before the fmt chunk");
            if (size > available)
                throw fail("truncated: data chunk declares " + std::to_string(size) + " bytes, " +
                           std::to_string(available) + " present");
            const std::size_t frameBytes = std::size_t(out.Channels) * 2;
            // The division drops an incomplete last frame: 10 bytes of stereo give 2 frames, so 4
            // samples are read and 2 bytes are left out.
            const std::size_t frames = size / frameBytes;
            out.Samples.resize(frames * std::size_t(out.Channels));
            const std::byte* d = chunk + 8;
            for (std::size_t i = 0; i < out.Samples.size(); ++i) out.Samples[i] = std::int16_t(U16(d + 2 * i));
            return out;
        }
        // Chunks are padded to an even size.
        at = bodyAt + std::size_t(size) + (size & 1u);
    }
    throw fail(haveFormat ? "no data chunk" : "no fmt chunk");
}

WavData ReadWavFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "", "cannot open the file");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseWav(std::as_bytes(std::span<const char>(raw)), file.string());
}

} // namespace arena
