#pragma once
// An upright capsule moved by code, not by forces: Move(delta) sweeps it
// through the world with MoveCapsule (collide and slide, step offset, slope
// limit, ground detection). It also occupies space as a kinematic capsule, so
// rays and overlaps find it, dynamic bodies bounce off it and triggers fire
// for it (both ways, like any other collider).
//
// Sweeps skip the controller itself, colliders of its object's parents and
// children, triggers, layers that the controller's layer does not collide
// with, and ignored pairs. Each surface touched during
// a move is reported, from inside Move, to the components of this object that
// implement IControllerHitReceiver.
//
// Limitations: the capsule ignores the object's rotation and scale (Center is
// added to the position as is); it does not push rigid bodies by itself (a
// receiver does that) and is not pushed by them; setting the Transform moves
// it without a sweep (disable, move, enable is the usual teleport).
#include <vector>

#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"

namespace arena {

class CharacterController : public Collider {
public:
    CharacterController();

    // Moves by `motion` metres (world space) and returns where it was blocked.
    // Does nothing while the controller is not in a world.
    CollisionFlags Move(const Vec3& motion);

    // Ended the last move on walkable ground.
    bool IsGrounded() const { return _grounded; }
    CollisionFlags Flags() const { return _flags; }
    // Movement of the last Move divided by the engine's delta time (m/s).
    Vec3 Velocity() const { return _velocity; }
    // World centre of the capsule.
    Vec3 WorldCentre() const;
    // Sweeps the last Move made (its cost; 2 on open ground).
    int LastMoveSweeps() const { return _sweeps; }

    // Metres, > 0. Default 0.5.
    float Radius() const { return _radius; }
    void SetRadius(float r);
    // Metres, total with both caps, >= 2 x Radius. Default 2.
    float Height() const { return _height; }
    void SetHeight(float h);
    // Capsule centre relative to the object's position, metres. Default (0, 0, 0).
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& c);
    // Metres, 0 to Height - Radius. Default 0.3.
    float StepOffset() const { return _settings.StepOffset; }
    void SetStepOffset(float s) { _settings.StepOffset = s; }
    // Degrees, 0 to 90. Default 45.
    float SlopeLimit() const { return _settings.SlopeLimit; }
    void SetSlopeLimit(float degrees) { _settings.SlopeLimit = degrees; }
    // Metres, 0.001 to Radius / 2: gap kept to surfaces. Default 0.02.
    float SkinWidth() const { return _settings.SkinWidth; }
    void SetSkinWidth(float s) { _settings.SkinWidth = s; }
    const MoveSettings& Settings() const { return _settings; }

    ColliderShape Shape() const override;

    void OnEnabled() override;

private:
    // Indices of the owner's components that take controller hits.
    void FindHitReceivers();

    MoveSettings _settings;
    struct HitReceiver {
        std::size_t index; // in the owner's components
        IControllerHitReceiver* receiver;
    };
    std::vector<HitReceiver> _hitReceivers;
    std::uint32_t _hitReceiversVersion = ~0u;
    float _radius = 0.5f;
    float _height = 2.0f;
    Vec3 _center{0};
    Vec3 _velocity{0};
    CollisionFlags _flags = CollisionFlags::None;
    bool _grounded = false;
    int _sweeps = 0;
};

} // namespace arena
