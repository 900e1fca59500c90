#pragma once
// The output behind the audio system: OpenAL Soft (a device or a loopback
// device rendering to memory) or nothing at all. Voices are numbered 0..VoiceCount-1.
#include <cstdint>
#include <memory>
#include <string>

namespace arena {
class AudioClip;
}

namespace arena::detail {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string Name() const = 0;
    virtual bool IsSilent() const = 0;
    virtual int VoiceCount() const = 0;

    // 0 when the clip cannot be uploaded.
    virtual std::uint32_t CreateBuffer(const AudioClip& clip) = 0;
    virtual void DeleteBuffer(std::uint32_t buffer) = 0;

    virtual void StartVoice(int voice, std::uint32_t buffer, bool loop, float offsetSeconds) = 0;
    virtual void StopVoice(int voice) = 0;
    // gain 0..1, gainHF 0..1 (a low-pass: the share of high frequencies kept;
    // ignored where the output has no filters), pitch > 0, position: a
    // direction in listener space (OpenAL axes).
    virtual void UpdateVoice(int voice, float gain, float gainHF, float pitch, const float position[3]) = 0;
    // Whether gainHF is heard (OpenAL Soft's EFX filters).
    virtual bool HasFilters() const { return false; }
    virtual void SetMasterGain(float gain) = 0;

    // Begin/End bracket one frame's changes so that they are heard together.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}

    // Loopback only: mixes `frames` stereo float frames into `out`.
    virtual bool Render(float* /*out*/, int /*frames*/) { return false; }
};

// A backend that plays nothing but accepts every call.
std::unique_ptr<AudioBackend> MakeSilentBackend(int voices);
// The default output device; nullptr when none opens. `hrtf`: -1 leaves it
// to the device (OpenAL Soft turns it on for headphones), 0 off, 1 on.
std::unique_ptr<AudioBackend> MakeDeviceBackend(int voices, int hrtf);
// A loopback device at `frequency` Hz, stereo float (binaural with `hrtf`);
// nullptr (and `why`) when the ALC_SOFT_loopback extension is missing or the
// device cannot be made.
std::unique_ptr<AudioBackend> MakeLoopbackBackend(int voices, int frequency, bool hrtf, std::string* why);

} // namespace arena::detail
