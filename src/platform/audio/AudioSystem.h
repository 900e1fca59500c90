#pragma once
// The sound of the game: plays AudioSource clips and one-shots through OpenAL
// Soft, heard by the current AudioListener at the global volume.
//
// Output. By default the system opens the default sound device; when none opens
// (a machine or container without a sound card) it falls back to the silent
// output, which plays nothing but keeps every playback state exactly as if it
// did. A loopback output renders into memory on request (tests). Which output
// is in use is logged once per process.
//
// Each frame (Render stage, after every object has moved) the system advances
// every playing clip by the real time elapsed, reads the listener's transform,
// works out each sound's gain from its volume and distance, and hands the
// fixed pool of output voices to the loudest sounds (ties: the most recently
// started). Sounds left without a voice are virtual: they go on playing in
// silence. Starting a source costs no allocation; uploading a clip to the
// output happens the first time it is heard.
//
// Limitations:
// Walls. A few times a second (OcclusionInterval) the system casts one ray
// from the listener to each audible 3D source on the OcclusionMask layers;
// a source with a wall in the way glides to OccludedGain and, on OpenAL Soft
// with EFX, a low-pass keeping OccludedGainHF of its high frequencies. A
// source is tested the first time it is heard, so a shot behind a wall is
// muffled from its start. The rays are spread over the interval. A system
// made with AudioOutput::Silent casts none: nothing is heard there.
//
// Headphones. On a device, OpenAL Soft's HRTF is left to the device by
// default (it turns it on where the output reports headphones); the
// output's name says whether it is on.
//
//  - no Doppler shift, reverb or cones;
//  - stereo clips are not panned (OpenAL plays them as they are);
//  - the output voices follow the game's frame: a sound starts or moves at the
//    next audio update, not at the call;
//  - playback time follows the engine's real-time clock, so a frame that
//    stalls lets a virtual sound run ahead of what was heard.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/detail/Playback.h"
#include "platform/base/Math.h"
#include "platform/core/Engine.h"

namespace arena {

class AudioClip;
class AudioSource;
class PhysicsWorld;
namespace detail {
class AudioBackend;
} // namespace detail

enum class AudioOutput {
    Device,   // the default sound device, silent when none opens
    Silent,   // never opens a device
    Loopback, // renders on RenderLoopback; silent when the extension is missing
};

struct AudioOptions {
    AudioOutput Output = AudioOutput::Device;
    // Output voices heard at once, 1..255.
    int Voices = 32;
    // One-shots alive at once across all sources, 1..1024; a new one past the
    // limit takes the slot of the oldest.
    int MaxOneShots = 64;
    // Loopback sample rate, Hz, 8000..192000.
    int LoopbackFrequency = 44100;
    // Physics layers that muffle sound (walls); 0 turns the wall test off.
    std::uint32_t OcclusionMask = 0;
    // Seconds between two wall tests of one source, 0.05..2.
    float OcclusionInterval = 0.25f;
    // Gain of a source fully behind a wall, 0..1 (0.35: about 9 dB less).
    float OccludedGain = 0.35f;
    // High frequencies kept behind a wall, 0..1 (the low-pass).
    float OccludedGainHF = 0.2f;
    // HRTF on a device: -1 the device decides (headphones), 0 off, 1 on.
    int Hrtf = -1;
    // Loopback only: render with HRTF (binaural) instead of plain panning.
    bool LoopbackHrtf = false;
};

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioOptions options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of the current engine, or nullptr.
    static AudioSystem* Current();

    const std::string& OutputName() const { return _outputName; }
    bool IsSilent() const;
    int VoiceCount() const { return int(_voices.size()); }
    int VoicesInUse() const { return _voicesInUse; }
    int OneShotsPlaying() const;
    // Wall tests (rays) cast since the system was made.
    std::uint64_t OcclusionTests() const { return _occlusionTests; }
    bool HasFilters() const;

    // Applies the frame's changes: called by the engine's Render stage.
    void Render() override;
    // Advances by `dt` seconds and applies all changes (Render uses the
    // engine's real-time step).
    void Update(float dt);
    void Shutdown() override;

    // Loopback output only: mixes `frames` stereo frames (2 floats each,
    // -1..1) of what is playing now into `out`. False for other outputs.
    bool RenderLoopback(float* out, int frames);

    // Called when a clip dies: its voices stop and its output buffer goes.
    static void ForgetClip(const AudioClip& clip);

private:
    friend class AudioSource;
    struct Voice {
        detail::Playback* owner = nullptr;
        std::uint32_t buffer = 0;
    };
    struct OneShot {
        detail::Playback play;
        AudioSource* source = nullptr;
        float volumeScale = 1;
    };

    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);
    void StartOneShot(AudioSource* source, AudioClip* clip, float volumeScale);
    void StopOneShotsOf(const AudioSource* source);
    void Release(detail::Playback& p);
    std::uint32_t BufferOf(const AudioClip& clip);
    void Forget(const AudioClip& clip);
    void AssignVoices();
    void UpdateOcclusion(AudioSource& source, const Vec3& ears, float dt);

    AudioOptions _options;
    std::unique_ptr<detail::AudioBackend> _backend;
    std::string _outputName;
    std::vector<AudioSource*> _sources;
    std::vector<OneShot> _oneShots; // fixed size; an entry with no source is free
    std::vector<Voice> _voices;
    std::vector<detail::Playback*> _candidates; // reserved to sources + one-shots
    struct Upload {
        const AudioClip* clip;
        std::uint32_t buffer;
    };
    std::vector<Upload> _uploaded;
    int _voicesInUse = 0;
    std::uint64_t _serial = 0;
    double _lastRealTime = -1;
    std::uint64_t _occlusionTests = 0;
    std::uint64_t _updates = 0;
    const PhysicsWorld* _physics = nullptr; // this update's, for the wall test
    float _occlusionStagger = 0; // spreads the first tests of new sources over the interval
};

} // namespace arena
