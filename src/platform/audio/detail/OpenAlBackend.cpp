// OpenAL Soft output. Every source is listener-relative with distance
// attenuation off: the audio system computes gains and directions itself, so
// the silent output and this one agree on what is audible. Where the device
// has ALC_EXT_EFX each voice carries a low-pass filter for muffled sounds.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <cstdio>
#include <vector>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/audio/AudioClip.h"
#include "platform/audio/detail/AudioBackend.h"

namespace arena::detail {

namespace {

// Sends the process's standard error to /dev/null while it lives.
class QuietStderr {
public:
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    // Flushes first so that text already buffered still reaches the terminal. Descriptor 2 belongs
    // to the whole process, so output from other threads is dropped too while this lives. If
    // either dup or open fails, standard error stays as it was.
    QuietStderr() {
        std::fflush(stderr);
        _saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        // Descriptor 2 now refers to the same open file, so this one is no longer needed.
        if (null >= 0) ::close(null);
    }
    // Flushes before restoring, so that text buffered in the quiet period goes to /dev/null and
    // not to the terminal.
    ~QuietStderr() {
        if (_saved < 0) return;
        std::fflush(stderr);
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
    }
private:
    int _saved = -1;
#endif
};

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, bool loopback) : _device(device), _loopback(loopback) {}

    // Also cleans up after an Init that failed. The order matters: sources and filters are deleted
    // while their context is current, a context must not be current when it is destroyed, and the
    // device closes last. Without a context only the device is left to close.
    ~OpenAlBackend() override {
        if (_context) {
            MakeCurrent();
            if (!_sources.empty()) {
                for (ALuint s : _sources) alSourceStop(s);
                alDeleteSources(ALsizei(_sources.size()), _sources.data());
            }
            if (!_filters.empty()) _deleteFilters(ALsizei(_filters.size()), _filters.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(_context);
        }
        if (_device) alcCloseDevice(_device);
    }

    // Returns false when there is no context or not one source. Running out of sources early is no
    // failure: asked for 64 voices on a device that gives 32, it keeps 32 and VoiceCount() reports
    // that.
    bool Init(const ALCint* attributes, int voices) {
        _context = alcCreateContext(_device, attributes);
        if (!_context) return false;
        MakeCurrent();
        alDistanceModel(AL_NONE);
        for (int i = 0; i < voices; ++i) {
            ALuint s = 0;
            // Clears any older error, so that the check below speaks for alGenSources alone.
            alGetError();
            alGenSources(1, &s);
            if (alGetError() != AL_NO_ERROR) break;
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            _sources.push_back(s);
        }
        // Has to follow the loop above, because it makes one filter for each source obtained.
        InitFilters();
        // Without the extension both pointers stay null, and changes between BeginUpdate and
        // EndUpdate are not held back.
        if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
            _defer = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
            _process = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
        }
        if (_loopback)
            _render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(_device, "alcRenderSamplesSOFT"));
        const ALCchar* name = alcGetString(_device, ALC_DEVICE_SPECIFIER);
        _name = std::string("OpenAL Soft: ") + (_loopback ? "loopback" : (name ? name : "device"));
        if (alcIsExtensionPresent(_device, "ALC_SOFT_HRTF")) {
            ALCint hrtf = ALC_FALSE;
            // Asks for the state the device settled on, which can differ from the one requested in
            // the attributes.
            alcGetIntegerv(_device, ALC_HRTF_SOFT, 1, &hrtf);
            _name += hrtf ? ", HRTF on" : ", HRTF off";
        }
        return !_sources.empty();
    }

    std::string Name() const override { return _name; }
    bool IsSilent() const override { return false; }
    int VoiceCount() const override { return int(_sources.size()); }

    std::uint32_t CreateBuffer(const AudioClip& clip) override {
        MakeCurrent();
        ALuint b = 0;
        alGetError();
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        const auto samples = clip.Samples();
        alBufferData(b, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     ALsizei(samples.size_bytes()), clip.Frequency());
        if (alGetError() != AL_NO_ERROR) {
            // Gives the name back, so that a failed upload leaves no buffer behind.
            alDeleteBuffers(1, &b);
            return 0;
        }
        return b;
    }

    void DeleteBuffer(std::uint32_t buffer) override {
        MakeCurrent();
        ALuint b = buffer;
        alDeleteBuffers(1, &b);
    }

    // The voice index is not checked and must be below VoiceCount(). Like StopVoice, UpdateVoice
    // and SetMasterGain, this acts on whichever context is current, so BeginUpdate or another call
    // that makes this one current has to come first.
    void StartVoice(int voice, std::uint32_t buffer, bool loop, float offsetSeconds) override {
        const ALuint s = _sources[std::size_t(voice)];
        // OpenAL refuses to change the buffer of a source that is playing or paused.
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, ALint(buffer));
        alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(s, AL_SEC_OFFSET, offsetSeconds);
        alSourcePlay(s);
    }

    void StopVoice(int voice) override {
        const ALuint s = _sources[std::size_t(voice)];
        alSourceStop(s);
        // Detaches the buffer, since OpenAL will not delete one that a source still holds.
        alSourcei(s, AL_BUFFER, 0);
    }

    bool HasFilters() const override { return !_filters.empty(); }

    void UpdateVoice(int voice, float gain, float gainHF, float pitch, const float position[3]) override {
        const ALuint s = _sources[std::size_t(voice)];
        if (!_filters.empty()) {
            // Only a change of the low-pass touches the filter.
            float& last = _filterHF[std::size_t(voice)];
            // For gainHF going 1, 0.5, 0.5, 1: the first call does nothing, the second sets the
            // filter and attaches it, the third does nothing and the last detaches it.
            if (last != gainHF) {
                last = gainHF;
                const ALuint f = _filters[std::size_t(voice)];
                _filterf(f, AL_LOWPASS_GAIN, 1.0f);
                _filterf(f, AL_LOWPASS_GAINHF, gainHF);
                // A source copies the filter's settings when it is attached, so this must come
                // after them and be repeated on each change.
                alSourcei(s, AL_DIRECT_FILTER, gainHF < 1.0f ? ALint(f) : AL_FILTER_NULL);
            }
        }
        alSourcef(s, AL_GAIN, gain);
        alSourcef(s, AL_PITCH, pitch);
        alSourcefv(s, AL_POSITION, position);
    }

    void SetMasterGain(float gain) override { alListenerf(AL_GAIN, gain); }

    void BeginUpdate() override {
        MakeCurrent();
        if (_defer) _defer();
    }
    void EndUpdate() override {
        if (_process) _process();
    }

    // The pointer is looked up for loopback devices only, so a real device returns false here.
    // `out` needs room for two floats per frame: 512 frames take 1024 floats.
    bool Render(float* out, int frames) override {
        if (!_render) return false;
        MakeCurrent();
        _render(_device, out, frames);
        return true;
    }

private:
    // All or nothing: _filters is filled only once every filter exists and is a low-pass. A
    // non-empty _filters therefore also tells UpdateVoice and the destructor that their function
    // pointers are loaded.
    void InitFilters() {
        if (!alcIsExtensionPresent(_device, "ALC_EXT_EFX")) return;
        auto gen = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        _deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        auto filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        _filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        if (!gen || !_deleteFilters || !filteri || !_filterf) return;
        std::vector<ALuint> filters(_sources.size(), 0);
        alGetError();
        gen(ALsizei(filters.size()), filters.data());
        if (alGetError() != AL_NO_ERROR) return;
        for (ALuint f : filters) filteri(f, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        // One check covers the loop, because OpenAL keeps the first error until it is read.
        if (alGetError() != AL_NO_ERROR) {
            _deleteFilters(ALsizei(filters.size()), filters.data());
            return;
        }
        _filters = std::move(filters);
        // Matches new sources, which have no filter attached, so a voice that is never muffled
        // never touches its filter.
        _filterHF.assign(_filters.size(), 1.0f);
    }

    // The current context is shared by the whole process, so another one may have replaced it
    // since the last call.
    void MakeCurrent() {
        if (alcGetCurrentContext() != _context) alcMakeContextCurrent(_context);
    }

    // Owned: closed by the destructor.
    ALCdevice* _device;
    ALCcontext* _context = nullptr;
    bool _loopback;
    std::vector<ALuint> _sources;
    std::string _name;
    LPALDEFERUPDATESSOFT _defer = nullptr;
    LPALPROCESSUPDATESSOFT _process = nullptr;
    LPALCRENDERSAMPLESSOFT _render = nullptr;
    std::vector<ALuint> _filters; // one low-pass per voice; empty without EFX
    // The gainHF last applied to each voice, with the same index as _filters.
    std::vector<float> _filterHF;
    LPALDELETEFILTERS _deleteFilters = nullptr;
    LPALFILTERF _filterf = nullptr;
};

} // namespace

std::unique_ptr<AudioBackend> MakeDeviceBackend(int voices, int hrtf) {
    ALCdevice* device = nullptr;
    {
        // OpenAL Soft tries one system library after another (PipeWire,
        // PulseAudio, ALSA ...), and each writes its own complaints to the
        // terminal when there is no device: those go nowhere while it looks.
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) return nullptr;
    // The backend owns the device from here on, so returning nullptr below closes it too.
    auto backend = std::make_unique<OpenAlBackend>(device, false);
    // Left alone, OpenAL Soft turns HRTF on where the output reports headphones.
    const ALCint attributes[] = {ALC_HRTF_SOFT, hrtf < 0 ? ALC_DONT_CARE_SOFT : hrtf > 0 ? ALC_TRUE : ALC_FALSE, 0};
    // Without the HRTF extension the attribute is not passed, and `hrtf` has no effect.
    if (!backend->Init(alcIsExtensionPresent(device, "ALC_SOFT_HRTF") ? attributes : nullptr, voices)) return nullptr;
    return backend;
}

std::unique_ptr<AudioBackend> MakeLoopbackBackend(int voices, int frequency, bool hrtf, std::string* why) {
    // `why` may be null when the caller does not want the reason.
    auto fail = [&](const char* reason) -> std::unique_ptr<AudioBackend> {
        if (why) *why = reason;
        return nullptr;
    };
    // No device is open yet, so this and the two lookups below ask the library itself through a
    // null device.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("ALC_SOFT_loopback is not available");
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    if (!open || !supported) return fail("ALC_SOFT_loopback functions are missing");
    ALCdevice* device = open(nullptr);
    if (!device) return fail("the loopback device could not be opened");
    // Taken over before the format check, so that each later failure closes the device through the
    // destructor.
    auto backend = std::make_unique<OpenAlBackend>(device, true);
    if (!supported(device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
        return fail("the loopback device cannot render stereo float at this rate");
    // Plain stereo panning unless HRTF is asked for.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, hrtf ? ALC_TRUE : ALC_FALSE, 0};
    if (!backend->Init(attributes, voices)) return fail("the loopback context could not be made");
    return backend;
}

} // namespace arena::detail
