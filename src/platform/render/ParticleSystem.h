#pragma once
// CPU particles: emitted from the object's position into world space, moved
// every frame (gravity, drag), coloured and sized over their life, drawn as
// camera-facing quads by the RenderSystem. The pool is sized once (when the
// component is made or its settings change) and reused: a playing system
// allocates nothing.
//
// Particles live in world space (moving the emitter leaves live particles
// where they are) or, with localSpace, in the emitter's space: they move and
// turn with it (a muzzle flash on a gun in the hands; gravity then pulls
// along the emitter's own down axis).
//
// Limitations: particles do not collide and are not sorted by distance; a
// local-space system ignores its object's scale; one texture per system.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/RenderList.h"

namespace arena {

struct ParticleSettings {
    int maxParticles = 128;     // pool size, 1 to 4096; emission beyond it is dropped
    float duration = 1;         // seconds of one emission cycle, 0.01 to 600
    bool looping = true;        // starts a new cycle when one ends
    bool playOnEnable = true;   // Play() when enabled
    float emissionRate = 10;    // particles per second while emitting, 0 to 10000
    int burst = 0;              // particles emitted at once at the start of each cycle
    float lifetimeMin = 1;      // seconds, 0.01 to 60; each particle picks in [min, max]
    float lifetimeMax = 1;
    float speedMin = 1;         // start speed, m/s, 0 to 1000
    float speedMax = 2;
    float spreadAngle = 25;     // degrees around the object's forward axis, 0 to 180 (180: any direction)
    float shapeRadius = 0;      // particles start inside a sphere of this radius, metres
    float startSizeMin = 0.2f;  // quad size at birth, metres, 0.001 to 100
    float startSizeMax = 0.3f;
    float endSizeFactor = 1;    // size at death relative to birth, 0 to 100 (linear over life)
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0}; // colour over life, linear from startColor
    float gravity = 0;          // multiples of 9.81 m/s^2 downward, -10 to 10
    float drag = 0;             // velocity lost per second, 1/s, 0 to 100
    std::string texture;        // picture resource name; empty: a soft round dot
    bool additive = false;      // adds light instead of blending over (fire, sparks)
    bool localSpace = false;    // positions and velocities relative to the emitter
};

class ParticleSystem : public RenderComponent {
public:
    struct Particle {
        Vec3 position; // world space, or the emitter's when localSpace (see WorldPosition)
        Vec3 velocity;
        float age;      // seconds since birth
        float lifetime; // seconds
        float size;     // at birth, metres
    };

    ParticleSystem();
    explicit ParticleSystem(ParticleSettings settings);

    const ParticleSettings& Settings() const { return _settings; }
    // Resizes the pool if maxParticles changed (live particles beyond it die).
    void SetSettings(const ParticleSettings& settings);

    // Starts a new emission cycle (with its burst). Live particles stay.
    void Play();
    // Stops emitting; live particles finish their lives unless cleared.
    void Stop(bool clearParticles = false);
    // Emits n particles now, playing or not.
    void Emit(int n);
    // Playing: emitting, or a finished one-shot cycle whose particles still live.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    int AliveCount() const { return _alive; }
    const Particle* Particles() const { return _pool.data(); }

    // Where a particle is in the world now.
    Vec3 WorldPosition(const Particle& p) const;
    // Colour and size of a particle now.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Advances by dt seconds; OnFrame calls it with the frame's game time step.
    void Simulate(float dt);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    friend class RenderSystem;
    float NextFloat(); // [0, 1)
    void EmitOne();

    ParticleSettings _settings;
    std::vector<Particle> _pool;
    int _alive = 0;
    bool _playing = false;
    bool _emitting = false;
    float _cycleTime = 0;
    float _emitDebt = 0;
    std::uint32_t _rng;
    mutable int _textureSlot = -1;
    mutable std::uint32_t _textureCacheId = 0;
};

} // namespace arena
