#include "platform/audio/VorbisReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/Resources.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace arena {

namespace {
// Enough for the setup of ordinary streams (about 100-300 KB at the usual
// block sizes); a stream that needs more is refused as out of memory.
constexpr std::size_t kDecoderMemory = 2u << 20;
} // namespace

WavData ParseOggVorbis(std::span<const std::byte> bytes, const std::string& source, std::size_t maxFrames) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw AssetError(source, "", "file too large");
    // Every allocation of the decoder comes from this one block: a hostile
    // stream cannot make it ask for more, and an early failure inside the
    // decoder leaves nothing behind.
    std::vector<char> arena(kDecoderMemory);
    stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    int error = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &error, &alloc);
    if (!vorbis) throw AssetError(source, "", "not an Ogg Vorbis stream (error " + std::to_string(error) + ")");
    struct Closer {
        stb_vorbis* v;
        ~Closer() { stb_vorbis_close(v); }
    } closer{vorbis};

    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels < 1 || info.channels > 2)
        throw AssetError(source, "", "unsupported channel count " + std::to_string(info.channels) + " (only mono or stereo)");
    if (info.sample_rate == 0 || info.sample_rate > static_cast<unsigned>(std::numeric_limits<int>::max()))
        throw AssetError(source, "", "bad sample rate " + std::to_string(info.sample_rate));

    WavData out;
    out.Channels = info.channels;
    out.Frequency = static_cast<int>(info.sample_rate);
    constexpr int kChunkFrames = 4096;
    const std::size_t cap = maxFrames + 1;
    std::size_t frames = 0;
    while (frames < cap) {
        const std::size_t want = std::min<std::size_t>(kChunkFrames, cap - frames);
        out.Samples.resize((frames + want) * static_cast<std::size_t>(out.Channels));
        const int got = stb_vorbis_get_samples_short_interleaved(vorbis, out.Channels, out.Samples.data() + frames * out.Channels,
                                                                 static_cast<int>(want) * out.Channels);
        if (got <= 0) break;
        frames += static_cast<std::size_t>(got);
    }
    out.Samples.resize(frames * static_cast<std::size_t>(out.Channels));
    if (frames == 0) throw AssetError(source, "", "no samples");
    return out;
}

} // namespace arena
