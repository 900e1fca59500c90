#pragma once
// One of the local player's guns (an inventory slot), with the game's
// ammunition model on the kit's weapon role: the rounds of the magazine in
// use, a magazine stock in its WeaponAttachmentManager that pick-ups refill,
// and shots that are physical projectiles (the same templates as the AI
// humans' guns) carrying the player as their shooter, so their kills are
// credited to the player. Slot 0 is the unarmed "weapon": no muzzle, no
// magazine, never fires.
//
// A switch to the weapon (ForceStart) always brings it up with a full
// magazine; the reload's rounds go in when the arms animation reaches its
// "FillAmmunition" event (Character::FillAmmunition).
//
// Template: the weapon object under "Arms" carries this, its own Animator
// (bools "Reloading", "Slide Back"; states "Fire", "Reload", "Reload Empty",
// "Reload Open") and the attachment manager; its attachments are children.
// Shots come from a pool of the projectile template (no allocation per shot).
//
// Limitations: casings are not modelled (EjectCasing needs a casing template,
// none is authored); shots leave from the world camera, not the muzzle.
#include <memory>
#include <string>

#include "match/IPlayer.h"
#include "platform/base/Ref.h"
#include "platform/fpkit/WeaponBehaviour.h"

namespace arena {
class GameObject;
class Prefab;
} // namespace arena
class ObjectPool;
class WeaponAttachmentManager;

class Weapon : public arena::fpkit::WeaponBehaviour {
public:
    struct Settings {
        std::string weaponName;
        float multiplierMovementSpeed = 1;
        bool automatic = false;
        bool boltAction = false;
        int shotCount = 1;
        float spread = 0.25f;           // degrees
        float projectileImpulse = 400;  // metres per second
        int roundsPerMinutes = 200;
        bool cycledReload = false;
        bool canReloadWhenFull = true;
        bool automaticReloadOnEmpty = false;
        float automaticReloadOnEmptyDelay = 0.25f; // seconds
        bool canReloadAimed = true;
        std::string prefabCasing;       // template path; empty: none
        std::string prefabProjectile;   // template path; empty: the weapon never launches anything
        int projectilePoolCapacity = 32;
        std::string spriteBody;         // picture name for the HUD
        // Sound resources; empty: none.
        std::string audioClipHolster, audioClipUnholster, audioClipReload, audioClipReloadEmpty, audioClipReloadOpen,
            audioClipReloadInsert, audioClipReloadClose, audioClipFireEmpty, audioClipBoltAction;
    };

    Weapon();
    void Configure(const Settings& settings, std::shared_ptr<const arena::AnimatorController> controller,
                   WeaponAttachmentManager* attachmentManager, arena::GameObject* socketEjection);

    // ---- Queries ----
    int GetAmmunitionCurrent() const override { return _ammunitionCurrent; }
    int GetAmmunitionTotal() const override;
    bool HasAmmunition() const override { return _ammunitionCurrent > 0; }
    bool IsFull() const override { return _ammunitionCurrent == GetAmmunitionTotal(); }
    bool IsAutomatic() const override { return _settings.automatic; }
    bool IsBoltAction() const override { return _settings.boltAction; }
    bool HasCycledReload() const override { return _settings.cycledReload; }
    bool CanReloadWhenFull() const override { return _settings.canReloadWhenFull; }
    bool CanReloadAimed() const override { return _settings.canReloadAimed; }
    bool GetAutomaticallyReloadOnEmpty() const override { return _settings.automaticReloadOnEmpty; }
    float GetAutomaticallyReloadOnEmptyDelay() const override { return _settings.automaticReloadOnEmptyDelay; }
    float GetRateOfFire() const override { return static_cast<float>(_settings.roundsPerMinutes); }
    float GetMultiplierMovementSpeed() const override { return _settings.multiplierMovementSpeed; }
    const std::string& GetSpriteBody() const override { return _settings.spriteBody; }
    arena::Animator* GetAnimator() const override { return _animator; }
    const std::shared_ptr<const arena::AnimatorController>& GetAnimatorController() const override { return _controller; }
    arena::fpkit::AttachmentManagerBehaviour* GetAttachmentManager() const override;
    float GetFieldOfViewMultiplierAim() const override;
    float GetFieldOfViewMultiplierAimWeapon() const override;
    arena::AudioClip* GetAudioClipHolster() const override { return _clips[0]; }
    arena::AudioClip* GetAudioClipUnholster() const override { return _clips[1]; }
    arena::AudioClip* GetAudioClipReload() const override { return _clips[2]; }
    arena::AudioClip* GetAudioClipReloadEmpty() const override { return _clips[3]; }
    arena::AudioClip* GetAudioClipReloadOpen() const override { return _clips[4]; }
    arena::AudioClip* GetAudioClipReloadInsert() const override { return _clips[5]; }
    arena::AudioClip* GetAudioClipReloadClose() const override { return _clips[6]; }
    arena::AudioClip* GetAudioClipFireEmpty() const override { return _clips[7]; }
    arena::AudioClip* GetAudioClipBoltAction() const override { return _clips[8]; }
    arena::AudioClip* GetAudioClipFire() const override;
    int GetAllBulletCount() const override;
    const Settings& GetSettings() const { return _settings; }
    IPlayer* FromPlayer() const { return _fromPlayer.Get(); }

    // ---- Commands ----
    void ForceStart() override;
    void Fire(float spreadMultiplier) override;
    void Reload() override;
    void FillAmmunition(int amount) override;
    void SetSlideBack(int back) override;
    void EjectCasing() override;

    void OnCreated() override;
    void OnFirstFrame() override { ForceStart(); }

private:
    ObjectPool* ProjectilePool();

    Settings _settings;
    std::shared_ptr<const arena::AnimatorController> _controller;
    arena::AudioClip* _clips[9] = {};
    arena::Ref<arena::GameObject> _socketEjection;
    arena::Prefab* _prefabCasing = nullptr;
    arena::Ref<ObjectPool> _projectilePool;
    // Components of this object and its children: they live as long as it.
    arena::Animator* _animator = nullptr;
    WeaponAttachmentManager* _attachmentManager = nullptr;
    int _ammunitionCurrent = 0;
    arena::fpkit::ScopeBehaviour* _scopeBehaviour = nullptr;
    arena::fpkit::MagazineBehaviour* _magazineBehaviour = nullptr;
    arena::fpkit::MuzzleBehaviour* _muzzleBehaviour = nullptr;
    arena::fpkit::LaserBehaviour* _laserBehaviour = nullptr;
    arena::fpkit::GripBehaviour* _gripBehaviour = nullptr;
    arena::Ref<arena::GameObject> _playerCamera;
    PlayerRef _fromPlayer;
};
