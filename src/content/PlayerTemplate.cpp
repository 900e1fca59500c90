/*
 * Assembles the local player's whole object tree from the tuning data, for either side.
 * BuildPlayerTemplate works from the outside in: colliders on the root, then head, cameras and
 * arms, then one BuildSlot call per inventory slot, and only then the components that take
 * pointers to those parts. AddMotionFeel comes last because its motions need the character,
 * movement, inventory and arms animator. Animation sets go through one cache, so slots naming the
 * same file share a controller.
 */
#include "content/PlayerTemplate.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

#include "content/FirstPersonView.h"
#include "content/MotionFeelData.h"
#include "content/TemplateParts.h"
#include "content/TemplateTuning.h"
#include "match/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerJson.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/fpkit/ArmsEventReceiver.h"
#include "platform/fpkit/Attachments.h"
#include "platform/fpkit/AudioService.h"
#include "platform/fpkit/CameraLook.h"
#include "platform/fpkit/Feel.h"
#include "platform/fpkit/Inventory.h"
#include "platform/fpkit/LeaningInput.h"
#include "platform/fpkit/Motion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "player/Character.h"
#include "player/DeathCameraMotion.h"
#include "player/JumpMotion.h"
#include "player/LeaningMotion.h"
#include "player/LoweredMotion.h"
#include "player/Magazine.h"
#include "player/Movement.h"
#include "player/OffsetMotion.h"
#include "player/Player.h"
#include "player/PlayerTouch.h"
#include "player/RecoilMotion.h"
#include "player/SwayMotion.h"
#include "player/Weapon.h"
#include "player/WeaponAttachmentManager.h"

namespace Content {

namespace {

// Animation sets by file under assets/, loaded once and shared read-only.
std::shared_ptr<const arena::AnimatorController> AnimationSet(const std::string& file) {
    // Lives until the program ends and is never emptied, so an edited file is not read again
    // during a run.
    static std::map<std::string, std::shared_ptr<const arena::AnimatorController>> loaded;
    auto it = loaded.find(file);
    if (it != loaded.end()) return it->second;
    try {
        // Stored only after a successful load: a file that fails leaves no entry, and the next
        // call for it tries again. The catch rethrows the failure as an AssetError that carries
        // the file name.
        auto controller = arena::LoadAnimatorController((arena::Resources::AssetsDirectory() / file).string());
        return loaded[file] = controller;
    } catch (const std::exception& e) {
        throw arena::AssetError(file, "", e.what());
    }
}

// Builds one weapon object under the arms. `index` must be the slot's position in the tuning,
// because the model, the feel entry and the pool size are all chosen by it. Parts are gathered in
// `attachments` while they are made, and the manager is configured once, after the last of them.
Weapon* BuildSlot(arena::GameObject& arms, int index, const PlayerTuning::Slot& slot) {
    static const std::shared_ptr<const arena::AnimatorController> weaponAnimation = AnimationSet("Animations/Weapon.json");
    arena::GameObject* weaponObject = Child(arms, slot.weapon.weaponName.c_str(), arena::Vec3(0));
    arena::GameObject* muzzle = AddWeaponModel(*weaponObject, index);
    weaponObject->AddComponent<arena::Animator>(weaponAnimation);
    auto* manager = weaponObject->AddComponent<WeaponAttachmentManager>();
    WeaponAttachmentManager::Settings attachments;
    // An empty projectile marks a slot that does not shoot, as slot 0 must be. It gets no flash
    // light, muzzle behaviour or magazine, and the matching attachment arrays stay at their
    // defaults.
    if (!slot.weapon.prefabProjectile.empty()) {
        // On the muzzle's layer: drawn with the gun by the arms camera.
        arena::GameObject* light = AddFlashLight(*muzzle, 0.3f, {1, 0.8f, 0.4f, 1}, slot.flashDuration);
        arena::fpkit::MuzzleBehaviour::Settings m;
        m.audioClipFire = slot.fireSound;
        m.flashParticles = slot.flashParticles;
        m.flashDuration = slot.flashDuration;
        auto* muzzleBehaviour = muzzle->AddComponent<arena::fpkit::MuzzleBehaviour>();
        // The fire particles are the model's own, at its barrel's end.
        muzzleBehaviour->Configure(m, muzzle->GetComponent<arena::ParticleSystem>(), light);
        attachments.muzzleArray = {muzzleBehaviour};

        // The configured bullet count replaces the slot's own number only when the tuning asked
        // for it by name. It is read here, while the slot is built.
        const int capacity = slot.capacityFromConfiguration ? Configuration::Data().WeaponBulletsCount() : slot.magazineCapacity;
        auto* magazine = Child(*weaponObject, "Magazine", {0, -0.12f, 0.15f})->AddComponent<Magazine>();
        magazine->Configure(capacity, {});
        attachments.magazineArray = {magazine};
    }
    // Every slot has a sight, bare hands too: the view sways and settles through it.
    const MotionFeelData::Weapon& feel = MotionFeelData::Get().weapons[static_cast<std::size_t>(index)];
    // The first values come from the slot's tuning; sway and aiming offsets are then filled in
    // from the feel data, so one sight draws on two files.
    arena::fpkit::ScopeBehaviour::Settings sight{slot.scopeFieldOfView, slot.scopeFieldOfViewArms, slot.scopeSpread, {}};
    sight.swayMultiplier = feel.scope.swayMultiplier;
    sight.offsetAimingLocation = feel.scope.aimingLocation;
    sight.offsetAimingRotation = feel.scope.aimingRotation;
    auto* scope = Child(*weaponObject, "Scope", {0, 0.05f, 0.1f})->AddComponent<arena::fpkit::ScopeBehaviour>();
    scope->Configure(sight);
    attachments.scopeArray = {scope};
    weaponObject->AddComponent<arena::fpkit::ItemAnimationData>()->Configure(feel.animation);
    manager->Configure(attachments);
    // A copy, because the slot belongs to the shared tuning and the pool capacity is added to the
    // settings here.
    Weapon::Settings weapon = slot.weapon;
    const GearTuning& gear = TemplateTuning::Get().gear;
    // Goes by slot index, not by the projectile the slot names: 1 rifle, 2 rocket, 3 sniper, any
    // other the grenade's. Moving a weapon to another slot means changing this choice too. Slot 0
    // also lands in the last branch, though it has no projectile.
    weapon.projectilePoolCapacity = index == 1   ? gear.rifleBullet.poolCapacity
                                    : index == 2 ? gear.rocket.poolCapacity
                                    : index == 3 ? gear.sniperBullet.poolCapacity
                                                 : gear.grenade.poolCapacity;
    auto* component = weaponObject->AddComponent<Weapon>();
    component->Configure(weapon, AnimationSet(slot.animation), manager, nullptr);
    return component;
}

// The view's procedural life: motions on the head (the camera's holder) and
// on the arms (the weapons' holder), so the camera look, the death motion and
// each gun's own pose keep their nodes to themselves.
void AddMotionFeel(arena::GameObject& root, arena::GameObject& head, arena::GameObject& arms, arena::GameObject& eye,
                   Character* character, Movement* movement, arena::fpkit::Inventory* inventory, arena::Animator* armsAnimator) {
    using arena::fpkit::MotionType;
    // One feel manager on the root serves the motions of both nodes, so camera and item read the
    // same preset.
    auto* feel = root.AddComponent<arena::fpkit::FeelManager>();
    feel->Configure(MotionFeelData::Get().preset);
    auto* lower = root.AddComponent<arena::fpkit::LowerWeapon>();
    // The player's radius is added so that the value stays beyond the player's own capsule
    // whatever the tuning says: a radius of 0.4 gives 0.85. The mask holds the Default layer
    // alone.
    lower->Configure(&eye, TemplateTuning::Get().player.radius + 0.45f, arena::LayerBit(Layers::Default));
    root.AddComponent<arena::fpkit::LeaningInput>()->Configure(armsAnimator);

    auto* camera = head.AddComponent<arena::fpkit::MotionApplier>();
    auto* item = arms.AddComponent<arena::fpkit::MotionApplier>();
    // Head and arms get the same four motions, each bound to the applier on its own node; the type
    // tells a motion whether to use the camera or the item half of the feel data.
    for (auto [applier, type, node] : {std::tuple{camera, MotionType::Camera, &head}, std::tuple{item, MotionType::Item, &arms}}) {
        node->AddComponent<SwayMotion>()->Configure(applier, feel, armsAnimator, inventory, character, type);
        node->AddComponent<JumpMotion>()->Configure(applier, feel, movement, armsAnimator, type);
        node->AddComponent<LeaningMotion>()->Configure(applier, inventory, character, armsAnimator, type);
        node->AddComponent<RecoilMotion>()->Configure(applier, inventory, character, type);
    }
    // The weapon's stance offsets and lowering move the weapon only.
    arms.AddComponent<OffsetMotion>()->Configure(item, feel, armsAnimator, character, inventory, MotionType::Item);
    arms.AddComponent<LoweredMotion>()->Configure(item, lower, character, inventory);
}

} // namespace

// Expects a bare root. The order matters from the head down: each Configure call takes raw
// pointers to objects made above it, so a component cannot be moved ahead of the parts it is
// given.
void BuildPlayerTemplate(arena::GameObject& root, Configuration::PlayerType side) {
    const TemplateTuning& tuning = TemplateTuning::Get();
    const auto& t = tuning.player;
    root.SetTag("Player");
    root.SetLayer(Layers::Player);
    AddCapsuleController(root, t.radius, t.height, t.stepOffset, t.slopeLimit);
    AddFootsteps(root, false);

    // Touch volume: nextbots' bodies (Human side) and humans (Nextbot side).
    arena::GameObject* touch = Child(root, "Touch", arena::Vec3(0));
    touch->SetTag("Player");
    // The layer is what sets the two sides apart: both get the same trigger sphere, but the
    // physics layer decides what it can meet.
    touch->SetLayer(side == Configuration::PlayerType::Nextbot ? Layers::PlayerTouchNextbotSide : Layers::PlayerTouch);
    touch->AddComponent<arena::Rigidbody>()->SetIsKinematic(true);
    auto* sphere = touch->AddComponent<arena::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(t.touchRadius);
    // Centred halfway up the body: a height of 1.8 puts it at 0.9 above the root.
    sphere->SetCenter({0, t.height * 0.5f, 0});
    touch->AddComponent<PlayerTouch>();

    // On the Nextbot side the player is a nextbot to everyone else: a body
    // like theirs, a little wider than the player's own capsule so shots meet
    // it first, that the humans' enemy search, their shots and blasts find.
    if (side == Configuration::PlayerType::Nextbot) {
        constexpr float kBodyMargin = 0.05f;
        arena::GameObject* body = Child(root, "Body", arena::Vec3(0));
        body->SetTag("Nextbot");
        body->SetLayer(Layers::Nextbot);
        body->AddComponent<arena::Rigidbody>()->SetIsKinematic(true);
        auto* capsule = body->AddComponent<arena::CapsuleCollider>();
        capsule->SetRadius(t.radius + kBodyMargin);
        // The margin counts twice, for top and bottom: a height of 1.8 becomes 1.9 around the same
        // centre at 0.9, reaching 0.05 past the capsule at either end.
        capsule->SetHeight(t.height + 2 * kBodyMargin);
        capsule->SetCenter({0, t.height * 0.5f, 0});
    }

    // The head holds the eye height; the camera under it sits at (0, 0, 0)
    // so the death motion and a respawn move it relative to the eyes.
    arena::GameObject* head = Child(root, "Head", {0, t.cameraHeight, 0});
    arena::GameObject* cameraObject = Child(*head, "MainCamera", arena::Vec3(0));
    cameraObject->SetTag("MainCamera");
    auto* cameraWorld = cameraObject->AddComponent<arena::Camera>();
    cameraWorld->SetFieldOfView(t.cameraFieldOfView);
    cameraObject->AddComponent<arena::AudioListener>();
    // Zero blend plays the sound flat, without distance or direction, as fits a source sitting on
    // the listener.
    cameraObject->AddComponent<arena::AudioSource>()->SetSpatialBlend(0);
    cameraObject->AddComponent<arena::fpkit::AudioService>();
    cameraObject->AddComponent<arena::Animator>(AnimationSet("Animations/DeathCamera.json"));
    cameraObject->AddComponent<DeathCameraMotion>();

    // The arms camera draws the arms and the weapon over the world.
    arena::Camera* cameraDepth = AddArmsCamera(*cameraObject);

    arena::GameObject* arms = Child(*cameraObject, "Arms", arena::Vec3(0));
    const PlayerTuning& gear = tuning.playerGear;
    // Starts with slot 0's set because the character below also starts with slot 0 equipped;
    // change the two together.
    auto* armsAnimator = arms->AddComponent<arena::Animator>(AnimationSet(gear.slots[0].animation));
    arms->AddComponent<arena::fpkit::ArmsEventReceiver>();
    auto* inventory = arms->AddComponent<arena::fpkit::Inventory>();
    for (int i = 0; i < static_cast<int>(gear.slots.size()); ++i)
        BuildSlot(*arms, i, gear.slots[static_cast<std::size_t>(i)]);

    arena::GameObject* body = Child(*cameraObject, "BodyView", arena::Vec3(0));
    // Starts hidden; the player component receives it below.
    body->SetActive(false);

    Player* player = root.AddComponent<Player>();
    player->Configure(side, cameraObject, {arms}, body);
    Character::Settings c;
    c.weaponIndexEquippedAtStart = 0;
    // World and arms cameras have separate fields of view, so the gun's apparent size can be tuned
    // without changing the view of the world.
    c.fieldOfView = t.cameraFieldOfView;
    c.fieldOfViewWeapon = tuning.firstPerson.fieldOfView;
    auto* character = root.AddComponent<Character>();
    character->Configure(c, inventory, armsAnimator, cameraWorld, cameraDepth, nullptr);
    auto* movement = root.AddComponent<Movement>();
    movement->Configure(gear.movement);
    root.AddComponent<arena::fpkit::CameraLook>()->Configure(character, cameraObject);
    AddMotionFeel(root, *head, *arms, *cameraObject, character, movement, inventory, armsAnimator);
}

} // namespace Content
