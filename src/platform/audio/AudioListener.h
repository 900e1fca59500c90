#pragma once
// The ears of the scene, usually on the main camera. Only one is heard: the
// first enabled listener (in the order they were enabled). Its transform sets
// where 3D sounds come from; with no listener, 3D sounds are heard from the
// world origin looking along +Z.
//
// The global volume and mute switch live here too; they apply to every sound
// of every audio system.
#include "platform/core/Component.h"

namespace arena {

// Mixer groups a source can belong to (AudioSource::SetCategory).
inline constexpr int kAudioCategories = 8;

class AudioListener : public Component {
public:
    ~AudioListener() override;

    // The listener that is heard, or nullptr.
    static AudioListener* Current();

    // Global volume, 0..1 (clamped). Default 1.
    static void SetVolume(float volume);
    static float Volume();
    // Silences everything without touching the volume. Default off.
    static void SetMuted(bool muted);
    static bool Muted();
    // What the output is multiplied by: Volume(), or 0 while muted.
    static float EffectiveVolume();
    // Volume of one mixer group, 0..1 (clamped), under the global volume.
    // Default 1; an unknown category is ignored (read: 1).
    static void SetCategoryVolume(int category, float volume);
    static float CategoryVolume(int category);

    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace arena
