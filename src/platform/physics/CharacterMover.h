#pragma once
// Capsule movement as a pure function: collide and slide, step up small
// ledges, treat slopes steeper than the limit as walls, detect ground. It
// knows nothing of Bullet or of the scene: the caller hands it a sweep
// function, so the CharacterController component, AI movers and tests share
// the same code.
//
// A move runs in two passes. The horizontal part slides along what it meets
// (walkable slopes are climbed, steeper contacts are flattened into vertical
// walls); when a low obstacle blocks a grounded capsule it tries lift, move,
// drop and keeps that path if it got further and landed no higher than the
// step offset. The vertical part then falls, lands or rises; a capsule that
// was grounded also snaps down by up to the step offset, so it stays on
// stairs and slopes going down. A capsule can stand on an edge whose top face
// is walkable; on a surface steeper than the limit it slides down.
//
// Limitations: the capsule is always upright (Y axis). It never pushes
// itself out of something that moved into it: a sweep that starts inside a
// collider is the sweep function's business. Contacts beyond kMaxContacts in
// one move are dropped. Speeds are not preserved on slopes (the move is
// projected onto the slope, as a slide does).
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/physics/FunctionRef.h"
#include "platform/physics/PhysicsTypes.h"

namespace arena {

struct CapsuleState {
    Vec3 Centre{0};        // world centre of the capsule, metres
    float Radius = 0.5f;   // metres, > 0
    float Height = 2.0f;   // metres, total with both caps, >= 2 x Radius
    bool Grounded = false; // the previous move ended on walkable ground
};

struct MoveSettings {
    float StepOffset = 0.3f;  // metres, 0 to Height - Radius: tallest ledge stepped onto, and the snap-down reach
    float SlopeLimit = 45.0f; // degrees, 0 to 90: steepest surface that counts as ground
    float SkinWidth = 0.02f;  // metres, 0.001 to Radius / 2: gap kept between the capsule and surfaces
    int MaxIterations = 4;    // slide iterations per pass, 1 to 8
};

// The first surface a capsule sweep runs into.
struct SweepHit {
    float Fraction = 1;              // 0 to 1 along from -> to where the capsule touches
    Vec3 Point{0};                   // world contact point
    Vec3 Normal{0, 1, 0};            // unit contact normal, facing the capsule (slides use it)
    // Unit normal of the face the contact lies on; on an edge or corner, the
    // most upward of the faces meeting there. Standing and landing are judged
    // by it, so a capsule can rest on a ledge's edge. Set it to Normal when
    // the sweep cannot tell.
    Vec3 SurfaceNormal{0, 1, 0};
    Collider* HitCollider = nullptr; // opaque to the mover: handed back in the contacts
};

// Sweeps the capsule (the state's radius and height) in a straight line from
// centre `from` to centre `to`. Returns true and fills `hit` with the first
// surface the capsule moves into; surfaces whose normal does not face
// against the motion (dot(normal, to - from) >= 0) must be skipped.
using CapsuleSweepFn = FunctionRef<bool(const Vec3& from, const Vec3& to, SweepHit& hit)>;

struct MoveContact {
    Collider* HitCollider = nullptr;
    Vec3 Point{0};
    Vec3 Normal{0};
    Vec3 MoveDirection{0}; // unit direction of the sub-move that hit
    float MoveLength = 0;  // metres of that sub-move
};

struct CharacterMoveResult {
    static constexpr int kMaxContacts = 8;
    Vec3 Centre{0};                   // new capsule centre
    CollisionFlags Flags = CollisionFlags::None;
    bool Grounded = false;            // touched walkable ground during the move
    Vec3 GroundNormal{0, 1, 0};       // normal of that ground
    bool SteppedUp = false;           // the move climbed a ledge
    int Sweeps = 0;                   // sweep calls made (cost)
    int ContactCount = 0;
    MoveContact Contacts[kMaxContacts];
};

// Moves the capsule by `delta` (metres, world space).
CharacterMoveResult MoveCapsule(const CapsuleState& state, const Vec3& delta, const MoveSettings& settings,
                                CapsuleSweepFn sweep);

} // namespace arena
