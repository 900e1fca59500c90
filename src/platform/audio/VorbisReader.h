#pragma once
// Decodes Ogg Vorbis streams (stb_vorbis) into 16-bit PCM, mono or stereo.
//
// Limitations: the whole stream is decoded into memory; more than two
// channels is refused; the decoder works in a fixed 2 MB block, so a stream
// whose setup needs more is refused. Decoding stops after `maxFrames` + 1 frames, so a
// caller holding a length limit learns that a stream is too long without
// decoding all of it.
#include <cstddef>
#include <span>
#include <string>

#include "platform/audio/WavReader.h"

namespace arena {

// Throws AssetError(source, "", reason) when the bytes are not a usable
// Ogg Vorbis stream.
WavData ParseOggVorbis(std::span<const std::byte> bytes, const std::string& source, std::size_t maxFrames);

// The same, with the decoder run in a child process that hands back the
// samples: a stream that crashes the decoder (the system's stb_vorbis has
// known faults with hostile streams) or keeps it busy longer than
// `timeoutSeconds` is refused with an AssetError instead of taking the game
// down. Costs a fork per stream; for files from outside the game's assets.
WavData ParseOggVorbisIsolated(std::span<const std::byte> bytes, const std::string& source, std::size_t maxFrames,
                               double timeoutSeconds = 10);

} // namespace arena
