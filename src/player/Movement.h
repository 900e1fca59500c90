#pragma once
// Moves the local player's body: every frame it drives the capsule
// CharacterController from the movement input that Character prepared, with
// walking, running, aiming and crouching speeds (separate forward, sideways
// and backwards walking factors), acceleration and deceleration on the
// ground, limited steering in the air, two gravities (rising, falling), a
// held jump that lifts at a constant 3 x jumpForce metres per second, the
// short jump of the Nextbot side, crouching with a head-room test before
// standing up, and pushing of rigid bodies the capsule runs into.
//
// How a jump ends depends on the side: a Human-side player hovers for
// kHumanHover seconds after StopJump, then falls; a Nextbot-side player rises
// kNextbotExtraLift seconds more and flies on with its last vertical speed.
// A Human-side player may start a jump in mid-air (a jet); a Nextbot-side
// player only from the ground.
//
// Units: metres, seconds, metres per second (squared). The template sets the
// tunables (Prefabs.json "playerMovement"); the constructor's defaults are
// the kit's.
//
// Limitations: the "stick to ground" step is a fixed distance per frame, not
// scaled by the frame time; a respawn keeps the velocity.
#include <vector>

#include "platform/base/Ref.h"
#include "platform/fpkit/CharacterBehaviour.h"
#include "platform/physics/PhysicsTypes.h"

namespace arena {
class CharacterController;
namespace fpkit {
class WeaponBehaviour;
}
} // namespace arena

class Movement : public arena::fpkit::MovementBehaviour, public arena::IControllerHitReceiver {
public:
    struct Settings {
        float acceleration = 9;
        float accelerationInAir = 3;
        float deceleration = 11;
        float speedWalking = 4;
        float speedAiming = 3.2f;
        float speedCrouching = 3.5f;
        float speedRunning = 6.8f;
        float walkingMultiplierForward = 1;
        float walkingMultiplierSideways = 1;
        float walkingMultiplierBackwards = 1;
        float airControl = 0.8f;
        float gravity = 1.1f;        // falling (vertical velocity below 0)
        float jumpGravity = 1;       // rising
        float jumpForce = 100;       // the held jump lifts at 3 x this
        float stickToGroundForce = 0.03f; // metres per frame
        bool canCrouch = true;
        bool canCrouchWhileFalling = false;
        bool canJumpWhileCrouching = true;
        float crouchHeight = 1;
        arena::LayerMask crouchOverlapsMask = arena::LayerBit(0);
        float rigidbodyPushForce = 1;
    };
    static constexpr double kHumanHover = 1;
    static constexpr double kNextbotExtraLift = 0.1;
    static constexpr float kPushLift = 0.35f;

    Movement();
    void Configure(const Settings& settings) { _settings = settings; }
    const Settings& GetSettings() const { return _settings; }

    // ---- MovementBehaviour ----
    float GetLastJumpTime() const override { return _lastJumpTime; }
    float GetMultiplierForward() const override { return _settings.walkingMultiplierForward; }
    float GetMultiplierSideways() const override { return _settings.walkingMultiplierSideways; }
    float GetMultiplierBackwards() const override { return _settings.walkingMultiplierBackwards; }
    arena::Vec3 GetVelocity() const override;
    bool IsGrounded() const override;
    bool WasGrounded() const override { return _wasGrounded; }
    bool IsJumping() const override { return _jumping; }
    bool CanCrouch(bool newCrouching) const override;
    bool IsCrouching() const override { return _crouching; }
    void Jump() override;
    void StopJump() override;
    void ShortJump() override;
    void Crouch(bool crouching) override;
    void TryCrouch(bool value) override;
    void TryToggleCrouch() override { TryCrouch(!_crouching); }

    // The velocity this component steers (world, m/s).
    const arena::Vec3& Velocity() const { return _velocity; }
    bool StopJumping() const { return _stopJumping; }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnControllerColliderHit(const arena::ControllerColliderHit& hit) override;

private:
    void MoveCharacter();
    bool NextbotSide() const;
    arena::Sequence Coroutine_StopJump();
    arena::Sequence Coroutine_TryUncrouch();

    Settings _settings;
    arena::CharacterController* _controller = nullptr; // on this object: lives as long as it
    arena::Ref<arena::fpkit::CharacterBehaviour> _playerCharacter;
    arena::Ref<arena::fpkit::WeaponBehaviour> _equippedWeapon;
    float _standingHeight = 2;
    arena::Vec3 _velocity{0};
    bool _isGrounded = false;
    bool _wasGrounded = false;
    bool _jumping = false;
    bool _stopJumping = false;
    bool _crouching = false;
    float _lastJumpTime = 0;
    arena::SequenceHandle _uncrouch;
    mutable std::vector<arena::Collider*> _overlaps; // reused by the head-room test
};
