#pragma once
// Plain value types shared by the physics components and queries: layer masks,
// force modes, query results and the records handed to collision, trigger and
// controller-hit callbacks.
#include <cstdint>

#include "platform/base/Math.h"

namespace arena {

class Collider;
class Rigidbody;
class CharacterController;
class GameObject;

// One bit per physics layer (0 to 31); a query only sees colliders whose
// object's layer bit is set.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return 1u << (layer & 31); }

// Whether a query reports trigger colliders.
enum class QueryTriggers : std::uint8_t { Ignore, Collide };

// How Rigidbody::AddForce reads its vector.
enum class ForceMode : std::uint8_t {
    Force,          // newtons, applied over the next step (mass matters)
    Acceleration,   // metres per second squared over the next step (mass ignored)
    Impulse,        // newton-seconds, at once (mass matters)
    VelocityChange, // metres per second, at once (mass ignored)
};

// Continuous modes turn on Bullet's swept-sphere CCD for fast bodies; there
// is no difference between the three continuous names.
enum class CollisionDetectionMode : std::uint8_t { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Where a character controller's move was blocked.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Any(CollisionFlags f) { return f != CollisionFlags::None; }

// World-space axis-aligned box.
struct Bounds {
    Vec3 Min{0};
    Vec3 Max{0};
    Vec3 Centre() const { return (Min + Max) * 0.5f; }
    Vec3 Size() const { return Max - Min; }
};

// First hit of a ray or a sphere cast.
struct RaycastHit {
    Collider* HitCollider = nullptr;
    Vec3 Point{0};       // world position of the hit
    Vec3 Normal{0};      // surface normal at the hit, unit length
    float Distance = 0;  // metres from the query origin along the direction
    Rigidbody* HitRigidbody() const;
};

struct ContactPoint {
    Vec3 Point{0};        // world position, on the other collider's surface
    Vec3 Normal{0};       // unit, pointing from the other collider toward this one
    float Separation = 0; // metres; negative while the shapes overlap
};

// Handed to OnCollision on the components of each object of a pair that
// began touching. Valid only during the call.
struct Collision {
    static constexpr int kMaxContacts = 4;
    Collider* Other = nullptr;         // the collider that was hit
    Rigidbody* OtherRigidbody = nullptr;
    // The other body's velocity minus this body's, both taken before the step
    // in which they met (metres per second).
    Vec3 RelativeVelocity{0};
    int ContactCount = 0;
    ContactPoint Contacts[kMaxContacts];
    const ContactPoint& GetContact(int i) const { return Contacts[i]; }
    GameObject* OtherObject() const;
};

// One surface a character controller touched during Move.
struct ControllerColliderHit {
    CharacterController* Controller = nullptr;
    Collider* HitCollider = nullptr;
    Vec3 Point{0};          // world contact point
    Vec3 Normal{0};         // surface normal, unit
    Vec3 MoveDirection{0};  // unit direction of the part of the move that hit
    float MoveLength = 0;   // metres of that part of the move
    Rigidbody* HitRigidbody() const;
};

// Implemented by components that want to hear about the surfaces their
// object's CharacterController touches. Called from inside Move, once per
// contact, in the order they were met.
class IControllerHitReceiver {
public:
    virtual ~IControllerHitReceiver() = default;
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

} // namespace arena
