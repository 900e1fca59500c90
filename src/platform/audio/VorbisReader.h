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

} // namespace arena
