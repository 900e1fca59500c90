/*
 * Turns the state of sources and one-shots into sound once per update. Render measures the real
 * time passed and calls Update, which moves each playback on, settles its wall muffling, works out
 * gain and direction, and gathers the audible ones as candidates; AssignVoices then gives the
 * backend's voices to the loudest. A playback and its voice refer to each other, and Release is
 * the one place that undoes the link, so the count of voices in use stays right. A clip is
 * uploaded when it first wins a voice, and its buffer goes when the clip dies or the system shuts
 * down.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/detail/AudioBackend.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace arena {

namespace {

// Lists the systems alive in the process, as a dying clip may have buffers in several of them. A
// static inside the function is built on first use, so the order of static construction does not
// matter.
std::vector<AudioSystem*>& LiveSystems() {
    static std::vector<AudioSystem*> systems;
    return systems;
}
bool g_outputLogged = false;

// Moves a playback on by `dt` seconds; false once a non-looping clip has ended
// or the clip is gone.
bool Advance(detail::Playback& p, float dt) {
    const AudioClip* clip = p.clip.Get();
    if (!clip || clip->Frames() == 0) return false;
    if (p.justStarted) p.justStarted = false;
    else p.time += dt * p.pitch;
    const float length = clip->Length();
    if (p.time >= length) {
        if (!p.loop) return false;
        // fmod also covers a step longer than the clip: time 2.5 in a clip of 1 s goes on at 0.5.
        p.time = std::fmod(p.time, length);
    }
    return true;
}

struct ListenerPose {
    Vec3 position{0};
    Quat inverseRotation = Identity();
};

// Gain and listener-space direction of a sound of `source` at `volume`.
void Place(detail::Playback& p, const AudioSource& source, float volume, const ListenerPose& ears,
           const AudioOptions& options) {
    const float blend = source.SpatialBlend();
    const Vec3 local = ears.inverseRotation * (source.Owner()->GetTransform().Position() - ears.position);
    const float distance = glm::length(local);
    const float attenuation = DistanceGain(source.Rolloff(), distance, source.MinDistance(), source.MaxDistance());
    // A wall muffles the 3D share of the sound only.
    const float wall = blend * source.Occlusion();
    // Example: volume 0.8, category 1, blend 0.5, attenuation 0.5 and full occlusion at
    // OccludedGain 0.35 give 0.8 x 0.75 x 0.675 = 0.405. The 2D half is not attenuated, and the
    // wall has only half its effect.
    p.gain = volume * AudioListener::CategoryVolume(source.Category()) * ((1.0f - blend) + blend * attenuation) *
             (1.0f + wall * (options.OccludedGain - 1.0f));
    p.gainHF = 1.0f + wall * (options.OccludedGainHF - 1.0f);
    // Straight ahead is the centre of the stereo image; a 2D sound sits there.
    const Vec3 ahead = kForward;
    // At the listener's own position there is no direction to divide out, so the sound is centred.
    const Vec3 direction = distance > 1e-4f ? local / distance : ahead;
    Vec3 mixed = blend * direction + (1.0f - blend) * ahead;
    const float length = glm::length(mixed);
    // Opposite directions can cancel: a source straight behind at blend 0.5 gives a zero vector.
    mixed = length > 1e-4f ? mixed / length : ahead;
    // OpenAL's listener looks down -Z with +X to the right.
    p.position[0] = mixed.x;
    p.position[1] = mixed.y;
    p.position[2] = -mixed.z;
}

// Serial rises with each start that reaches the system, so at equal gain the later start wins.
bool Louder(const detail::Playback* a, const detail::Playback* b) {
    if (a->gain != b->gain) return a->gain > b->gain;
    return a->serial > b->serial;
}

} // namespace

AudioSystem::AudioSystem(AudioOptions options) : _options(options) {
    _options.Voices = std::clamp(_options.Voices, 1, 255);
    _options.MaxOneShots = std::clamp(_options.MaxOneShots, 1, 1024);
    _options.LoopbackFrequency = std::clamp(_options.LoopbackFrequency, 8000, 192000);
    _options.OcclusionInterval = std::clamp(_options.OcclusionInterval, 0.05f, 2.0f);
    _options.OccludedGain = std::clamp(_options.OccludedGain, 0.0f, 1.0f);
    _options.OccludedGainHF = std::clamp(_options.OccludedGainHF, 0.0f, 1.0f);
    _options.Hrtf = std::clamp(_options.Hrtf, -1, 1);
    std::string why;
    switch (_options.Output) {
    case AudioOutput::Device:
        _backend = detail::MakeDeviceBackend(_options.Voices, _options.Hrtf);
        if (!_backend) why = "no sound device could be opened";
        break;
    case AudioOutput::Loopback:
        _backend = detail::MakeLoopbackBackend(_options.Voices, _options.LoopbackFrequency, _options.LoopbackHrtf, &why);
        break;
    case AudioOutput::Silent:
        why = "silent output asked for";
        break;
    }
    // From here on _backend is not null, so the other methods call it unchecked.
    if (!_backend) _backend = detail::MakeSilentBackend(_options.Voices);
    _outputName = _backend->Name();
    _voices.resize(std::size_t(_backend->VoiceCount()));
    // Not resized after this, because voices and candidates hold pointers into the slots.
    _oneShots.resize(std::size_t(_options.MaxOneShots));
    _candidates.reserve(_oneShots.size() + 64);
    _backend->SetMasterGain(AudioListener::EffectiveVolume());
    LiveSystems().push_back(this);

    const std::string reason = why.empty() ? std::string() : " (" + why + ")";
    if (!g_outputLogged) {
        g_outputLogged = true;
        if (_options.Output == AudioOutput::Device && _backend->IsSilent()) Log::Info("no audio device, sound off");
        else Log::Info("audio: {} output, {} voices{}", _outputName, _voices.size(), reason);
    } else {
        Log::Debug("audio: {} output, {} voices{}", _outputName, _voices.size(), reason);
    }
}

AudioSystem::~AudioSystem() {
    Shutdown();
    auto& live = LiveSystems();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

bool AudioSystem::IsSilent() const { return _backend->IsSilent(); }
bool AudioSystem::HasFilters() const { return _backend->HasFilters(); }

int AudioSystem::OneShotsPlaying() const {
    return int(std::count_if(_oneShots.begin(), _oneShots.end(), [](const OneShot& o) { return o.source != nullptr; }));
}

// Order matters: voices are released first and buffers deleted after, because OpenAL does not
// delete a buffer still attached to a source. Sources get a null _system, so they may outlive this
// object and attach to another. A second call finds empty lists and changes nothing.
void AudioSystem::Shutdown() {
    for (AudioSource* s : _sources) {
        Release(s->_main);
        s->_system = nullptr;
        s->_index = -1;
    }
    _sources.clear();
    for (OneShot& o : _oneShots) {
        Release(o.play);
        o.source = nullptr;
        o.play.clip.Reset();
    }
    for (const Upload& u : _uploaded) {
        _backend->DeleteBuffer(u.buffer);
        --u.clip->_uploads;
    }
    _uploaded.clear();
}

void AudioSystem::AddSource(AudioSource* source) {
    source->_system = this;
    source->_index = int(_sources.size());
    _sources.push_back(source);
    // Room for everything that could become a candidate, so the push_back calls in Update do not
    // allocate.
    _candidates.reserve(_sources.size() + _oneShots.size());
}

void AudioSystem::RemoveSource(AudioSource* source) {
    Release(source->_main);
    StopOneShotsOf(source);
    const int i = source->_index;
    if (i >= 0 && i < int(_sources.size()) && _sources[std::size_t(i)] == source) {
        // The last source fills the gap, so nothing has to shift; its _index must follow it.
        _sources[std::size_t(i)] = _sources.back();
        _sources[std::size_t(i)]->_index = i;
        _sources.pop_back();
    }
    source->_system = nullptr;
    // Cleared after the swap, which writes i back into this source when it is the last in the
    // list.
    source->_index = -1;
}

// Takes the first free slot, or the lowest serial when none is free: with slots started as 7, 5
// and 9, the one with 5 is cut off.
void AudioSystem::StartOneShot(AudioSource* source, AudioClip* clip, float volumeScale) {
    OneShot* slot = nullptr;
    for (OneShot& o : _oneShots) {
        if (!o.source) {
            slot = &o;
            break;
        }
        if (!slot || o.play.serial < slot->play.serial) slot = &o;
    }
    Release(slot->play);
    slot->source = source;
    slot->volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    slot->play.clip = clip;
    slot->play.time = 0;
    slot->play.loop = false;
    // Pitch is copied and stays fixed for this shot, while volume, position and distances are read
    // from the source at each update.
    slot->play.pitch = source->Pitch();
    slot->play.justStarted = true;
    slot->play.serial = ++_serial;
}

void AudioSystem::StopOneShotsOf(const AudioSource* source) {
    for (OneShot& o : _oneShots) {
        if (o.source != source) continue;
        Release(o.play);
        o.source = nullptr;
        o.play.clip.Reset();
    }
}

// Leaves time and clip alone, so a playback that merely lost its voice goes on as virtual. Does
// nothing without a voice, so callers need not check.
void AudioSystem::Release(detail::Playback& p) {
    if (p.voice < 0) return;
    _backend->StopVoice(p.voice);
    _voices[std::size_t(p.voice)] = Voice{};
    --_voicesInUse;
    p.voice = -1;
}

// Uploads on first need and remembers the buffer. A 0 is not stored, so a refused clip is tried
// again at the next update that would give it a voice.
std::uint32_t AudioSystem::BufferOf(const AudioClip& clip) {
    for (const Upload& u : _uploaded)
        if (u.clip == &clip) return u.buffer;
    const std::uint32_t buffer = _backend->CreateBuffer(clip);
    if (buffer != 0) {
        _uploaded.push_back({&clip, buffer});
        ++clip._uploads;
    }
    return buffer;
}

void AudioSystem::Forget(const AudioClip& clip) {
    for (std::size_t i = 0; i < _uploaded.size(); ++i) {
        if (_uploaded[i].clip != &clip) continue;
        const std::uint32_t buffer = _uploaded[i].buffer;
        for (Voice& v : _voices)
            if (v.owner && v.buffer == buffer) Release(*v.owner);
        _backend->DeleteBuffer(buffer);
        --clip._uploads;
        _uploaded[i] = _uploaded.back();
        _uploaded.pop_back();
        return;
    }
}

void AudioSystem::ForgetClip(const AudioClip& clip) {
    for (AudioSystem* s : LiveSystems()) s->Forget(clip);
}

void AudioSystem::Render() {
    Engine* engine = Engine::TryCurrent();
    const double now = engine ? engine->GetClock().realTime : 0.0;
    // The first call has no earlier time to measure from and steps 0; a clock that went back also
    // gives 0.
    const float dt = _lastRealTime < 0 ? 0.0f : float(std::max(0.0, now - _lastRealTime));
    _lastRealTime = now;
    Update(dt);
}

void AudioSystem::Update(float dt) {
    // Counts from 1, so the initial _occlusionUpdate of 0 in a new source does not match.
    ++_updates;
    // The walls of this engine's physics world (looked up once an update).
    if (_options.OcclusionMask != 0) {
        Engine* engine = Engine::TryCurrent();
        _physics = engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
    }
    ListenerPose ears;
    if (const AudioListener* listener = AudioListener::Current()) {
        const Transform& t = listener->Owner()->GetTransform();
        ears.position = t.Position();
        ears.inverseRotation = glm::inverse(glm::normalize(t.Rotation()));
    }

    _candidates.clear();
    for (AudioSource* s : _sources) {
        detail::Playback& p = s->_main;
        if (!s->IsPlaying()) {
            // A paused source gives its voice up too; its time stays, so after UnPause a voice
            // starts from there.
            Release(p);
            continue;
        }
        if (!Advance(p, dt)) {
            s->_playing = false;
            s->_paused = false;
            p.time = 0;
            Release(p);
            continue;
        }
        UpdateOcclusion(*s, ears.position, dt);
        Place(p, *s, s->_volume, ears, _options);
        if (p.gain > 0) _candidates.push_back(&p);
        else Release(p);
    }
    for (OneShot& o : _oneShots) {
        if (!o.source) continue;
        if (!Advance(o.play, dt)) {
            Release(o.play);
            o.source = nullptr;
            o.play.clip.Reset();
            continue;
        }
        UpdateOcclusion(*o.source, ears.position, dt);
        Place(o.play, *o.source, o.source->_volume * o.volumeScale, ears, _options);
        if (o.play.gain > 0) _candidates.push_back(&o.play);
        else Release(o.play);
    }
    AssignVoices();
}

void AudioSystem::UpdateOcclusion(AudioSource& s, const Vec3& ears, float dt) {
    if (s._occlusionUpdate == _updates) return; // a source with several one-shots
    s._occlusionUpdate = _updates;
    // A run that never makes a sound (headless, benchmarks) hears no walls either.
    if (_options.OcclusionMask == 0 || !s._occludable || s._spatialBlend <= 0 || _options.Output == AudioOutput::Silent) {
        s._occlusion = s._occlusionTarget = 0;
        return;
    }
    // A negative clock marks a source to be tested at once and without a glide; the code below
    // leaves it at 0 or above.
    const bool first = s._occlusionClock < 0;
    s._occlusionClock -= dt;
    if (s._occlusionClock <= 0) {
        const Vec3 at = s.Owner()->GetTransform().Position();
        const Vec3 toSource = at - ears;
        const float distance = glm::length(toSource);
        // Out of range the test would be wasted; it runs when the sound comes in.
        if (distance >= s._maxDistance && !first) {
            // Zero keeps the test due at each update without counting as a first one, so the
            // muffling glides when the source comes into range.
            s._occlusionClock = 0;
            return;
        }
        bool blocked = false;
        // The last half metre is left out: the source's own body or the
        // floor it stands on does not count as a wall.
        const PhysicsWorld* physics = _physics;
        if (physics && distance > 0.6f) {
            RaycastHit hit;
            blocked = physics->Raycast(ears, toSource / distance, distance - 0.5f, _options.OcclusionMask, hit);
            ++_occlusionTests;
        }
        s._occlusionTarget = blocked ? 1.0f : 0.0f;
        if (first) {
            s._occlusion = s._occlusionTarget;
            // Spread the newcomers' next tests over the interval.
            _occlusionStagger = std::fmod(_occlusionStagger + 0.37f * _options.OcclusionInterval, _options.OcclusionInterval);
            // At an interval of 0.25 the offsets go 0.0925, 0.185, 0.0275 and so on.
            s._occlusionClock = _occlusionStagger + 1e-3f;
        } else {
            // Adding keeps the remainder: a clock at -0.02 becomes 0.23, so the average rate
            // holds. After a step longer than the interval the sum can still be negative, and the
            // clock then gets one full interval.
            s._occlusionClock += _options.OcclusionInterval;
            if (s._occlusionClock <= 0) s._occlusionClock = _options.OcclusionInterval;
        }
    }
    // Glide, so that walking past a corner does not click.
    const float step = dt / 0.1f;
    if (s._occlusion < s._occlusionTarget) s._occlusion = std::min(s._occlusionTarget, s._occlusion + step);
    else s._occlusion = std::max(s._occlusionTarget, s._occlusion - step);
}

// Only the split between winners and losers matters, not the order within either, so nth_element
// is enough. Losers free their voices before the loop hands any out, so a newcomer can take one in
// the same update.
void AudioSystem::AssignVoices() {
    const std::size_t pool = _voices.size();
    const std::size_t heard = std::min(pool, _candidates.size());
    if (_candidates.size() > pool)
        std::nth_element(_candidates.begin(), _candidates.begin() + std::ptrdiff_t(pool), _candidates.end(), Louder);
    for (std::size_t i = heard; i < _candidates.size(); ++i) Release(*_candidates[i]);

    _backend->BeginUpdate();
    _backend->SetMasterGain(AudioListener::EffectiveVolume());
    std::size_t nextFree = 0;
    for (std::size_t i = 0; i < heard; ++i) {
        detail::Playback& p = *_candidates[i];
        if (p.voice >= 0) {
            _backend->UpdateVoice(p.voice, p.gain, p.gainHF, p.pitch, p.position);
            continue;
        }
        while (nextFree < pool && _voices[nextFree].owner) ++nextFree;
        if (nextFree == pool) break; // cannot happen: every voice past `heard` was released
        const std::uint32_t buffer = BufferOf(*p.clip.Get());
        if (buffer == 0) continue; // the output refused the clip: it stays virtual
        const int v = int(nextFree);
        _voices[nextFree] = Voice{&p, buffer};
        ++_voicesInUse;
        p.voice = v;
        // Gain and position are set before the start, so the first samples are not played with the
        // values of the voice's previous sound.
        _backend->UpdateVoice(v, p.gain, p.gainHF, p.pitch, p.position);
        _backend->StartVoice(v, buffer, p.loop, p.time);
    }
    _backend->EndUpdate();
}

bool AudioSystem::RenderLoopback(float* out, int frames) { return _backend->Render(out, frames); }

} // namespace arena
