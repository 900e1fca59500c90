#pragma once
// The steps of a walking combatant (an AI human or the local player): while
// its CharacterController stands on the ground and the object moves at least
// minSpeed (measured from where it got to, however it was moved),
// one step sounds every stride metres, on its own AudioSource at the feet,
// picked by the surface tag of what it stands on ("Metal", "Dirt",
// "Concrete"; anything else sounds as concrete). The three takes of a
// surface follow each other in turn.
//
// Cost: a few multiplications a frame; one short ray down per step.
//
// Template: the object carries a CharacterController; this component's
// source (SetSource) sits on a child at the feet.
#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class CharacterController;
}

class Footsteps : public arena::Component {
public:
    struct Settings {
        float stride = 1.9f;   // metres between two steps, > 0
        float minSpeed = 0.6f; // slower makes no steps, m/s
        float volume = 0.55f;  // 0..1, of each step
    };
    enum class Surface { Concrete = 0, Metal = 1, Dirt = 2 };
    static constexpr int kTakes = 3;

    explicit Footsteps(Settings settings) : _settings(settings) { UseHooks(arena::Hook::Frame); }

    void SetSource(arena::AudioSource* source) { _source = source; }
    int StepsTaken() const { return _steps; }
    Surface LastSurface() const { return _lastSurface; }

    // The surface named by a collider's tag.
    static Surface SurfaceOf(const arena::GameObject* ground);

    void OnCreated() override;
    void OnFrame() override;

private:
    void Step();

    Settings _settings;
    arena::Ref<arena::AudioSource> _source;
    arena::CharacterController* _controller = nullptr; // on this object: lives as long as it
    std::array<std::array<arena::Ref<arena::AudioClip>, kTakes>, 3> _clips;
    arena::Vec3 _lastPosition{0};
    float _walked = 0;
    int _steps = 0;
    Surface _lastSurface = Surface::Concrete;
};
