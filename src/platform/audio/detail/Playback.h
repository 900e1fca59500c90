#pragma once
// One thing that wants to be heard: a source's own clip or one of its one-shots.
#include <cstdint>

#include "platform/base/Ref.h"

namespace arena {
class AudioClip;
}

namespace arena::detail {

struct Playback {
    Ref<AudioClip> clip;
    float time = 0;            // seconds into the clip
    float gain = 0;            // this frame's audibility, 0..1 (before the global volume)
    float position[3] = {0, 0, -1}; // direction in OpenAL listener space (unit length)
    float gainHF = 1;          // high frequencies kept, 0..1 (1: unfiltered)
    float pitch = 1;
    bool loop = false;
    bool justStarted = false;  // started since the last update: its time does not advance yet
    bool selected = false;     // chosen for a voice in this update
    int voice = -1;            // output voice, -1 while virtual
    std::uint64_t serial = 0;  // start order; the newer wins a tie for a voice
};

} // namespace arena::detail
