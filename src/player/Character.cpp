/*
 * Drives an armed character: each frame it turns the movement axes, the look drag and the held
 * buttons into running, aiming, automatic fire, animator parameters and camera fields of view.
 * Input handlers and actions start reloads, throws, melee and weapon switches; they raise busy
 * flags such as _reloading and _bolting, which the Can... gates read to refuse overlapping
 * actions. The equipped weapon and its attachments are cached, so a change of weapon has to be
 * followed by RefreshWeaponSetup. Configure has to run before OnCreated, which already uses the
 * settings and the inventory.
 */
#include "player/Character.h"

#include <algorithm>
#include <cmath>

#include "match/GameWindow.h"
#include "match/Interface.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/fpkit/Attachments.h"
#include "platform/fpkit/Inventory.h"
#include "platform/fpkit/WeaponBehaviour.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "player/LookZone.h"
#include "player/Magazine.h"
#include "player/Player.h"
#include "save/Saves.h"

namespace {

using arena::StringToHash;
// These hashes stand for animator parameters, states or both, so the spelling has to match the
// animator controllers exactly.
constexpr arena::NameHash kLeaningForward = StringToHash("Leaning Forward");
constexpr arena::NameHash kMovement = StringToHash("Movement");
constexpr arena::NameHash kAimingSpeedMultiplier = StringToHash("Aiming Speed Multiplier");
constexpr arena::NameHash kTurning = StringToHash("Turning");
constexpr arena::NameHash kHorizontal = StringToHash("Horizontal");
constexpr arena::NameHash kVertical = StringToHash("Vertical");
// Distinct from kAim below: this one is a damped float that OnFrame reads back as the aiming
// blend, while kAim is a plain on/off flag.
constexpr arena::NameHash kAiming = StringToHash("Aiming");
constexpr arena::NameHash kPlayRateLocomotion = StringToHash("Play Rate Locomotion");
constexpr arena::NameHash kPlayRateForward = StringToHash("Play Rate Locomotion Forward");
constexpr arena::NameHash kPlayRateSideways = StringToHash("Play Rate Locomotion Sideways");
constexpr arena::NameHash kPlayRateBackwards = StringToHash("Play Rate Locomotion Backwards");
constexpr arena::NameHash kAim = StringToHash("Aim");
constexpr arena::NameHash kRunning = StringToHash("Running");
constexpr arena::NameHash kCrouching = StringToHash("Crouching");
constexpr arena::NameHash kReloading = StringToHash("Reloading");
constexpr arena::NameHash kHolstered = StringToHash("Holstered");
constexpr arena::NameHash kBoltAction = StringToHash("Bolt Action");
constexpr arena::NameHash kFire = StringToHash("Fire");
constexpr arena::NameHash kFireEmpty = StringToHash("Fire Empty");
constexpr arena::NameHash kReload = StringToHash("Reload");
constexpr arena::NameHash kReloadEmpty = StringToHash("Reload Empty");
constexpr arena::NameHash kReloadOpen = StringToHash("Reload Open");
constexpr arena::NameHash kInspect = StringToHash("Inspect");
constexpr arena::NameHash kUnholster = StringToHash("Unholster");
constexpr arena::NameHash kGrenadeThrow = StringToHash("Grenade Throw");
constexpr arena::NameHash kKnifeAttack = StringToHash("Knife Attack");

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

} // namespace

Character::Character() { UseHooks(arena::Hook::Frame); }

// Only stores what it is given. Loading the grenade prefab and equipping the starting weapon wait
// for OnCreated.
void Character::Configure(const Settings& settings, arena::fpkit::Inventory* inventory, arena::Animator* characterAnimator,
                          arena::Camera* cameraWorld, arena::Camera* cameraDepth, arena::GameObject* knife) {
    _settings = settings;
    _inventory = inventory;
    _characterAnimator = characterAnimator;
    _cameraWorld = cameraWorld;
    _cameraDepth = cameraDepth;
    _knife = knife;
}

void Character::OnCreated() {
    _cursorLocked = true;
    _playerCore = GetComponent<IPlayer>();
    _movementBehaviour = GetComponent<arena::fpkit::MovementBehaviour>();
    if (!_settings.grenadePrefab.empty()) _grenadePrefab = arena::Resources::LoadTemplate(_settings.grenadePrefab);
    // Init comes first because RefreshWeaponSetup asks the inventory which weapon is equipped.
    if (arena::fpkit::Inventory* inventory = _inventory.Get()) inventory->Init(_settings.weaponIndexEquippedAtStart);
    RefreshWeaponSetup();
}

void Character::OnFirstFrame() {
    _grenadeCount = _settings.grenadeTotal;
    _lookZone = LookZone::Instance();
    if (arena::GameObject* knife = _knife.Get()) knife->SetActive(false);
    // The layer indices are looked up by name once here and reused by the Play and CrossFade calls
    // below, so those calls count on this step having run.
    if (const arena::Animator* animator = _characterAnimator.Get()) {
        _layerHolster = animator->GetLayerIndex("Layer Holster");
        _layerActions = animator->GetLayerIndex("Layer Actions");
        _layerOverlay = animator->GetLayerIndex("Layer Overlay");
        _layerArmLeft = animator->GetLayerIndex("Layer Actions Arm Left");
        _layerArmRight = animator->GetLayerIndex("Layer Actions Arm Right");
    }
}

arena::Camera* Character::GetCameraWorld() const { return _cameraWorld.Get(); }
arena::Camera* Character::GetCameraDepth() const { return _cameraDepth.Get(); }
arena::fpkit::Inventory* Character::GetInventory() const { return _inventory.Get(); }
arena::fpkit::WeaponBehaviour* Character::EquippedWeapon() const { return _equippedWeapon.Get(); }

// Having no inventory reads the same as having index 0 equipped.
int Character::CurrentWeaponId() const {
    const arena::fpkit::Inventory* inventory = _inventory.Get();
    return inventory ? inventory->GetEquippedIndex() : 0;
}

bool Character::IsCrouching() const {
    const arena::fpkit::MovementBehaviour* movement = _movementBehaviour.Get();
    return movement && movement->IsCrouching();
}

// Copies the inventory's present choice into the cached weapon, scope and magazine that firing,
// aiming and reloading work from. The weapon's own controller is put on the character's animator,
// so states played later, such as kFire, are sought in that controller.
void Character::RefreshWeaponSetup() {
    const arena::fpkit::Inventory* inventory = _inventory.Get();
    arena::fpkit::WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    _equippedWeapon = weapon;
    if (!weapon) return;
    if (arena::Animator* animator = _characterAnimator.Get()) animator->SetController(weapon->GetAnimatorController());
    arena::fpkit::AttachmentManagerBehaviour* manager = weapon->GetAttachmentManager();
    _weaponAttachmentManager = manager;
    if (!manager) return;
    _equippedWeaponScope = manager->GetEquippedScope();
    _equippedWeaponMagazine = manager->GetEquippedMagazine();
}

bool Character::CanRotate() const {
    const LookZone* zone = _lookZone.Get();
    return zone && zone->IsActive();
}

void Character::OnFrame() {
    static const arena::AxisId horizontal = arena::Input::Axis(arena::Input::kHorizontal);
    static const arena::AxisId vertical = arena::Input::Axis(arena::Input::kVertical);
    const float dt = arena::Time::DeltaTime();
    const bool nextbotSide = _playerCore && _playerCore->PlayerType() == Configuration::PlayerType::Nextbot;
    const GameWindow* game = Interface::Windows().Game.Get();

    _axisMovement = {arena::Input::GetAxis(horizontal), arena::Input::GetAxis(vertical)};
    // The order matters: CanRun reads both _axisMovement and _aiming, so the stick is read first
    // and aiming is settled next. Aiming therefore wins over running within the same frame.
    _aiming = _holdingButtonAim && CanAim();
    _running = glm::length(_axisMovement) >= kRunStick && CanRun();
    // The nextbot side runs only while its run bar has something left; with an empty bar it drops
    // to walking and gets the walk cap below.
    if (nextbotSide && game && game->RunBarValue() <= 0) _running = false;
    if (!_running) {
        // When not running, the stick is limited to 1 per axis and then shortened to the length
        // kWalkCap along its own direction. The strict comparison of squared lengths also keeps a
        // zero stick away from normalize, which would divide by zero.
        _axisMovement = glm::clamp(_axisMovement, arena::Vec2(-1), arena::Vec2(1));
        if (glm::dot(_axisMovement, _axisMovement) > kWalkCap * kWalkCap)
            _axisMovement = glm::normalize(_axisMovement) * kWalkCap;
    }
    // CanRotate also proves that the look zone exists, which is why _lookZone is used here without
    // a check of its own.
    if (CanRotate()) _axisLook = _lookZone->CurrentTouchDelta() * kLookScale * dt;
    else _axisLook = arena::Vec2(0);
    _axisLook *= Orvik::Saves::CameraSensitivity();
    // During the start countdown a nextbot can look around but not move.
    if (nextbotSide && game && game->StartTimerActive()) _axisMovement = arena::Vec2(0);
    // This comes after the input has been read and scaled, so nothing above can bring movement or
    // look back for a dead character or a finished round.
    if ((_playerCore && _playerCore->IsDead()) || Interface::GameStatus() == StatusOfGame::RoundEnd) {
        _axisMovement = arena::Vec2(0);
        _axisLook = arena::Vec2(0);
    }

    // The scope hears only about changes: OnAim on the first aimed frame, OnAimStop on the first
    // frame without aim. Both tests rely on _wasAiming still holding the previous frame's value.
    if (arena::fpkit::ScopeBehaviour* scope = _equippedWeaponScope.Get()) {
        if (_aiming && !_wasAiming) scope->OnAim();
        if (_wasAiming && !_aiming) scope->OnAimStop();
    }

    arena::fpkit::WeaponBehaviour* weapon = _equippedWeapon.Get();
    if (_holdingButtonFire) {
        // Waiting for the fire interval keeps the burst count, because that test is nested inside.
        // The count goes back to zero when the weapon is missing, empty, not automatic or blocked
        // by a busy flag.
        if (weapon && CanPlayAnimationFire() && weapon->HasAmmunition() && weapon->IsAutomatic()) {
            if (FireIntervalPassed(*weapon)) Fire();
        } else {
            _shotsFired = 0;
        }
    }

    UpdateAnimator();
    // Read back after UpdateAnimator has fed the parameter, so the cameras follow the animator's
    // damped value rather than the abrupt _aiming flag.
    if (const arena::Animator* animator = _characterAnimator.Get()) _aimingAlpha = animator->GetFloat(kAiming);
    // Each frame closes a share of the remaining gap. At 60 frames a second the share is 12 / 60 =
    // 0.2, so crouching goes from 0 to 0.2 and then to 0.36. The cap at 1 stops a long frame from
    // overshooting: 0.1 seconds would otherwise give 1.2.
    _crouchingAlpha += ((IsCrouching() ? 1.0f : 0.0f) - _crouchingAlpha) * Clamp01(dt * 12);
    _runningAlpha += ((_running ? 1.0f : 0.0f) - _runningAlpha) * Clamp01(dt * _settings.runningInterpolationSpeed);

    // Fire above can start the automatic reload, whose routine may switch weapons, so the pointer
    // is fetched again rather than reused.
    weapon = _equippedWeapon.Get();
    const float aimWorld = weapon ? weapon->GetFieldOfViewMultiplierAim() : 1.0f;
    const float aimWeapon = weapon ? weapon->GetFieldOfViewMultiplierAimWeapon() : 1.0f;
    const float fov = _settings.fieldOfView;
    // Aiming blends the field of view toward its aimed value, and running then scales the result.
    // With a field of 80, an aim multiplier of 0.5 and a half-finished aim, the blend gives 60; a
    // full run with a multiplier of 1.1 makes that 66.
    if (arena::Camera* world = _cameraWorld.Get())
        world->SetFieldOfView((1 + (_settings.fieldOfViewRunningMultiplier - 1) * Clamp01(_runningAlpha)) *
                              (fov + (fov * aimWorld - fov) * Clamp01(_aimingAlpha)));
    // The depth camera gets the same aiming blend with the weapon's own multiplier, but running
    // does not widen it.
    const float fovWeapon = _settings.fieldOfViewWeapon;
    if (arena::Camera* depth = _cameraDepth.Get())
        depth->SetFieldOfView(fovWeapon + (fovWeapon * aimWeapon - fovWeapon) * Clamp01(_aimingAlpha));
    // Has to stay behind the scope's test above, which needs the old value.
    _wasAiming = _aiming;
}

void Character::UpdateAnimator() {
    arena::Animator* a = _characterAnimator.Get();
    if (!a) return;
    const float dt = arena::Time::DeltaTime();
    arena::fpkit::WeaponBehaviour* weapon = _equippedWeapon.Get();
    // A weapon with no room left, say 30 of 30 rounds, ends the reload on both the character's and
    // the weapon's animator. The _reloading member that the gates read is not touched here.
    if (a->GetBool(kReloading) && weapon && weapon->GetAmmunitionTotal() - weapon->GetAmmunitionCurrent() <= 0) {
        a->SetBool(kReloading, false);
        if (arena::Animator* own = weapon->GetAnimator()) own->SetBool(kReloading, false);
    }
    // Walking backwards gives no lean: a negative stick value is raised to 0.
    a->SetFloat(kLeaningForward, std::clamp(_axisMovement.y, 0.0f, 1.0f), 0.5f, dt);
    // Sums both axes and caps the sum at 1, so a stick at 0.6 and -0.6 adds up to 1.2 and counts
    // as full movement.
    a->SetFloat(kMovement, std::min(std::abs(_axisMovement.x) + std::abs(_axisMovement.y), 1.0f),
                _settings.dampTimeLocomotion, dt);
    a->SetFloat(kAimingSpeedMultiplier, _settings.aimingSpeedMultiplier);
    a->SetFloat(kTurning, std::abs(_axisLook.x), _settings.dampTimeTurning, dt);
    a->SetFloat(kHorizontal, _axisMovement.x, _settings.dampTimeLocomotion, dt);
    a->SetFloat(kVertical, _axisMovement.y, _settings.dampTimeLocomotion, dt);
    a->SetFloat(kAiming, _aiming ? 1.0f : 0.0f, _settings.dampTimeAiming, dt);
    const arena::fpkit::MovementBehaviour* m = _movementBehaviour.Get();
    // Goes to 1 on the ground and 0 in the air, eased over time. Without a movement component this
    // is 0, while the three direction multipliers below fall back to 1.
    a->SetFloat(kPlayRateLocomotion, m && m->IsGrounded() ? 1.0f : 0.0f, 0.2f, dt);
    a->SetFloat(kPlayRateForward, m ? m->GetMultiplierForward() : 1.0f, 0.2f, dt);
    a->SetFloat(kPlayRateSideways, m ? m->GetMultiplierSideways() : 1.0f, 0.2f, dt);
    a->SetFloat(kPlayRateBackwards, m ? m->GetMultiplierBackwards() : 1.0f, 0.2f, dt);
    a->SetBool(kAim, _aiming);
    a->SetBool(kRunning, _running);
    a->SetBool(kCrouching, IsCrouching());
}

// The rate of fire is in rounds per minute: at 600 the gap is 60 / 600 = 0.1 seconds, and the shot
// comes due only once more than that has gone by.
bool Character::FireIntervalPassed(const arena::fpkit::WeaponBehaviour& weapon) const {
    return arena::Time::GameTime() - _lastShotTime > 60.0 / weapon.GetRateOfFire();
}

// Single-shot weapons fire from the Performed phase here, while automatic ones fire from OnFrame
// for as long as _holdingButtonFire is set. Started and Canceled must therefore come in pairs, or
// an automatic weapon would go on firing.
void Character::TryToFire(arena::InputPhase phase) {
    switch (phase) {
    case arena::InputPhase::Started:
        _holdingButtonFire = true;
        _shotsFired = 0;
        break;
    case arena::InputPhase::Performed: {
        arena::fpkit::WeaponBehaviour* weapon = _equippedWeapon.Get();
        if (!weapon || !CanPlayAnimationFire()) break;
        if (!weapon->HasAmmunition()) FireEmpty();
        // Held every frame: an automatic weapon's burst goes on counting (the
        // every-frame step fires it); only a press or a release starts anew.
        else if (weapon->IsAutomatic()) break;
        else if (FireIntervalPassed(*weapon)) Fire();
        break;
    }
    case arena::InputPhase::Canceled:
        _holdingButtonFire = false;
        _shotsFired = 0;
        break;
    }
}

// Checks only that a weapon is there. Ammunition, busy flags and the fire interval are the
// caller's to test, as OnFrame and TryToFire do.
void Character::Fire() {
    arena::fpkit::WeaponBehaviour* weapon = _equippedWeapon.Get();
    if (!weapon) return;
    _shotsFired += 1;
    _lastShotTime = arena::Time::GameTime();
    // Only a Player keeps a shot count; for another kind of IPlayer, or none, the cast gives null
    // and the count is skipped.
    if (auto* player = dynamic_cast<Player*>(_playerCore)) player->CountShot();
    const arena::fpkit::ScopeBehaviour* scope = _equippedWeaponScope.Get();
    // The scope narrows or widens the spread only while aiming; from the hip the multiplier is 1.
    weapon->Fire(_aiming && scope ? scope->GetMultiplierSpread() : 1.0f);
    if (arena::Animator* a = _characterAnimator.Get()) a->CrossFade(kFire, 0.05f, _layerOverlay, 0);
    // Both ammunition tests come after the shot, so they judge by what it left. An empty weapon
    // does not work its bolt and goes to the automatic reload instead, if it has one.
    if (weapon->IsBoltAction() && weapon->HasAmmunition()) UpdateBolt(true);
    if (!weapon->HasAmmunition() && weapon->GetAutomaticallyReloadOnEmpty()) {
        // Stopping the earlier routine keeps at most one automatic reload pending.
        StopSequence(_reloadAutomatic);
        _reloadAutomatic = StartSequence(Coroutine_TryReloadAutomatic(weapon));
    }
}

void Character::FireEmpty() {
    // A dry pull also restarts the fire interval, but it does not add to the shot counts.
    _lastShotTime = arena::Time::GameTime();
    if (arena::Animator* a = _characterAnimator.Get()) a->CrossFade(kFireEmpty, 0.05f, _layerOverlay, 0);
}

// Waits out the weapon's delay, then changes the magazine or falls back to index 0. The weapon may
// be gone or put away by then, so it is held as a Ref and tested again after the wait.
arena::Sequence Character::Coroutine_TryReloadAutomatic(arena::Ref<arena::fpkit::WeaponBehaviour> weapon) {
    const arena::fpkit::WeaponBehaviour* emptied = weapon.Get();
    co_await arena::WaitSeconds(emptied ? emptied->GetAutomaticallyReloadOnEmptyDelay() : 0);
    // SwitchWeeapon stops whatever _reloadAutomatic holds, so if this stayed set, the call below
    // would stop the very routine that makes it.
    _reloadAutomatic = {}; // from here on this routine may switch weapons itself
    // Only the weapon that ran dry reloads; a switch in between cancels.
    if (!weapon || weapon.Get() != _equippedWeapon.Get()) co_return;
    arena::fpkit::AttachmentManagerBehaviour* manager = _weaponAttachmentManager.Get();
    if (manager && manager->CanChangeMagazine()) {
        manager->ChangeMagazine();
        // The manager may now hold another magazine object, and AddMagazine and SetActiveMagazine
        // both work on this cached one.
        _equippedWeaponMagazine = manager->GetEquippedMagazine();
        PlayReloadAnimation();
    } else {
        SwitchWeeapon(0);
    }
}

// Starts the reload without asking whether it is allowed; OnTryPlayReload checks the gate before
// calling.
void Character::PlayReloadAnimation() {
    arena::fpkit::WeaponBehaviour* weapon = _equippedWeapon.Get();
    if (!weapon) return;
    // Chosen before Reload is called, while the weapon still shows its state from before. A cycled
    // reload takes precedence; otherwise 5 rounds left give the plain reload and 0 give the empty
    // one.
    const arena::NameHash state = weapon->HasCycledReload() ? kReloadOpen : weapon->HasAmmunition() ? kReload : kReloadEmpty;
    arena::Animator* a = _characterAnimator.Get();
    if (a) a->Play(state, _layerActions, 0);
    // Raised even without an animator, so the gates shut in either case.
    _reloading = true;
    if (a) a->SetBool(kReloading, true);
    weapon->Reload();
}

// Switches at once, without the holster animation that Equip waits for. The pending automatic
// reload is cancelled first, and the game window is told last, when the new weapon is already in
// place.
void Character::SwitchWeeapon(int id) {
    StopSequence(_reloadAutomatic);
    _reloadAutomatic = {};
    if (arena::fpkit::Inventory* inventory = _inventory.Get()) inventory->Equip(id);
    RefreshWeaponSetup();
    if (arena::fpkit::WeaponBehaviour* weapon = _equippedWeapon.Get()) weapon->ForceStart();
    if (GameWindow* game = Interface::Windows().Game.Get()) game->UpdateWeapon();
}

void Character::AddMagazine(int count) {
    auto* source = dynamic_cast<Magazine*>(_equippedWeaponMagazine.Get());
    arena::fpkit::AttachmentManagerBehaviour* manager = _weaponAttachmentManager.Get();
    if (!source || !manager) return;
    // Each added magazine is a separate clone of the equipped one; a count of zero or less adds
    // none.
    for (int i = 0; i < count; ++i) manager->AddMagazine(source->Clone());
}

// Puts the current weapon away before bringing out the next one. If the character is already
// holstered, there is nothing to wait for and the switch happens straight away.
arena::Sequence Character::Equip(int index) {
    if (!_holstered) {
        _holstering = true;
        SetHolstered(true);
        // The routine goes on only once _holstering has been cleared from outside it; until then
        // the old weapon stays equipped.
        co_await arena::WaitUntil([this] { return !_holstering; });
    }
    SetHolstered(false);
    if (arena::Animator* a = _characterAnimator.Get()) a->Play(kUnholster, _layerHolster, 0);
    if (arena::fpkit::Inventory* inventory = _inventory.Get()) inventory->Equip(index);
    RefreshWeaponSetup();
}

// Keeps the member and the animator's flag in step, so changes should go through here rather than
// to _holstered directly.
void Character::SetHolstered(bool value) {
    _holstered = value;
    if (arena::Animator* a = _characterAnimator.Get()) a->SetBool(kHolstered, value);
}

void Character::UpdateBolt(bool value) {
    // While this is set, the fire gate stays shut, so a bolt-action weapon cannot shoot again
    // until UpdateBolt(false).
    _bolting = value;
    if (arena::Animator* a = _characterAnimator.Get()) a->SetBool(kBoltAction, value);
}

void Character::Inspect() {
    _inspecting = true;
    if (arena::Animator* a = _characterAnimator.Get()) a->CrossFade(kInspect, 0, _layerActions, 0);
}

// Starts only the two arm animations and raises the busy flag; the grenade itself is created by
// Grenade.
void Character::PlayGrenadeThrow() {
    _throwingGrenade = true;
    if (arena::Animator* a = _characterAnimator.Get()) {
        a->CrossFade(kGrenadeThrow, 0.15f, _layerArmLeft, 0);
        a->CrossFade(kGrenadeThrow, 0.05f, _layerArmRight, 0);
    }
}

void Character::PlayMelee() {
    _meleeing = true;
    if (arena::Animator* a = _characterAnimator.Get()) {
        a->CrossFade(kKnifeAttack, 0.05f, _layerArmLeft, 0);
        a->CrossFade(kKnifeAttack, 0.05f, _layerArmRight, 0);
    }
}

void Character::Jump() {
    if (arena::fpkit::MovementBehaviour* m = _movementBehaviour.Get()) m->Jump();
}
void Character::ShortJump() {
    if (arena::fpkit::MovementBehaviour* m = _movementBehaviour.Get()) m->ShortJump();
}
void Character::StopJump() {
    if (arena::fpkit::MovementBehaviour* m = _movementBehaviour.Get()) m->StopJump();
}

// The count is spent when the grenade appears, not when the throw animation starts. Without a
// prefab or a world camera nothing is spent.
void Character::Grenade() {
    const arena::Camera* camera = _cameraWorld.Get();
    if (!_grenadePrefab || !camera) return;
    if (!_settings.grenadesUnlimited) _grenadeCount -= 1;
    const arena::Transform& t = camera->GetTransform();
    // Placed ahead of the camera along the view and turned the same way, so it starts out in the
    // direction the player looks.
    _grenadePrefab->Instantiate(t.Position() + t.Forward() * _settings.grenadeSpawnOffset, t.Rotation());
}

void Character::EjectCasing() {
    if (arena::fpkit::WeaponBehaviour* weapon = _equippedWeapon.Get()) weapon->EjectCasing();
}
void Character::FillAmmunition(int amount) {
    if (arena::fpkit::WeaponBehaviour* weapon = _equippedWeapon.Get()) weapon->FillAmmunition(amount);
}
void Character::SetSlideBack(int back) {
    if (arena::fpkit::WeaponBehaviour* weapon = _equippedWeapon.Get()) weapon->SetSlideBack(back);
}
void Character::SetActiveMagazine(int active) {
    if (arena::fpkit::MagazineBehaviour* magazine = _equippedWeaponMagazine.Get()) magazine->Owner()->SetActive(active != 0);
}
void Character::SetActiveKnife(int active) {
    if (arena::GameObject* knife = _knife.Get()) knife->SetActive(active != 0);
}

// ---- Gates ----

bool Character::CanPlayAnimationFire() const {
    // A single busy flag is enough to refuse the shot, and so is a weapon that has been put away.
    return !(_holstered || _holstering || _meleeing || _throwingGrenade || _reloading || _bolting || _inspecting);
}

bool Character::CanPlayAnimationReload() const {
    if (_reloading || _meleeing || _bolting || _throwingGrenade || _inspecting) return false;
    const arena::fpkit::WeaponBehaviour* weapon = _equippedWeapon.Get();
    if (!weapon) return false;
    // A full weapon is refused unless it explicitly allows reloading when full.
    return !(weapon->IsFull() && !weapon->CanReloadWhenFull());
}

bool Character::CanPlayAnimationGrenadeThrow() const {
    if (_holstered || _holstering || _meleeing || _throwingGrenade || _reloading || _bolting || _inspecting) return false;
    // With unlimited grenades the count is ignored, and Grenade does not lower it either.
    return _settings.grenadesUnlimited || _grenadeCount != 0;
}

bool Character::CanPlayAnimationMelee() const {
    return !(_holstered || _holstering || _meleeing || _throwingGrenade || _reloading || _bolting || _inspecting);
}

bool Character::CanPlayAnimationInspect() const {
    return !(_holstered || _holstering || _meleeing || _throwingGrenade || _reloading || _bolting || _inspecting);
}

bool Character::CanAim() const {
    if (_holstered || _inspecting || _meleeing || _throwingGrenade || _holstering) return false;
    const arena::fpkit::WeaponBehaviour* weapon = _equippedWeapon.Get();
    // Reloading ends the aim only for weapons that cannot reload while aimed. Working the bolt is
    // not tested here, so the aim survives it.
    return !(_reloading && weapon && !weapon->CanReloadAimed());
}

bool Character::CanRun() const {
    if (_inspecting || _bolting || IsCrouching() || _meleeing || _throwingGrenade || _reloading || _aiming) return false;
    const arena::fpkit::WeaponBehaviour* weapon = _equippedWeapon.Get();
    // Holding fire stops a run only while there are rounds to shoot; with an empty weapon the
    // character can keep running.
    if (_holdingButtonFire && weapon && weapon->HasAmmunition()) return false;
    // Running needs some forward push and refuses a stick pressed fully sideways. At x = 1, y =
    // 0.2 the difference is 0, so no run; at x = 0.6, y = 0.8 it is 0.4 and the run is allowed.
    return _axisMovement.y > 0 && std::abs(std::abs(_axisMovement.x) - 1) >= 0.01f;
}

// ---- Input-action handlers ----

void Character::OnTryPlayReload(arena::InputPhase phase) {
    // _cursorLocked switches this handler on, as it does those for inspecting, aiming, holstering,
    // grenades and melee. It starts out true and OnLockCursor flips it; TryToFire does not ask for
    // it.
    if (_cursorLocked && phase == arena::InputPhase::Performed && CanPlayAnimationReload()) PlayReloadAnimation();
}

void Character::OnTryInspect(arena::InputPhase phase) {
    if (_cursorLocked && phase == arena::InputPhase::Performed && CanPlayAnimationInspect()) Inspect();
}

// With holdToAim the wish lasts from Started to Canceled; without it, each Performed flips it.
// This records only the wish: OnFrame combines it with CanAim, so an aim broken off by a reload
// comes back by itself if the wish still stands.
void Character::OnTryAiming(arena::InputPhase phase) {
    if (!_cursorLocked) return;
    if (phase == arena::InputPhase::Started && _settings.holdToAim) _holdingButtonAim = true;
    else if (phase == arena::InputPhase::Performed && !_settings.holdToAim) _holdingButtonAim = !_holdingButtonAim;
    else if (phase == arena::InputPhase::Canceled && _settings.holdToAim) _holdingButtonAim = false;
}

void Character::OnTryHolster(arena::InputPhase phase) {
    if (!_cursorLocked || _meleeing || _throwingGrenade || _reloading || _bolting || _inspecting) return;
    if (phase == arena::InputPhase::Performed) {
        SetHolstered(!_holstered);
        // Marks the change as under way, which keeps the fire, aim, melee, grenade and inspect
        // gates shut even when the weapon is coming back out.
        _holstering = true;
    } else if (phase == arena::InputPhase::Started && _holstered) {
        SetHolstered(false);
        _holstering = true;
    }
}

void Character::OnTryThrowGrenade(arena::InputPhase phase) {
    if (_cursorLocked && phase == arena::InputPhase::Performed && CanPlayAnimationGrenadeThrow()) PlayGrenadeThrow();
}

void Character::OnTryMelee(arena::InputPhase phase) {
    if (_cursorLocked && phase == arena::InputPhase::Performed && CanPlayAnimationMelee()) PlayMelee();
}

void Character::OnLockCursor(arena::InputPhase phase) {
    if (phase == arena::InputPhase::Performed) _cursorLocked = !_cursorLocked;
}

void Character::OnUpdateTutorial(arena::InputPhase phase) {
    // The text is visible for as long as the input is held, from Started to Canceled.
    if (phase == arena::InputPhase::Started) _tutorialTextVisible = true;
    else if (phase == arena::InputPhase::Canceled) _tutorialTextVisible = false;
}
