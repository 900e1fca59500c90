/*
 * Neither class contains game logic. The weapon gives fixed answers and its actions do nothing,
 * while the character writes each callback into a list of strings in order of arrival. A test sets
 * the character's public fields, runs frames or animation updates, and then reads that list or the
 * objects affected. Everything is defined inside the classes, so several test files can include
 * the header.
 */
#pragma once
// Minimal fillings of the kit's roles for its own tests: a weapon that only
// answers queries, a character whose look input and callbacks a test sets
// and reads.
#include <string>
#include <vector>

#include "platform/fpkit/CharacterBehaviour.h"
#include "platform/fpkit/WeaponBehaviour.h"

namespace kit_test {

using namespace arena;
using namespace arena::fpkit;

// Exists so that a lookup for WeaponBehaviour finds something on a slot object. If that base gains
// another pure virtual, it needs an answer here as well, or AddComponent can no longer create the
// stub.
class StubWeapon : public WeaponBehaviour {
public:
    int GetAmmunitionCurrent() const override { return 0; }
    int GetAmmunitionTotal() const override { return 0; }
    bool HasAmmunition() const override { return false; }
    // Answers are constants and are not worked out from one another: the weapon reports 0 rounds
    // of 0 and is still neither loaded nor full.
    bool IsFull() const override { return false; }
    bool IsAutomatic() const override { return false; }
    bool IsBoltAction() const override { return false; }
    bool HasCycledReload() const override { return false; }
    bool CanReloadWhenFull() const override { return false; }
    bool CanReloadAimed() const override { return false; }
    bool GetAutomaticallyReloadOnEmpty() const override { return false; }
    float GetAutomaticallyReloadOnEmptyDelay() const override { return 0; }
    // Not zero, so a caller that divides by the rate gets a finite interval.
    float GetRateOfFire() const override { return 1; }
    // One is the neutral factor here and for the two field of view multipliers below; zero would
    // wipe out whatever it is multiplied with.
    float GetMultiplierMovementSpeed() const override { return 1; }
    // Returns a reference, so it needs a member to refer to. A temporary would be gone before the
    // caller could read it.
    const std::string& GetSpriteBody() const override { return sprite; }
    // Null, like the attachment manager and the clips below, so code tested with this weapon has
    // to cope with their absence.
    Animator* GetAnimator() const override { return nullptr; }
    const std::shared_ptr<const AnimatorController>& GetAnimatorController() const override { return controller; }
    AttachmentManagerBehaviour* GetAttachmentManager() const override { return nullptr; }
    float GetFieldOfViewMultiplierAim() const override { return 1; }
    float GetFieldOfViewMultiplierAimWeapon() const override { return 1; }
    AudioClip* GetAudioClipHolster() const override { return nullptr; }
    AudioClip* GetAudioClipUnholster() const override { return nullptr; }
    AudioClip* GetAudioClipReload() const override { return nullptr; }
    AudioClip* GetAudioClipReloadEmpty() const override { return nullptr; }
    AudioClip* GetAudioClipReloadOpen() const override { return nullptr; }
    AudioClip* GetAudioClipReloadInsert() const override { return nullptr; }
    AudioClip* GetAudioClipReloadClose() const override { return nullptr; }
    AudioClip* GetAudioClipFireEmpty() const override { return nullptr; }
    AudioClip* GetAudioClipBoltAction() const override { return nullptr; }
    AudioClip* GetAudioClipFire() const override { return nullptr; }
    // This action and the ones after it leave no trace, so a test cannot tell from the weapon
    // whether they were called.
    void ForceStart() override {}
    void Fire(float) override {}
    void Reload() override {}
    void FillAmmunition(int) override {}
    void SetSlideBack(int) override {}
    void EjectCasing() override {}
    int GetAllBulletCount() const override { return 0; }

    std::string sprite;
    // An empty pointer until a test fills it; the getter hands out a reference to this member, not
    // a copy.
    std::shared_ptr<const AnimatorController> controller;
};

// Works in two directions: the state queries feed input to the code under test, and the callbacks
// below them record what that code does in return.
class StubCharacter : public CharacterBehaviour {
public:
    int GetShotsFired() const override { return 0; }
    bool IsLowered() const override { return false; }
    // There are no cameras here; the look test passes its camera object to CameraLook directly.
    Camera* GetCameraWorld() const override { return nullptr; }
    Camera* GetCameraDepth() const override { return nullptr; }
    Inventory* GetInventory() const override { return inventory; }
    int GetGrenadesCurrent() const override { return 0; }
    int GetGrenadesTotal() const override { return 0; }
    bool IsRunning() const override { return false; }
    bool IsHolstered() const override { return false; }
    bool IsCrouching() const override { return false; }
    bool IsReloading() const override { return false; }
    bool IsThrowingGrenade() const override { return false; }
    bool IsMeleeing() const override { return false; }
    bool IsAiming() const override { return false; }
    bool IsCursorLocked() const override { return cursorLocked; }
    bool IsTutorialTextVisible() const override { return false; }
    Vec2 GetInputMovement() const override { return Vec2(0); }
    // Returns the same value on each call until a test changes it, so a look left in place is
    // applied again in each further frame.
    Vec2 GetInputLook() const override { return look; }
    // An empty span, so picking a clip from it by index is not possible.
    std::span<AudioClip* const> GetAudioClipsGrenadeThrow() const override { return {}; }
    std::span<AudioClip* const> GetAudioClipsMelee() const override { return {}; }
    bool IsInspecting() const override { return false; }
    bool IsHoldingButtonFire() const override { return false; }
    // From here on each callback records its own name, followed by a space and the argument if it
    // has one. FillAmmunition(0) becomes "FillAmmunition 0", and tests compare these exact
    // strings.
    void EjectCasing() override { calls.push_back("EjectCasing"); }
    void FillAmmunition(int amount) override { calls.push_back("FillAmmunition " + std::to_string(amount)); }
    void Grenade() override { calls.push_back("Grenade"); }
    void SetActiveMagazine(int active) override { calls.push_back("SetActiveMagazine " + std::to_string(active)); }
    void AnimationEndedBolt() override { calls.push_back("AnimationEndedBolt"); }
    void AnimationEndedReload() override { calls.push_back("AnimationEndedReload"); }
    void AnimationEndedGrenadeThrow() override { calls.push_back("AnimationEndedGrenadeThrow"); }
    void AnimationEndedMelee() override { calls.push_back("AnimationEndedMelee"); }
    void AnimationEndedInspect() override { calls.push_back("AnimationEndedInspect"); }
    void AnimationEndedHolster() override { calls.push_back("AnimationEndedHolster"); }
    void SetSlideBack(int back) override { calls.push_back("SetSlideBack " + std::to_string(back)); }
    void SetActiveKnife(int active) override { calls.push_back("SetActiveKnife " + std::to_string(active)); }

    // Not owned. It points at a component living in the scene, and stays null until a test assigns
    // it.
    Inventory* inventory = nullptr;
    // Locked by default, so look input takes effect unless a test frees the cursor.
    bool cursorLocked = true;
    Vec2 look{0};
    // Nothing in this class clears it, so a later check sees the earlier entries again in front of
    // the new ones.
    std::vector<std::string> calls;
};

} // namespace kit_test
