#pragma once
// The abstract roles of the first-person player character and of its body
// movement. The kit's HUD elements, camera look, arms event receiver and
// weapons talk to the player only through these operations.
#include <span>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace arena {

class AudioClip;
class Camera;

namespace fpkit {

class Inventory;

class CharacterBehaviour : public Component {
public:
    virtual int GetShotsFired() const = 0;
    virtual bool IsLowered() const = 0;
    virtual Camera* GetCameraWorld() const = 0;
    virtual Camera* GetCameraDepth() const = 0;
    virtual Inventory* GetInventory() const = 0;
    virtual int GetGrenadesCurrent() const = 0;
    virtual int GetGrenadesTotal() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsHolstered() const = 0;
    virtual bool IsCrouching() const = 0;
    virtual bool IsReloading() const = 0;
    virtual bool IsThrowingGrenade() const = 0;
    virtual bool IsMeleeing() const = 0;
    virtual bool IsAiming() const = 0;
    virtual bool IsCursorLocked() const = 0;
    virtual bool IsTutorialTextVisible() const = 0;
    // x sideways, y forward.
    virtual Vec2 GetInputMovement() const = 0;
    // Degrees to turn this frame: x yaw (right positive), y pitch (up positive).
    virtual Vec2 GetInputLook() const = 0;
    virtual std::span<AudioClip* const> GetAudioClipsGrenadeThrow() const = 0;
    virtual std::span<AudioClip* const> GetAudioClipsMelee() const = 0;
    virtual bool IsInspecting() const = 0;
    virtual bool IsHoldingButtonFire() const = 0;
    // Animation-event callbacks (ArmsEventReceiver calls them).
    virtual void EjectCasing() = 0;
    virtual void FillAmmunition(int amount) = 0;
    virtual void Grenade() = 0;
    virtual void SetActiveMagazine(int active) = 0;
    virtual void AnimationEndedBolt() = 0;
    virtual void AnimationEndedReload() = 0;
    virtual void AnimationEndedGrenadeThrow() = 0;
    virtual void AnimationEndedMelee() = 0;
    virtual void AnimationEndedInspect() = 0;
    virtual void AnimationEndedHolster() = 0;
    virtual void SetSlideBack(int back) = 0;
    virtual void SetActiveKnife(int active) = 0;
};

class MovementBehaviour : public Component {
public:
    virtual float GetLastJumpTime() const = 0;
    virtual float GetMultiplierForward() const = 0;
    virtual float GetMultiplierSideways() const = 0;
    virtual float GetMultiplierBackwards() const = 0;
    virtual Vec3 GetVelocity() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool WasGrounded() const = 0;
    virtual bool IsJumping() const = 0;
    virtual bool CanCrouch(bool newCrouching) const = 0;
    virtual bool IsCrouching() const = 0;
    virtual void Jump() = 0;
    virtual void StopJump() = 0;
    virtual void ShortJump() = 0;
    virtual void Crouch(bool crouching) = 0;
    virtual void TryCrouch(bool value) = 0;
    virtual void TryToggleCrouch() = 0;
};

} // namespace fpkit
} // namespace arena
