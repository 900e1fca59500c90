// Fuzz target: the sound decoders of the player's own nextbots (the WAV
// reader, and Ogg Vorbis through stb_vorbis in its child process, as the game
// reads a player's files) on any bytes, the first byte choosing which. A
// stream that crashes stb_vorbis must come back as a refusal. Each must refuse (AssetError) or give mono or stereo PCM
// at a positive rate, whole frames only, and the Vorbis reader no more than
// its frame cap plus one.
// Links: arena_audio arena_core arena_base
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/audio/VorbisReader.h"
#include "platform/audio/WavReader.h"
#include "platform/core/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    constexpr std::size_t kMaxFrames = 20 * 48000;
    const auto bytes = std::as_bytes(std::span(data + 1, size - 1));
    const bool vorbis = data[0] & 1;
    try {
        const arena::WavData pcm = vorbis ? arena::ParseOggVorbisIsolated(bytes, "fuzz.ogg", kMaxFrames) : arena::ParseWav(bytes, "fuzz.wav");
        if (pcm.Channels < 1 || pcm.Channels > 2 || pcm.Frequency <= 0) std::abort();
        if (pcm.Samples.size() % std::size_t(pcm.Channels) != 0) std::abort();
        if (vorbis && pcm.Samples.size() / std::size_t(pcm.Channels) > kMaxFrames + 1) std::abort();
    } catch (const arena::AssetError&) {
    }
    return 0;
}
