/*
 * Keeps the enabled listeners and the volume settings in one state shared by the whole process;
 * enabling appends a listener, disabling or destroying removes it, and the front of the list is
 * current.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace arena {

namespace {
struct ListenerState {
    std::vector<AudioListener*> enabled; // in the order they were enabled
    float volume = 1;
    bool muted = false;
    // Entries without an initialiser start at 0, so a ninth category would be silent until given a
    // 1 here.
    float categories[kAudioCategories] = {1, 1, 1, 1, 1, 1, 1, 1};
};
ListenerState& State() {
    static ListenerState s;
    return s;
}
void Remove(AudioListener* l) {
    auto& v = State().enabled;
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
}
} // namespace

AudioListener::~AudioListener() { Remove(this); }

AudioListener* AudioListener::Current() {
    auto& v = State().enabled;
    return v.empty() ? nullptr : v.front();
}

void AudioListener::SetVolume(float volume) { State().volume = std::clamp(volume, 0.0f, 1.0f); }
float AudioListener::Volume() { return State().volume; }
void AudioListener::SetMuted(bool muted) { State().muted = muted; }
bool AudioListener::Muted() { return State().muted; }
// Muting leaves the stored volume alone: 0.4 reads as 0 while muted and 0.4 again afterwards.
float AudioListener::EffectiveVolume() { return State().muted ? 0.0f : State().volume; }

void AudioListener::SetCategoryVolume(int category, float volume) {
    if (category < 0 || category >= kAudioCategories) return;
    State().categories[category] = std::clamp(volume, 0.0f, 1.0f);
}
float AudioListener::CategoryVolume(int category) {
    return category < 0 || category >= kAudioCategories ? 1.0f : State().categories[category];
}

void AudioListener::OnEnabled() {
    // Removing first keeps the list free of duplicates; enabling again moves the listener to the
    // back.
    Remove(this);
    State().enabled.push_back(this);
}
void AudioListener::OnDisabled() { Remove(this); }

} // namespace arena
