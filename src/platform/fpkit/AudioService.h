#pragma once
// The kit's audio service: one-shots heard at the player, through an
// AudioSource on this component's object (usually the player's camera). The
// last enabled service is the current one.
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class AudioClip;
class AudioSource;
namespace fpkit {

class AudioService : public Component {
public:
    static AudioService* Current() { return _current.Get(); }
    // Plays `clip` once at `volume` (0..1); nothing without a clip.
    void PlayOneShot(AudioClip* clip, float volume = 1);
    // Times PlayOneShot was given a clip.
    int Played() const { return _played; }

    void OnCreated() override;
    void OnEnabled() override { _current = this; }

private:
    static inline Ref<AudioService> _current;
    AudioSource* _source = nullptr;
    int _played = 0;
};

} // namespace fpkit
} // namespace arena
