/*
 * Keeps a pool of particles whose live ones fill the first _alive slots, and steps them on the
 * CPU. Enabling registers the system for drawing and may start it; each frame then ages and moves
 * the live particles, drops the dead and emits new ones for the time that passed. Settings are
 * clamped before they are stored, so the other methods can rely on their ranges and on a pool of
 * maxParticles slots.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace arena {

namespace {
// Particles use their own generator so that effects never change the game's
// shared random sequence.
std::uint32_t NextSeed() {
    static std::uint32_t counter = 0x9E3779B9u;
    counter = counter * 1664525u + 1013904223u;
    // The odd bit keeps the seed from being zero, a state the xorshift in NextFloat could never
    // leave.
    return counter | 1u;
}

// Order matters: each minimum is clamped before it serves as the lower bound of its maximum, and
// maxParticles before burst. A lifetimeMin of 3 with a lifetimeMax of 1 gives 3 for both.
ParticleSettings Clamped(ParticleSettings s) {
    s.maxParticles = std::clamp(s.maxParticles, 1, 4096);
    s.duration = std::clamp(s.duration, 0.01f, 600.0f);
    s.emissionRate = std::clamp(s.emissionRate, 0.0f, 10000.0f);
    s.burst = std::clamp(s.burst, 0, s.maxParticles);
    s.lifetimeMin = std::clamp(s.lifetimeMin, 0.01f, 60.0f);
    s.lifetimeMax = std::clamp(s.lifetimeMax, s.lifetimeMin, 60.0f);
    s.speedMin = std::clamp(s.speedMin, 0.0f, 1000.0f);
    s.speedMax = std::clamp(s.speedMax, s.speedMin, 1000.0f);
    s.spreadAngle = std::clamp(s.spreadAngle, 0.0f, 180.0f);
    s.shapeRadius = std::max(s.shapeRadius, 0.0f);
    s.startSizeMin = std::clamp(s.startSizeMin, 0.001f, 100.0f);
    s.startSizeMax = std::clamp(s.startSizeMax, s.startSizeMin, 100.0f);
    s.endSizeFactor = std::clamp(s.endSizeFactor, 0.0f, 100.0f);
    s.gravity = std::clamp(s.gravity, -10.0f, 10.0f);
    s.drag = std::clamp(s.drag, 0.0f, 100.0f);
    return s;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

ParticleSystem::ParticleSystem(ParticleSettings settings) : _settings(Clamped(std::move(settings))), _rng(NextSeed()) {
    _pool.resize(static_cast<std::size_t>(_settings.maxParticles));
    UseHooks(Hook::Frame);
}

void ParticleSystem::SetSettings(const ParticleSettings& settings) {
    _settings = Clamped(settings);
    _pool.resize(static_cast<std::size_t>(_settings.maxParticles));
    // A smaller pool loses its tail, so the live count must not reach past the new end.
    _alive = std::min(_alive, _settings.maxParticles);
}

void ParticleSystem::Play() {
    _playing = true;
    _emitting = true;
    _cycleTime = 0;
    _emitDebt = 0;
    Emit(_settings.burst);
}

void ParticleSystem::Stop(bool clearParticles) {
    _playing = false;
    _emitting = false;
    if (clearParticles) _alive = 0;
}

void ParticleSystem::Emit(int n) {
    if (!Owner()) return;
    for (int i = 0; i < n && _alive < _settings.maxParticles; ++i) EmitOne();
}

float ParticleSystem::NextFloat() {
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly; the largest result is 16777215 / 16777216, so 1 never
    // comes out.
    return static_cast<float>(_rng >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::EmitOne() {
    const Transform& t = GetTransform();
    const ParticleSettings& s = _settings;
    // A direction inside the cone around forward: uniform over the cap's area.
    const float cosMax = std::cos(glm::radians(s.spreadAngle));
    // Equal slices of z cover equal areas of a sphere, so an even z gives even directions. At 90
    // degrees z runs from 1 down towards 0, at 180 towards -1.
    const float z = 1 - NextFloat() * (1 - cosMax);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const float phi = NextFloat() * 6.2831853f;
    const Vec3 local(r * std::cos(phi), r * std::sin(phi), z);
    const Vec3 dir = s.localSpace ? local : t.Rotation() * local;
    Vec3 offset(0);
    if (s.shapeRadius > 0) {
        do offset = Vec3(NextFloat(), NextFloat(), NextFloat()) * 2.0f - 1.0f;
        while (glm::dot(offset, offset) > 1);
        offset *= s.shapeRadius;
    }
    Particle& p = _pool[static_cast<std::size_t>(_alive++)];
    p.position = s.localSpace ? offset : t.Position() + offset;
    p.velocity = dir * (s.speedMin + (s.speedMax - s.speedMin) * NextFloat());
    p.age = 0;
    p.lifetime = s.lifetimeMin + (s.lifetimeMax - s.lifetimeMin) * NextFloat();
    p.size = s.startSizeMin + (s.startSizeMax - s.startSizeMin) * NextFloat();
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (!_settings.localSpace) return p.position;
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * p.position;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Lerp(_settings.startColor, _settings.endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (1 + (_settings.endSizeFactor - 1) * t);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0 || (!_playing && _alive == 0)) return;
    const ParticleSettings& s = _settings;
    // Age and move; dead ones are replaced by the last live one.
    const Vec3 accel(0, -9.81f * s.gravity, 0);
    // Exponential decay makes the loss independent of the frame rate: two half steps damp as much
    // as one whole one.
    const float damp = s.drag > 0 ? std::exp(-s.drag * dt) : 1.0f;
    for (int i = 0; i < _alive;) {
        Particle& p = _pool[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i stays put, because the particle moved into this slot has not been stepped yet.
            p = _pool[static_cast<std::size_t>(--_alive)];
            continue;
        }
        p.velocity = (p.velocity + accel * dt) * damp;
        p.position += p.velocity * dt;
        ++i;
    }
    if (_emitting) {
        float emitTime = dt;
        // A step that crosses the cycle's end is split. With looping on, duration 1, _cycleTime
        // 0.9 and dt 0.25, 0.1 s is credited to the old cycle and 0.15 s to the new one.
        if (_cycleTime + dt >= s.duration) {
            emitTime = s.duration - _cycleTime;
            if (s.looping) {
                _emitDebt += s.emissionRate * emitTime;
                _cycleTime = _cycleTime + dt - s.duration;
                emitTime = _cycleTime;
                Emit(s.burst);
            } else {
                _emitting = false;
            }
        } else {
            _cycleTime += dt;
        }
        _emitDebt += s.emissionRate * std::max(emitTime, 0.0f);
        // Whole particles are emitted and the fraction is carried over: at 10 per second and 0.016
        // s steps the debt reaches 1.12 on the seventh step, one particle appears and 0.12
        // remains.
        const int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n);
    }
    if (!_emitting && _alive == 0) _playing = false;
}

void ParticleSystem::OnEnabled() {
    RenderRegistry::Get().particles.Add(this);
    if (_settings.playOnEnable) Play();
}

void ParticleSystem::OnDisabled() {
    RenderRegistry::Get().particles.Remove(this);
    Stop(true);
}

void ParticleSystem::OnFrame() { Simulate(Time::DeltaTime()); }

} // namespace arena
