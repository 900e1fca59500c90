#pragma once
// A sound emitter on a scene object: one clip of its own (Play / Pause /
// UnPause / Stop) plus any number of one-shots laid on top (PlayOneShot).
//
// The playback state is kept here and advanced by the AudioSystem in real time,
// whatever the output: with no sound device (the silent output) IsPlaying,
// Time and the end of a non-looping clip behave exactly as when heard.
// A playing source that gets no output voice (the pool is full of louder
// sounds, or it is out of range) is virtual: it keeps playing silently and is
// heard again from where it has got to once it wins a voice.
//
// Without an AudioSystem in the current engine nothing advances: a started
// clip stays playing at Time 0 until stopped.
//
// Volume heard = source volume x distance gain x category volume x global
// volume, less when a wall is in the way.
//
// Hooks: none per frame. Disabling the component or deactivating its object
// stops the clip and its one-shots; PlayOnEnable starts the clip on enable.
#include "platform/audio/Attenuation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/detail/Playback.h"
#include "platform/core/Component.h"

namespace arena {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    // The source's own clip. Setting another clip stops it.
    AudioClip* Clip() const { return _main.clip.Get(); }
    void SetClip(AudioClip* clip);

    // Starts the clip from its beginning (also when paused). Ignored without a
    // clip or while the component is not active and enabled.
    void Play();
    // Holds the clip where it is; IsPlaying turns false. No effect when stopped.
    void Pause();
    // Goes on from where Pause held it. No effect unless paused.
    void UnPause();
    // Stops the clip and every one-shot of this source; Time goes back to 0.
    void Stop();
    // The clip is playing and not paused (one-shots do not count).
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _playing && _paused; }
    // Playing but not heard at the moment (no voice, or silent at the listener).
    bool IsVirtual() const { return IsPlaying() && _main.voice < 0; }

    // Plays `clip` once on top of whatever this source plays, at the source's
    // volume times `volumeScale` (0..1), with the source's 3D settings and
    // pitch. Pause does not hold one-shots. Ignored while not active and enabled.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    // Position in the clip, seconds (0..clip length).
    float Time() const { return _main.time; }
    void SetTime(float seconds);

    bool Loop() const { return _main.loop; }
    void SetLoop(bool loop);
    // 0..1.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // Playback speed factor, 0.05..4 (1 = as recorded); also shifts the pitch.
    float Pitch() const { return _main.pitch; }
    void SetPitch(float pitch);
    // 0 = 2D (same everywhere, centred), 1 = fully 3D (attenuated and panned).
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    // Metres. Full volume up to MinDistance (> 0), silent from MaxDistance (> MinDistance) on.
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float metres);
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float metres);
    AudioRolloff Rolloff() const { return _rolloff; }
    void SetRolloff(AudioRolloff rolloff) { _rolloff = rolloff; }
    // The mixer group whose volume (AudioListener::SetCategoryVolume) scales
    // this source, 0..kAudioCategories-1; default 0.
    int Category() const { return _category; }
    void SetCategory(int category);
    // Whether walls between this source and the listener muffle it (see
    // AudioOptions::OcclusionMask). Default on; 2D sounds are never muffled.
    bool Occludable() const { return _occludable; }
    void SetOccludable(bool occludable) { _occludable = occludable; }
    // 0 = nothing in the way, 1 = fully behind a wall, as of the last update
    // (it glides between the two over a tenth of a second).
    float Occlusion() const { return _occlusion; }

    // Starts the clip each time the component is enabled.
    bool PlayOnEnable() const { return _playOnEnable; }
    void SetPlayOnEnable(bool play) { _playOnEnable = play; }

    // Gain 0..1 at the listener as of the last audio update (volume and
    // distance; the global volume not included). 0 when not playing.
    float Audibility() const { return IsPlaying() ? _main.gain : 0.0f; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AudioSystem;
    void Attach();
    void Detach();

    detail::Playback _main;
    float _volume = 1;
    float _spatialBlend = 1;
    float _minDistance = 1;
    float _maxDistance = 500;
    AudioRolloff _rolloff = AudioRolloff::Logarithmic;
    int _category = 0;
    bool _occludable = true;
    // Occlusion state, kept by the audio system.
    float _occlusion = 0;
    float _occlusionTarget = 0;
    float _occlusionClock = -1; // seconds to the next wall test; < 0: never tested
    std::uint64_t _occlusionUpdate = 0; // the audio update that last saw to it
    bool _playing = false;
    bool _paused = false;
    bool _playOnEnable = false;
    AudioSystem* _system = nullptr;
    int _index = -1; // in the system's source list
};

} // namespace arena
