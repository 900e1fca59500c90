#pragma once
// The local player: the one combatant the user steers, on either side. It
// owns the combatant's life: health, who may hurt it and whom it kills by
// touch, the knock-back of a hit, the death sequence (the death camera
// motion, the red screen, then the respawn window), respawning with a
// protection time, the timed jump ability of a Jump pick-up, the run energy
// of the Nextbot side and what a pick-up does. Everything first-person is the
// Character's (same object), which drives the Movement.
//
// Template ("Prefabs/Players/Player_{Human,Nextbot}"): the root, tagged
// "Player", carries the capsule CharacterController, Player, Character,
// Movement and the kit's CameraLook; a "Touch" trigger sphere; a "Head" node
// at eye height with the "MainCamera" (Camera, AudioListener, the kit's
// AudioService, the death-camera Animator and DeathCameraMotion); under the
// camera the arms camera, the "Arms" object (the arms Animator, the kit's
// ArmsEventReceiver, the Inventory) and one weapon object per slot 0..4.
//
// Limitations:
//  - several knock-backs add up (each moves 0.1 m per frame for 0.3 s), and a
//    knock-back is not scaled by the frame time;
//  - the touch kill on the Nextbot side happens on trigger contact only: a
//    human already inside the touch volume when the round starts is not hit
//    until it leaves and comes back.
#include <memory>
#include <vector>

#include "match/IPlayer.h"
#include "match/Singleton.h"
#include "platform/base/Ref.h"

namespace arena {
class Animator;
class Collider;
class GameObject;
} // namespace arena
class Character;

// What the local player did this match (the match summary reads it).
struct PlayerStats {
    int kills = 0, deaths = 0, shotsFired = 0, pickUps = 0;
};

class Player : public Singleton<Player>, public CombatantRecord {
public:
    enum class AttackStatus { Start = 0, Doing = 1, Ended = 2 };
    // Run energy: drains at this rate (per second) while the stick is pushed
    // at least kFullStick, refills at kRefillRate otherwise (Nextbot side).
    static constexpr float kFullStick = 0.9f;
    static constexpr float kDrainRate = 0.08f;
    static constexpr float kRefillRate = 0.2f;
    // Death sequence: the hands go after kHandsHideDelay s, the respawn
    // window opens kRespawnWindowDelay s later.
    static constexpr double kHandsHideDelay = 0.25;
    static constexpr double kRespawnWindowDelay = 1.75;
    static constexpr float kTouchDamage = 100;
    // Knock-back: kPushStep metres per frame for kPushTime seconds.
    static constexpr float kPushStep = 0.1f;
    static constexpr float kPushTime = 0.3f;

    Player() : CombatantRecord(Configuration::PlayerType::Human) { UseHooks(arena::Hook::Frame); }
    // Template data: the side, the first-person camera, the hands and the body view.
    void Configure(Configuration::PlayerType side, arena::GameObject* mainCamera,
                   std::vector<arena::GameObject*> handsView, arena::GameObject* bodyView);

    arena::GameObject* RootObject() const override { return Owner(); }
    void Death() override;
    void GetDamage(float size, IPlayer* from) override;
    void PickUpLoot(LootType type) override;

    arena::GameObject* MainCamera() const { return _mainCamera.Get(); }
    // Inventory index of the equipped weapon (the character's); 0 is unarmed.
    int WeaponId() const;
    Character* CharacterCore() const;
    const PlayerStats& Stats() const { return _stats; }
    // A kill by this player was credited (KillCredit).
    void CountKill() { _stats.kills += 1; }
    void CountShot() { _stats.shotsFired += 1; }

    // Back to life at a random map point, protected for a while.
    void Respawn();
    void Jump(bool active);
    void Attack(AttackStatus status);
    void DoAim();
    void DisableAim();
    void ShortJump();
    void ShowBodyView(bool active);
    void ShowHands(bool active);

    // Read-only views for tests and the HUD.
    bool CanGetDamage() const { return _canGetDamage; }
    float JumpTime() const { return _jumpTime; }
    bool JumpActive() const { return _jumpActive; }
    float RunEnergy() const { return _runEnergy; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerContact(arena::Collider& other) override;

private:
    arena::Sequence Coroutine_PushBack(arena::Vec3 attackPoint);
    arena::Sequence Coroutine_Death();
    arena::Sequence Coroutine_NonDamageTimer();

    Configuration::PlayerType _myType = Configuration::PlayerType::Human;
    arena::Ref<arena::GameObject> _mainCamera;
    std::vector<arena::Ref<arena::GameObject>> _handsView;
    arena::Ref<arena::GameObject> _bodyView;
    arena::Ref<arena::Animator> _cameraAnimator;
    arena::Ref<Character> _characterCore;
    float _jumpTime = 0;
    bool _jumpActive = false;
    float _runEnergy = 1;
    bool _canGetDamage = true;
    PlayerStats _stats;
    arena::SequenceHandle _nonDamageTimer;
};
