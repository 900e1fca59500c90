// Human: enemy search, aiming and firing, pick-ups, damage, death, ragdoll
// and outline.
#include "ai/Human.h"
#include "ai/DeathEffect.h"
#include "ai/KillCredit.h"
#include "ai/PhysicsTools.h"
#include "ai/SimpleWeapon.h"
#include "match/Interface.h"
#include "match/Layers.h"
#include "match/Level.h"
#include "match/Map.h"
#include "platform/animation/Animator.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Outline.h"
#include "ui/Sounds.h"

namespace {

// Runs a human's fight as two endless sequences that share _targetNextbot and _currentWeapon. The
// search sequence stores the nearest living nextbot, and the shooting sequence waits for a weapon
// with bullets and for a target, aims, fires and pauses. HumanMovement.cpp reads the same target
// to flee and can clear it, so shooting checks it again after its waits. Pick-ups arm the human or
// start its jetpack time. Damage that uses up the health leads through Death to the ragdoll, and
// the push comes last because it needs the bodies already released.
constexpr arena::NameHash kWeaponType = arena::StringToHash("WeaponType");
constexpr arena::NameHash kAim = arena::StringToHash("Aim");
constexpr arena::NameHash kFire = arena::StringToHash("Fire");
constexpr float kSearchRadius = 8;          // metres around the human
constexpr float kSearchPeriod = 0.5f;       // seconds between searches
constexpr arena::LayerMask kNextbotMask = arena::LayerBit(Layers::Nextbot); // 0x80000
constexpr float kAimYOffset = 1;            // metres above the target's feet
constexpr float kAimHold = 0.8f;            // seconds from a clear line of fire to the fire trigger
constexpr float kFireHold = 0.3f;           // seconds from the fire trigger to the shot
constexpr float kWeaponLayerFade = 0.3f;    // seconds
constexpr float kBodyPush = 20;             // impulse per ragdoll part, newton-seconds

arena::Vec3 Normalised(const arena::Vec3& v) {
    const float length = glm::length(v);
    // A near-zero vector yields zero instead of a division that would give NaN, so two objects at
    // the same spot produce no direction and hence no push.
    return length > 0.00001f ? v / length : arena::Vec3(0);
}

bool RoundEnded() { return Interface::GameStatus() == StatusOfGame::RoundEnd; }

} // namespace

arena::Sequence Human::Coroutine_SearchEnemies() {
    for (;;) {
        const arena::Vec3 own = GetTransform().Position();
        Velkaro::Tools::Physics::CheckTrigger(own, kSearchRadius, kNextbotMask, "Nextbot", _searchBuffer);
        IPlayer* nearest = nullptr;
        float best = 0;
        for (arena::Collider* c : _searchBuffer) {
            IPlayer* candidate = FindPlayer(c->Owner());
            if (!candidate || candidate->IsDead()) continue;
            const float d = glm::distance(own, candidate->RootObject()->GetTransform().Position());
            // The first candidate is taken whatever its distance; after that only a strictly
            // nearer one replaces it, so a tie keeps the earlier find.
            if (!nearest || d < best) {
                nearest = candidate;
                best = d;
            }
        }
        // Stored even when null: a nextbot that died or is no longer found is dropped at the next
        // search, about half a second later at most.
        _targetNextbot = nearest;
        co_await arena::WaitSeconds(kSearchPeriod);
    }
}

// Evaluated once per frame while aiming: turn toward the target, then test
// the line of fire. True when the target is gone or the shot is clear.
bool Human::AimReady() {
    IPlayer* target = _targetNextbot.Get();
    if (!target || !_currentWeapon) return true;
    arena::GameObject* root = target->RootObject();
    // Each call turns only part of the remaining angle, about a third at 60 frames per second (20
    // / 60), so facing the target depends on this running every frame.
    LookAtTarget(root->GetTransform().Position());
    return _currentWeapon->CanShoot(root, kAimYOffset);
}

arena::Sequence Human::Coroutine_Shooting() {
    _shooting = false;
    co_await arena::WaitUntil([this] { return _currentWeapon != nullptr; });
    for (;;) {
        if (_currentWeapon && _currentWeapon->BulletsCount() > 0) {
            _shooting = false;
            co_await arena::WaitUntil([this] { return _targetNextbot && !RoundEnded(); });
        } else {
            // Sets _currentWeapon to null, so the wait below lasts until the next pick-up. With
            // the empty weapon still set, that wait would be satisfied at once.
            HideWeapon();
            _shooting = false;
            co_await arena::WaitUntil([this] { return _currentWeapon != nullptr; });
            continue;
        }

        _shooting = true;
        _moveSpeed = Configuration::Data().HumanDefaultSpeed();
        if (_myAnimator) _myAnimator->SetTrigger(kAim);
        co_await arena::WaitUntil([this] { return AimReady(); });
        // AimReady also ends the wait when the target or weapon is gone, so that case is sorted
        // out here and the cycle restarts without a shot.
        if (!_targetNextbot || !_currentWeapon) continue;
        co_await arena::WaitSeconds(kAimHold);

        if (_myAnimator) {
            _myAnimator->ResetTrigger(kAim);
            _myAnimator->SetTrigger(kFire);
        }
        co_await arena::WaitSeconds(kFireHold);

        // Read afresh because the search may have replaced or cleared the target during the 1.1
        // seconds of holds. The shot goes to where the current target stands now, not to where
        // aiming began.
        IPlayer* target = _targetNextbot.Get();
        if (!target || !_currentWeapon) continue;
        _currentWeapon->Fire(target->RootObject()->GetTransform().Position(), kAimYOffset);
        _moveSpeed = Configuration::Data().HumanRunSpeed();
        _shooting = false;
        const ShootDelayPreset delay = _currentWeapon->ShootDelay();
        co_await arena::WaitSeconds(arena::Random().Range(delay.From, delay.To));
        _shooting = false;
    }
}

void Human::PickUpLoot(LootType type) {
    const Configuration& config = Configuration::Data();
    // Loot matching the held weapon only adds bullets. Returning here skips ShowWeapon, which
    // would first hide and clear that weapon.
    if (_currentWeapon && type == _currentWeapon->WeaponType()) {
        _currentWeapon->AddBullets(config.WeaponBulletsCount());
        return;
    }
    switch (type) {
    case LootType::Jump:
        // Set, not added: a second jetpack picked up with time left brings the total back to
        // JumpTime. Coroutine_Jumping counts it down in flight.
        _jumpTime = config.JumpTime();
        if (arena::GameObject* jetpack = _jetpackObject.Get()) jetpack->SetActive(true);
        break;
    case LootType::Weapon_1:
    case LootType::Weapon_2:
    case LootType::Weapon_3:
    case LootType::Weapon_4: {
        // The loot value serves as a one-based weapon number: 2 selects _weapons[1] and sets the
        // animator's WeaponType to 1.
        const int n = static_cast<int>(type);
        EnableWeaponAnimations(n);
        ShowWeapon(n - 1, config.WeaponBulletsCount());
        break;
    }
    }
}

void Human::ShowWeapon(int weaponId, int bulletsCount) {
    // Hiding comes before the range check, so an invalid id leaves the human unarmed, and before
    // AddBullets, so Clear cannot undo the new load.
    HideWeapon();
    if (weaponId < 0 || weaponId >= static_cast<int>(_weapons.size())) return;
    _currentWeapon = _weapons[static_cast<std::size_t>(weaponId)];
    _currentWeapon->Owner()->SetActive(true);
    _currentWeapon->AddBullets(bulletsCount);
}

void Human::HideWeapon() {
    for (SimpleWeapon* weapon : _weapons) {
        weapon->Owner()->SetActive(false);
        weapon->Clear();
    }
    _currentWeapon = nullptr;
}

void Human::TweenWeaponLayer(float to) {
    if (!_myAnimator || _myAnimator->LayerCount() <= _weaponLayer) return;
    // An earlier fade must end first, or two tweens would write the same weight toward different
    // ends.
    _weaponLayerTween.Kill();
    arena::Engine* engine = arena::Engine::TryCurrent();
    arena::TweenService* tweens = engine ? engine->GetSystem<arena::TweenService>() : nullptr;
    if (!tweens) {
        // No tween service in this engine: the weight jumps.
        _myAnimator->SetLayerWeight(_weaponLayer, to);
        return;
    }
    _weaponLayerTween = tweens->Float([this] { return _myAnimator->GetLayerWeight(_weaponLayer); },
                                      [this](float w) { _myAnimator->SetLayerWeight(_weaponLayer, w); }, to,
                                      kWeaponLayerFade, _myAnimator);
}

void Human::EnableWeaponAnimations(int type) {
    // Types 1 to 4 become 0 to 3; anything else becomes -1, the value DisableWeaponAnimations
    // sets.
    if (_myAnimator) _myAnimator->SetInteger(kWeaponType, type >= 1 && type <= 4 ? type - 1 : -1);
    TweenWeaponLayer(1);
}

void Human::DisableWeaponAnimations() {
    if (_myAnimator) _myAnimator->SetInteger(kWeaponType, -1);
    TweenWeaponLayer(0);
}

void Human::GetDamage(float size, IPlayer* from) {
    if (IsDead() || RoundEnded()) return;
    _health -= size;
    // Exactly zero is fatal: 30 health less a hit of 30 goes on to the kill credit and Death.
    if (_health > 0) return;
    CreditAndLogKill(*this, from);
    Death();
    // Must follow Death, which makes the parts non-kinematic and zeroes their velocities; an
    // earlier impulse would be lost. Damage without a source gives no push.
    if (from) PushMyBody(Normalised(GetTransform().Position() - from->RootObject()->GetTransform().Position()));
}

void Human::Death() {
    _targetNextbot.Reset();
    if (_myController) _myController->SetEnabled(false);
    HideWeapon();
    ShowNickname(false);

    SpawnDeathEffect(GetTransform().Position() + arena::Vec3(0, 1, 0));
    if (Orvik::Sounds* sounds = Orvik::Sounds::Instance())
        sounds->PlaySound(Orvik::Sounds::SoundType::HumanDead, 1, _myAudioSource);
    // The respawn runs on the level because StopAllSequences below ends the human's own sequences.
    if (Map* map = Map::Instance())
        if (Level* level = map->CurrentLevel.Get()) level->StartSequence(level->Coroutine_RespawnHuman(this));
    ActiveBodyPhysics(true);
    StopAllSequences();
    SetEnabled(false);
}

void Human::ActiveBodyPhysics(bool active) {
    if (_myAnimator) _myAnimator->SetEnabled(!active);
    for (RagdollPart& part : _bodyParts) {
        if (active) {
            // The body joins the physics world only for the ragdoll: a living
            // human's parts cost nothing there.
            part.body->SetEnabled(true);
            part.body->SetIsKinematic(false);
            // Clears motion left from an earlier ragdoll, so the body starts from rest and moves
            // only by gravity and the push.
            part.body->SetVelocity(arena::Vec3(0));
            part.body->SetAngularVelocity(arena::Vec3(0));
            if (part.collider) part.collider->SetEnabled(true);
        } else {
            if (part.collider) part.collider->SetEnabled(false);
            part.body->SetIsKinematic(true);
            part.body->SetEnabled(false);
            // Back to the template pose (there are no joints to pull the parts together).
            part.body->GetTransform().SetLocalPosition(part.restPosition);
            part.body->GetTransform().SetLocalRotation(part.restRotation);
        }
    }
}

void Human::PushMyBody(const arena::Vec3& direction) {
    // Height is dropped, so the push is purely horizontal: direction (0.6, 0.8, 0) gives each part
    // the impulse (12, 0, 0).
    for (RagdollPart& part : _bodyParts)
        part.body->AddForce({direction.x * kBodyPush, 0, direction.z * kBodyPush}, arena::ForceMode::Impulse);
}

void Human::TryToShowOutline(Configuration::PlayerType playerType) {
    if (!_outlineLookedUp) {
        // Set before the result is known, so a human without an outline is searched once and not
        // on every call.
        _outlineLookedUp = true;
        _bodyOutline = Owner()->GetComponentInChildren<arena::Outline>(true);
    }
    if (!_bodyOutline) return;
    if (playerType == Configuration::PlayerType::Human) {
        _bodyOutline->SetEnabled(false);
        _bodyOutline->Clear();
    } else {
        _bodyOutline->SetEnabled(true);
        _bodyOutline->Refresh();
    }
}
