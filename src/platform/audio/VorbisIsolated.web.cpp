// The browser has no child processes to decode a stream in: a stream from
// outside the game's assets is refused with this one reason.
#include "platform/audio/VorbisReader.h"

#include "platform/core/Resources.h"

namespace arena {

WavData ParseOggVorbisIsolated(std::span<const std::byte>, const std::string& source, std::size_t, double) {
    throw AssetError(source, "", "Ogg Vorbis sounds of your own are not decoded in the browser (no child process to decode them safely in); use a .wav file");
}

} // namespace arena
