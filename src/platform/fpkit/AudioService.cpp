/*
 * Plays one-shot clips through the owner's AudioSource, adding one if needed; a source already
 * present keeps its own spatial blend.
 */
#include "platform/fpkit/AudioService.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace arena::fpkit {

void AudioService::OnCreated() {
    _source = GetComponent<AudioSource>();
    if (!_source) {
        _source = Owner()->AddComponent<AudioSource>();
        _source->SetSpatialBlend(0); // at the listener
    }
}

void AudioService::PlayOneShot(AudioClip* clip, float volume) {
    // Before OnCreated there is no source, so nothing plays or counts.
    if (!clip || !_source) return;
    ++_played;
    _source->PlayOneShot(clip, volume);
}

} // namespace arena::fpkit
