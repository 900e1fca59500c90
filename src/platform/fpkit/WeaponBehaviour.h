#pragma once
// The abstract roles of a first-person weapon and of its attachment manager.
// A game fills them with its own ammunition model; the kit's inventory, HUD
// elements and camera code only use these operations.
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace arena {

class Animator;
class AnimatorController;
class AudioClip;

namespace fpkit {

class ScopeBehaviour;
class MuzzleBehaviour;
class LaserBehaviour;
class GripBehaviour;
class MagazineBehaviour;

class AttachmentManagerBehaviour : public Component {
public:
    virtual ScopeBehaviour* GetEquippedScope() const = 0;
    virtual ScopeBehaviour* GetEquippedScopeDefault() const = 0;
    virtual MagazineBehaviour* GetEquippedMagazine() const = 0;
    virtual MuzzleBehaviour* GetEquippedMuzzle() const = 0;
    virtual LaserBehaviour* GetEquippedLaser() const = 0;
    virtual GripBehaviour* GetEquippedGrip() const = 0;
    // The magazine stock: another magazine follows the one in use; move to
    // it; append one; rounds of every magazine not yet left empty.
    virtual bool CanChangeMagazine() const = 0;
    virtual void ChangeMagazine() = 0;
    virtual void AddMagazine(MagazineBehaviour* magazine) = 0;
    virtual int GetAllBulletCount() const = 0;
};

class WeaponBehaviour : public Component {
public:
    // ---- Queries ----
    virtual int GetAmmunitionCurrent() const = 0;
    virtual int GetAmmunitionTotal() const = 0; // capacity of the magazine in use
    virtual bool HasAmmunition() const = 0;
    virtual bool IsFull() const = 0;
    virtual bool IsAutomatic() const = 0;
    virtual bool IsBoltAction() const = 0;
    virtual bool HasCycledReload() const = 0;
    virtual bool CanReloadWhenFull() const = 0;
    virtual bool CanReloadAimed() const = 0;
    virtual bool GetAutomaticallyReloadOnEmpty() const = 0;
    virtual float GetAutomaticallyReloadOnEmptyDelay() const = 0; // seconds
    virtual float GetRateOfFire() const = 0;                      // rounds per minute
    virtual float GetMultiplierMovementSpeed() const = 0;
    virtual const std::string& GetSpriteBody() const = 0;         // picture name
    virtual Animator* GetAnimator() const = 0;                    // the weapon's own animator
    virtual const std::shared_ptr<const AnimatorController>& GetAnimatorController() const = 0; // the arms' set
    virtual AttachmentManagerBehaviour* GetAttachmentManager() const = 0;
    virtual float GetFieldOfViewMultiplierAim() const = 0;
    virtual float GetFieldOfViewMultiplierAimWeapon() const = 0;
    virtual AudioClip* GetAudioClipHolster() const = 0;
    virtual AudioClip* GetAudioClipUnholster() const = 0;
    virtual AudioClip* GetAudioClipReload() const = 0;
    virtual AudioClip* GetAudioClipReloadEmpty() const = 0;
    virtual AudioClip* GetAudioClipReloadOpen() const = 0;
    virtual AudioClip* GetAudioClipReloadInsert() const = 0;
    virtual AudioClip* GetAudioClipReloadClose() const = 0;
    virtual AudioClip* GetAudioClipFireEmpty() const = 0;
    virtual AudioClip* GetAudioClipBoltAction() const = 0;
    virtual AudioClip* GetAudioClipFire() const = 0;
    // ---- Commands ----
    // Re-initialise after an equip (a full magazine).
    virtual void ForceStart() = 0;
    virtual void Fire(float spreadMultiplier) = 0;
    virtual void Reload() = 0;
    // 0 fills the magazine in use; any other amount adds that many rounds.
    virtual void FillAmmunition(int amount) = 0;
    virtual void SetSlideBack(int back) = 0;
    virtual void EjectCasing() = 0;
    virtual int GetAllBulletCount() const = 0;
};

} // namespace fpkit
} // namespace arena
