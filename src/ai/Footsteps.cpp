#include "ai/Footsteps.h"

#include <algorithm>
#include <string>

#include "match/Layers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
constexpr const char* kSurfaceNames[] = {"Concrete", "Metal", "Dirt"};
// How far below the feet the ground is looked for, metres.
constexpr float kGroundReach = 0.6f;
// Faster than this (m/s) is a teleport, not a walk.
constexpr float kTeleportSpeed = 30.0f;
} // namespace

Footsteps::Surface Footsteps::SurfaceOf(const arena::GameObject* ground) {
    if (ground && ground->CompareTag("Metal")) return Surface::Metal;
    if (ground && ground->CompareTag("Dirt")) return Surface::Dirt;
    return Surface::Concrete;
}

void Footsteps::OnCreated() {
    _controller = GetComponent<arena::CharacterController>();
    _lastPosition = Owner()->GetTransform().Position();
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < kTakes; ++k)
            _clips[std::size_t(s)][std::size_t(k)] =
                arena::AudioClip::Load(std::string("Sounds/Footsteps/") + kSurfaceNames[s] + "_" + std::to_string(k + 1));
}

void Footsteps::OnFrame() {
    // What the object really moved this frame, whoever moved it; a jump of
    // more than kTeleportSpeed (a respawn, a portal) is no walk.
    const arena::Vec3 at = Owner()->GetTransform().Position();
    const arena::Vec3 moved = at - _lastPosition;
    _lastPosition = at;
    const float dt = arena::Time::DeltaTime();
    if (!_controller || !_controller->Enabled() || !_controller->IsGrounded() || dt <= 0) {
        _walked = 0; // a landing does not finish a stride started before the jump
        return;
    }
    const float distance = std::sqrt(moved.x * moved.x + moved.z * moved.z);
    const float speed = distance / dt;
    if (speed < _settings.minSpeed || speed > kTeleportSpeed) return;
    _walked += distance;
    if (_walked < _settings.stride) return;
    _walked = std::fmod(_walked, _settings.stride);
    Step();
}

void Footsteps::Step() {
    ++_steps;
    const arena::GameObject* ground = nullptr;
    if (const arena::PhysicsWorld* physics = arena::PhysicsWorld::Current()) {
        arena::RaycastHit hit;
        const arena::Vec3 from = Owner()->GetTransform().Position() + arena::Vec3(0, 0.3f, 0);
        if (physics->Raycast(from, arena::Vec3(0, -1, 0), 0.3f + kGroundReach, arena::LayerBit(Layers::Default), hit) &&
            hit.HitCollider)
            ground = hit.HitCollider->Owner();
    }
    _lastSurface = SurfaceOf(ground);
    arena::AudioSource* source = _source.Get();
    arena::AudioClip* clip = _clips[std::size_t(_lastSurface)][std::size_t(_steps % kTakes)].Get();
    if (source && clip) source->PlayOneShot(clip, _settings.volume);
}
