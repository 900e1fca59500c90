/*
 * Keeps the playback state of one emitter and leaves the output to the audio system. Calls here
 * change flags, time and settings; the system reads them at its next update, moves time on and
 * hands out voices. Attach is tried on enable and again by Play and PlayOneShot, so a source
 * enabled before a system exists can join later. A voice takes its start position and loop mode
 * only when it starts, so Play, SetTime and SetLoop release it to make a change heard.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace arena {

// The system holds raw pointers to this source in its list and its one-shots, so they must go
// before the memory does.
AudioSource::~AudioSource() { Detach(); }

void AudioSource::Attach() {
    if (_system || !IsActiveAndEnabled()) return;
    if (AudioSystem* s = AudioSystem::Current()) s->AddSource(this);
}

void AudioSource::Detach() {
    if (_system) _system->RemoveSource(this);
}

void AudioSource::OnEnabled() {
    Attach();
    if (_playOnEnable) Play();
}

void AudioSource::OnDisabled() {
    Stop();
    Detach();
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == Clip()) return;
    Stop();
    _main.clip = clip;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    Attach();
    if (_system) _system->Release(_main);
    _playing = Clip() != nullptr;
    _paused = false;
    _main.time = 0;
    _main.gain = 0;
    // The next update clears this flag instead of adding its step, so the clip is heard from 0 and
    // not from one frame in.
    _main.justStarted = true;
    _occlusionClock = -1; // tested afresh where it now is
    if (_system) _main.serial = ++_system->_serial;
}

void AudioSource::Pause() {
    if (_playing) _paused = true;
}

void AudioSource::UnPause() {
    if (!_playing || !_paused) return;
    _paused = false;
    _main.justStarted = true; // the paused frame's time is not counted
    _occlusionClock = -1;     // the walls may have changed while it was held
}

void AudioSource::Stop() {
    if (_system) {
        _system->Release(_main);
        _system->StopOneShotsOf(this);
    }
    _playing = false;
    _paused = false;
    _main.time = 0;
    _main.gain = 0;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    Attach();
    // A playing clip keeps its wall test current; otherwise the last result may be old, so the
    // source is tested at once.
    if (!IsPlaying()) _occlusionClock = -1;
    if (_system) _system->StartOneShot(this, clip, volumeScale);
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* clip = Clip();
    const float length = clip ? clip->Length() : 0.0f;
    _main.time = std::clamp(seconds, 0.0f, length);
    if (_system) _system->Release(_main); // heard again from the new place at the next update
}

void AudioSource::SetLoop(bool loop) {
    if (loop == _main.loop) return;
    _main.loop = loop;
    if (_system) _system->Release(_main); // the voice picks the new mode up at the next update
}

void AudioSource::SetCategory(int category) { _category = std::clamp(category, 0, kAudioCategories - 1); }
void AudioSource::SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }
void AudioSource::SetPitch(float pitch) { _main.pitch = std::clamp(pitch, 0.05f, 4.0f); }
void AudioSource::SetSpatialBlend(float blend) { _spatialBlend = std::clamp(blend, 0.0f, 1.0f); }
void AudioSource::SetMinDistance(float metres) {
    _minDistance = std::max(metres, 0.01f);
    // Max stays above min: a min of 600 with a max of 500 lifts max to 606.
    _maxDistance = std::max(_maxDistance, _minDistance * 1.01f);
}
void AudioSource::SetMaxDistance(float metres) { _maxDistance = std::max(metres, _minDistance * 1.01f); }

} // namespace arena
