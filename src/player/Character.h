#pragma once
// The local player's first-person action controller. Every frame it turns
// the touch controls into first-person state: the movement input (walking
// capped at 60 % of the stick, running at full forward stick), the look
// input, aiming, automatic fire at the weapon's rate, the arms animator's
// parameters and both cameras' fields of view. It owns the weapon actions
// (fire, dry fire, reload and the automatic reload on empty, inspect,
// holster, grenade throw, melee), the weapon switch by inventory index and the
// magazines added by pick-ups. The arms model's animation events call back
// into it (ArmsEventReceiver): the rounds of a reload go in at the event
// "FillAmmunition", not on a timer.
//
// Template: on the player root beside Player and Movement; the inventory and
// the arms Animator live on the "Arms" object under the world camera.
//
// Limitations:
//  - an inventory index without a weapon is refused by the inventory: the
//    equipped weapon stays, and every step that needs a weapon skips itself
//    while there is none;
//  - the automatic reload belongs to the weapon that ran dry: a switch or a
//    respawn during its delay cancels it;
//  - grenades and the knife exist for bound input actions only (the touch
//    HUD has no button for them).
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/NameHash.h"
#include "platform/base/Ref.h"
#include "platform/fpkit/CharacterBehaviour.h"
#include "platform/input/InputPhase.h"

namespace arena {
class Animator;
class AnimatorController;
class Camera;
class GameObject;
class Prefab;
namespace fpkit {
class AttachmentManagerBehaviour;
class MagazineBehaviour;
class ScopeBehaviour;
class WeaponBehaviour;
} // namespace fpkit
} // namespace arena
class IPlayer;
class LookZone;

class Character : public arena::fpkit::CharacterBehaviour {
public:
    // Template fields (see the constructor defaults).
    struct Settings {
        int weaponIndexEquippedAtStart = 0;
        bool grenadesUnlimited = false;
        int grenadeTotal = 10;
        float grenadeSpawnOffset = 1;        // metres in front of the world camera
        std::string grenadePrefab;           // template path; empty: no grenade
        float dampTimeTurning = 0.4f;        // seconds
        float dampTimeLocomotion = 0.15f;    // seconds
        float dampTimeAiming = 0.3f;         // seconds
        float runningInterpolationSpeed = 12; // per second
        float aimingSpeedMultiplier = 1;
        float fieldOfView = 100;             // world camera, degrees
        float fieldOfViewRunningMultiplier = 1.05f;
        float fieldOfViewWeapon = 55;        // arms camera, degrees
        bool holdToAim = true;
    };
    // Walking is capped at this share of the stick; running needs at least kRunStick.
    static constexpr float kWalkCap = 0.6f;
    static constexpr float kRunStick = 0.9f;
    // Look: the look area's pixels per frame times this times the frame time
    // (times the saved sensitivity) give degrees.
    static constexpr float kLookScale = 20;

    Character();
    void Configure(const Settings& settings, arena::fpkit::Inventory* inventory, arena::Animator* characterAnimator,
                   arena::Camera* cameraWorld, arena::Camera* cameraDepth, arena::GameObject* knife);

    // ---- Operations of the game ----
    void TryToFire(arena::InputPhase phase);
    bool HoldingButtonAim() const { return _holdingButtonAim; }
    void SetHoldingButtonAim(bool value) { _holdingButtonAim = value; }
    int CurrentWeaponId() const;
    bool IsCurrentWeapon(int id) const { return id == CurrentWeaponId(); }
    void Jump();
    void ShortJump();
    void StopJump();
    void SwitchWeeapon(int id);
    void AddMagazine(int count);
    arena::Sequence Equip(int index);

    // Input-action handlers (bound input actions; the touch HUD uses the above).
    void OnTryFire(arena::InputPhase) {}
    void OnTryPlayReload(arena::InputPhase phase);
    void OnTryInspect(arena::InputPhase phase);
    void OnTryAiming(arena::InputPhase phase);
    void OnTryHolster(arena::InputPhase phase);
    void OnTryThrowGrenade(arena::InputPhase phase);
    void OnTryMelee(arena::InputPhase phase);
    void OnTryRun(arena::InputPhase) {}
    void OnTryJump(arena::InputPhase) {}
    void OnTryInventoryNext(arena::InputPhase) {}
    void OnLockCursor(arena::InputPhase phase);
    void OnMove(arena::InputPhase) {}
    void OnLook(arena::InputPhase) {}
    void OnUpdateTutorial(arena::InputPhase phase);

    // ---- CharacterBehaviour ----
    int GetShotsFired() const override { return _shotsFired; }
    bool IsLowered() const override { return false; }
    arena::Camera* GetCameraWorld() const override;
    arena::Camera* GetCameraDepth() const override;
    arena::fpkit::Inventory* GetInventory() const override;
    int GetGrenadesCurrent() const override { return _grenadeCount; }
    int GetGrenadesTotal() const override { return _settings.grenadeTotal; }
    bool IsRunning() const override { return _running; }
    bool IsHolstered() const override { return _holstered; }
    bool IsCrouching() const override;
    bool IsReloading() const override { return _reloading; }
    bool IsThrowingGrenade() const override { return _throwingGrenade; }
    bool IsMeleeing() const override { return _meleeing; }
    bool IsAiming() const override { return _aiming; }
    bool IsCursorLocked() const override { return _cursorLocked; }
    bool IsTutorialTextVisible() const override { return _tutorialTextVisible; }
    arena::Vec2 GetInputMovement() const override { return _axisMovement; }
    arena::Vec2 GetInputLook() const override { return _axisLook; }
    std::span<arena::AudioClip* const> GetAudioClipsGrenadeThrow() const override { return _audioClipsGrenadeThrow; }
    std::span<arena::AudioClip* const> GetAudioClipsMelee() const override { return _audioClipsMelee; }
    bool IsInspecting() const override { return _inspecting; }
    bool IsHoldingButtonFire() const override { return _holdingButtonFire; }
    void EjectCasing() override;
    void FillAmmunition(int amount) override;
    void Grenade() override;
    void SetActiveMagazine(int active) override;
    void AnimationEndedBolt() override { UpdateBolt(false); }
    void AnimationEndedReload() override { _reloading = false; }
    void AnimationEndedGrenadeThrow() override { _throwingGrenade = false; }
    void AnimationEndedMelee() override { _meleeing = false; }
    void AnimationEndedInspect() override { _inspecting = false; }
    void AnimationEndedHolster() override { _holstering = false; }
    void SetSlideBack(int back) override;
    void SetActiveKnife(int active) override;

    // Read-only views for tests.
    arena::fpkit::WeaponBehaviour* EquippedWeapon() const;
    float LastShotTime() const { return static_cast<float>(_lastShotTime); }
    bool ReloadPending() const { return static_cast<bool>(_reloadAutomatic); }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void RefreshWeaponSetup();
    void UpdateAnimator();
    void Fire();
    void FireEmpty();
    void PlayReloadAnimation();
    void SetHolstered(bool value);
    void UpdateBolt(bool value);
    void Inspect();
    void PlayGrenadeThrow();
    void PlayMelee();
    arena::Sequence Coroutine_TryReloadAutomatic(arena::Ref<arena::fpkit::WeaponBehaviour> weapon);
    bool FireIntervalPassed(const arena::fpkit::WeaponBehaviour& weapon) const;

    bool CanPlayAnimationFire() const;
    bool CanPlayAnimationReload() const;
    bool CanPlayAnimationGrenadeThrow() const;
    bool CanPlayAnimationMelee() const;
    bool CanPlayAnimationInspect() const;
    bool CanAim() const;
    bool CanRun() const;
    bool CanRotate() const;

    Settings _settings;
    arena::Ref<arena::fpkit::Inventory> _inventory;
    arena::Ref<arena::GameObject> _knife;
    arena::Ref<arena::Camera> _cameraWorld;
    arena::Ref<arena::Camera> _cameraDepth;
    arena::Ref<arena::Animator> _characterAnimator;
    arena::Prefab* _grenadePrefab = nullptr;
    std::vector<arena::AudioClip*> _audioClipsMelee;
    std::vector<arena::AudioClip*> _audioClipsGrenadeThrow;

    bool _aiming = false;
    bool _wasAiming = false;
    bool _running = false;
    bool _holstered = false;
    double _lastShotTime = 0;
    int _layerOverlay = -1, _layerHolster = -1, _layerActions = -1, _layerArmLeft = -1, _layerArmRight = -1;
    arena::Ref<arena::fpkit::MovementBehaviour> _movementBehaviour;
    arena::Ref<arena::fpkit::WeaponBehaviour> _equippedWeapon;
    arena::Ref<arena::fpkit::AttachmentManagerBehaviour> _weaponAttachmentManager;
    arena::Ref<arena::fpkit::ScopeBehaviour> _equippedWeaponScope;
    arena::Ref<arena::fpkit::MagazineBehaviour> _equippedWeaponMagazine;
    bool _reloading = false, _inspecting = false, _throwingGrenade = false, _meleeing = false, _holstering = false;
    float _aimingAlpha = 0;
    float _crouchingAlpha = 0;
    float _runningAlpha = 0;
    arena::Vec2 _axisLook{0};
    arena::Vec2 _axisMovement{0};
    bool _bolting = false;
    int _grenadeCount = 0;
    bool _holdingButtonAim = false;
    bool _holdingButtonFire = false;
    bool _tutorialTextVisible = false;
    bool _cursorLocked = false;
    int _shotsFired = 0;
    IPlayer* _playerCore = nullptr; // the Player of this object: lives as long as this component
    arena::SequenceHandle _reloadAutomatic;
    arena::Ref<LookZone> _lookZone; // looked up once, on the first frame
};
