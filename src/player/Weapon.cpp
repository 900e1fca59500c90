/*
 * Runs one gun of the player: its round count, animations, sounds and launched projectiles.
 * OnCreated looks up the animator, camera, shooter, clips and pool, and the first frame calls
 * ForceStart, which copies the equipped attachments from the manager and fills the magazine. From
 * then on Fire takes rounds out, Reload only starts the animation and sound, and FillAmmunition
 * puts rounds in. Configure must run before OnCreated, which reads the settings.
 */
#include "player/Weapon.h"

#include <algorithm>

#include "ai/Projectile.h"
#include "ai/ProjectileScript.h"
#include "match/ObjectPool.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/fpkit/Attachments.h"
#include "platform/fpkit/AudioService.h"
#include "platform/fpkit/CharacterBehaviour.h"
#include "platform/fpkit/GameModeService.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/WeaponAttachmentManager.h"

namespace {
constexpr arena::NameHash kFire = arena::StringToHash("Fire");
constexpr arena::NameHash kReload = arena::StringToHash("Reload");
constexpr arena::NameHash kReloadEmpty = arena::StringToHash("Reload Empty");
constexpr arena::NameHash kReloadOpen = arena::StringToHash("Reload Open");
constexpr arena::NameHash kReloading = arena::StringToHash("Reloading");
constexpr arena::NameHash kSlideBack = arena::StringToHash("Slide Back");

arena::AudioClip* Clip(const std::string& path) { return path.empty() ? nullptr : arena::AudioClip::Load(path); }

void PlayOneShot(arena::AudioClip* clip) {
    if (arena::fpkit::AudioService* audio = arena::fpkit::AudioService::Current()) audio->PlayOneShot(clip);
}
} // namespace

Weapon::Weapon() = default;

void Weapon::Configure(const Settings& settings, std::shared_ptr<const arena::AnimatorController> controller,
                       WeaponAttachmentManager* attachmentManager, arena::GameObject* socketEjection) {
    _settings = settings;
    _controller = std::move(controller);
    _attachmentManager = attachmentManager;
    _socketEjection = socketEjection;
}

void Weapon::OnCreated() {
    _animator = GetComponent<arena::Animator>();
    if (arena::fpkit::CharacterBehaviour* character = arena::fpkit::GameModeService::GetPlayerCharacter())
        if (arena::Camera* camera = character->GetCameraWorld()) _playerCamera = camera->Owner();
    _fromPlayer = FindPlayer(Owner());
    // The order is a contract with the header: each GetAudioClip getter reads a fixed index of
    // _clips, so a path moved here would play under another name.
    const std::string* paths[9] = {&_settings.audioClipHolster, &_settings.audioClipUnholster, &_settings.audioClipReload,
                                   &_settings.audioClipReloadEmpty, &_settings.audioClipReloadOpen,
                                   &_settings.audioClipReloadInsert, &_settings.audioClipReloadClose,
                                   &_settings.audioClipFireEmpty, &_settings.audioClipBoltAction};
    for (int i = 0; i < 9; ++i) _clips[i] = Clip(*paths[i]);
    if (!_settings.prefabCasing.empty()) _prefabCasing = arena::Resources::LoadTemplate(_settings.prefabCasing);
    // Called for its side effect: the pool is set up now instead of during the first shot.
    ProjectilePool();
}

// Finds the pool again if the weak reference has gone empty, so callers should ask here and not
// read _projectilePool. Null means there is no projectile template or it did not load.
ObjectPool* Weapon::ProjectilePool() {
    if (ObjectPool* pool = _projectilePool.Get()) return pool;
    if (_settings.prefabProjectile.empty()) return nullptr;
    if (const arena::Prefab* prefab = arena::Resources::LoadTemplate(_settings.prefabProjectile))
        _projectilePool = ObjectPool::For(*prefab, _settings.projectilePoolCapacity);
    return _projectilePool.Get();
}

arena::fpkit::AttachmentManagerBehaviour* Weapon::GetAttachmentManager() const { return _attachmentManager; }

// This is the capacity of the magazine in use, not the rounds left in it; 0 without a magazine.
int Weapon::GetAmmunitionTotal() const { return _magazineBehaviour ? _magazineBehaviour->GetAmmunitionTotal() : 0; }

float Weapon::GetFieldOfViewMultiplierAim() const {
    return _scopeBehaviour ? _scopeBehaviour->GetFieldOfViewMultiplierAim() : 1.0f;
}

float Weapon::GetFieldOfViewMultiplierAimWeapon() const {
    return _scopeBehaviour ? _scopeBehaviour->GetFieldOfViewMultiplierAimWeapon() : 1.0f;
}

arena::AudioClip* Weapon::GetAudioClipFire() const {
    return _muzzleBehaviour ? _muzzleBehaviour->GetAudioClipFire() : nullptr;
}

int Weapon::GetAllBulletCount() const { return _attachmentManager ? _attachmentManager->GetAllBulletCount() : 0; }

// The attachment pointers are copies, so a magazine changed in the manager takes effect here only
// at the next ForceStart. Without a manager the earlier pointers stay.
void Weapon::ForceStart() {
    if (WeaponAttachmentManager* m = _attachmentManager) {
        _scopeBehaviour = m->GetEquippedScope();
        _magazineBehaviour = m->GetEquippedMagazine();
        _muzzleBehaviour = m->GetEquippedMuzzle();
        _laserBehaviour = m->GetEquippedLaser();
        _gripBehaviour = m->GetEquippedGrip();
    }
    // Must follow the lookups above, because the total is read from the magazine just fetched.
    _ammunitionCurrent = GetAmmunitionTotal();
}

// Rounds are not tested here: at 0 the count stays 0 and the shot still goes out, so a caller that
// wants no dry shot must ask HasAmmunition first. The multiplier scales the spread, and 0 sends
// every projectile straight along the view.
void Weapon::Fire(float spreadMultiplier) {
    // The character or its camera may not have existed yet in OnCreated, so the lookup is repeated
    // until it succeeds.
    if (!_playerCamera)
        if (arena::fpkit::CharacterBehaviour* character = arena::fpkit::GameModeService::GetPlayerCharacter())
            if (arena::Camera* camera = character->GetCameraWorld()) _playerCamera = camera->Owner();
    const arena::GameObject* camera = _playerCamera.Get();
    if (!_muzzleBehaviour || !camera) return;
    if (_animator) _animator->Play(kFire, 0, 0);
    // With a capacity of 30, 30 becomes 29 and 0 stays 0. One call costs one round, whatever
    // shotCount is.
    _ammunitionCurrent = std::clamp(_ammunitionCurrent - 1, 0, GetAmmunitionTotal());
    if (_ammunitionCurrent == 0) SetSlideBack(1);
    _muzzleBehaviour->Effect();
    PlayOneShot(_muzzleBehaviour->GetAudioClipFire());

    ObjectPool* pool = ProjectilePool();
    // Animation, round count and sound are already done, so a weapon without a projectile template
    // still has those.
    if (!pool) return;
    const arena::Transform& view = camera->GetTransform();
    arena::PhysicsWorld* world = arena::PhysicsWorld::Current();
    const arena::GameObject* shooter = _fromPlayer ? _fromPlayer->RootObject() : nullptr;
    arena::CharacterController* body = shooter ? shooter->GetComponent<arena::CharacterController>() : nullptr;
    for (int i = 0; i < _settings.shotCount; ++i) {
        // Dropping z leaves a sideways offset no longer than spread * spreadMultiplier. With a
        // spread of 0.25 and a multiplier of 2, each angle shifts by at most 0.5 degrees. The
        // offset is drawn anew for each projectile, so the pellets of one shot fan out.
        const arena::Vec3 p = arena::Random().InsideUnitSphere();
        const arena::Vec3 d = view.TransformDirection(arena::Vec3(p.x, p.y, 0) * _settings.spread * spreadMultiplier);
        arena::GameObject* shot = pool->Spawn(view.Position(), arena::EulerToQuat(view.EulerAngles() + d));
        // A spawn that yields nothing costs only this projectile; the loop goes on with the rest.
        if (!shot) continue;
        // The template carries one of two projectile components, and either must learn its shooter
        // on each spawn, as pooled objects are used again.
        if (Projectile* bullet = shot->GetComponent<Projectile>()) bullet->SetFromPlayer(_fromPlayer.Get());
        else if (ProjectileScript* round = shot->GetComponent<ProjectileScript>()) round->SetFromPlayer(_fromPlayer.Get());
        // The shot leaves from inside the player's capsule: the two never meet.
        if (world && body)
            if (arena::Collider* own = shot->GetComponent<arena::Collider>()) world->IgnoreCollision(*body, *own);
        // The velocity is set outright, replacing what a reused object had, and follows the shot's
        // own forward axis, which already contains the spread.
        if (arena::Rigidbody* rb = shot->GetComponent<arena::Rigidbody>())
            rb->SetVelocity(shot->GetTransform().Forward() * _settings.projectileImpulse);
    }
}

// Adds no rounds itself, so HasAmmunition gives the same answer for sound and state. A cycled
// reload always opens with "Reload Open", yet its sound still depends on whether rounds are left.
void Weapon::Reload() {
    if (_animator) _animator->SetBool(kReloading, true);
    PlayOneShot(HasAmmunition() ? GetAudioClipReload() : GetAudioClipReloadEmpty());
    const arena::NameHash state = _settings.cycledReload ? kReloadOpen : HasAmmunition() ? kReload : kReloadEmpty;
    if (_animator) _animator->Play(state, 0, 0);
}

// An amount of 0 means a full magazine, not nothing. With a capacity of 30 and 12 rounds in, 5
// gives 17, 25 gives 30 and 0 gives 30.
void Weapon::FillAmmunition(int amount) {
    if (!_magazineBehaviour) return;
    const int capacity = GetAmmunitionTotal();
    _ammunitionCurrent = amount == 0 ? capacity : std::clamp(_ammunitionCurrent + amount, 0, capacity);
}

// Any value other than 0 holds the slide back; Fire passes 1 when the count reaches 0.
void Weapon::SetSlideBack(int back) {
    if (_animator) _animator->SetBool(kSlideBack, back != 0);
}

void Weapon::EjectCasing() {
    const arena::GameObject* socket = _socketEjection.Get();
    if (!_prefabCasing || !socket) return;
    _prefabCasing->Instantiate(socket->GetTransform().Position(), socket->GetTransform().Rotation());
}
