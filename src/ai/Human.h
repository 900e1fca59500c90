#pragma once
// The computer-controlled combatant of the Human side: a body with a floating
// nickname and a jetpack. It roams the map along navigation-mesh paths (walking
// from corner to corner with its capsule controller, no navigation agent),
// runs from nextbots that come close, changes pace at random, takes jetpack
// flights while it has fuel, collects the pick-ups it walks through, shoots
// the nearest nextbot with the weapon it holds, and dies as a ragdoll.
//
// Files: Human.cpp (creation, frame update, respawn), HumanMovement.cpp
// (walking, fleeing, jetpack), HumanCombat.cpp (enemy search, shooting,
// pick-ups, damage, death, outline).
//
// The level spawns humans from "Prefabs/Players/Human", places them with
// ForceMoveToPoint, names them with SetNikname and brings the dead back
// through ForceMoveToPoint and StartMoving.
//
// Limitations: no hurt reaction below a fatal hit; the ragdoll parts are
// separate rigid bodies (the physics layer has no joints), put back in their
// template pose when the human comes back; the half-gravity fall is a
// constant speed, not an acceleration; a human never steers toward loot.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/PlayersCore.h"
#include "match/IPlayer.h"
#include "platform/animation/NameHash.h"
#include "platform/base/Math.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/NavTypes.h"
#include "platform/tween/TweenService.h"

namespace arena {
class Animator;
class AudioSource;
class CharacterController;
class Collider;
class GameObject;
class MeshRenderer;
class Outline;
class ParticleSystem;
class Rigidbody;
class TextLabel3D;
} // namespace arena

class SimpleWeapon;

class Human : public PlayersCore, public CombatantRecord {
public:
    Human() : CombatantRecord(Configuration::PlayerType::Human) {}
    // Template data: the jetpack model (its particle systems are the flame),
    // the node that turns toward the camera and carries the nickname text,
    // and the renderers that take the skin.
    void Configure(arena::GameObject* jetpackObject, arena::GameObject* nicknameNode,
                   std::vector<arena::MeshRenderer*> skinRenderers);

    void SetNikname(const std::string& name, const arena::Color& color);
    const std::string& Nickname() const { return _nickname; }
    const arena::Color& NicknameColor() const { return _nicknameColor; }
    void ShowNickname(bool active);
    // A teleport the character controller does not resist.
    void ForceMoveToPoint(const arena::Vec3& point);
    // Resets the human for a fresh life and starts its routines.
    void StartMoving();
    // Outlined exactly when `playerType` is not Human.
    void TryToShowOutline(Configuration::PlayerType playerType);

    arena::GameObject* RootObject() const override { return Owner(); }
    void Death() override;
    void GetDamage(float size, IPlayer* from) override;
    void PickUpLoot(LootType type) override;

    // Read-only views (tests, the match summary).
    IPlayer* TargetNextbot() const { return _targetNextbot.Get(); }
    SimpleWeapon* CurrentWeapon() const { return _currentWeapon; }
    const std::vector<SimpleWeapon*>& Weapons() const { return _weapons; }
    float MoveSpeed() const { return _moveSpeed; }
    float JumpTime() const { return _jumpTime; }
    bool JumpActive() const { return _jumpActive; }
    bool Shooting() const { return _shooting; }
    bool Fleeing() const { return _fleeing; }
    const arena::Vec3& LookTarget() const { return _lookTarget; }
    arena::GameObject* JetpackObject() const { return _jetpackObject.Get(); }
    arena::Animator* GetAnimator() const { return _myAnimator; }
    arena::Outline* BodyOutline() const { return _bodyOutline; }
    const arena::NavPath& AiPath() const { return _aiPath; }
    // The destination of the leg being walked; false between legs.
    bool WalkingTo(arena::Vec3& destination) const {
        destination = _destination;
        return _walking;
    }
    // The corner of the path being walked to.
    int CornerIndex() const { return _cornerIndex; }
    // Ragdoll part bodies, in template order.
    std::size_t BodyPartCount() const { return _bodyParts.size(); }
    arena::Rigidbody* BodyPart(std::size_t i) const { return _bodyParts[i].body; }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    struct RagdollPart {
        arena::Rigidbody* body = nullptr;
        arena::Collider* collider = nullptr;
        arena::Vec3 restPosition{0}; // template pose, local to its parent
        arena::Quat restRotation{1, 0, 0, 0};
    };

    // Movement (HumanMovement.cpp)
    bool MoveToPoint(const arena::Vec3& target);
    void LookAtTarget(const arena::Vec3& to);
    // A path to `point` into the human's path. With `maxStartStep`, a start
    // (sampled at the point's height) more than that above or below the human
    // gives no path at all: the caller would throw it away.
    bool RecalculatePath(const arena::Vec3& point, float maxStartStep = std::numeric_limits<float>::infinity());
    bool StepTest();
    // Off the navigation mesh: farther than a step above or below, or a metre
    // sideways, from its nearest navigable point (given back in `nearest`).
    bool OffTheMesh(arena::Vec3& nearest) const;
    arena::Sequence Coroutine_BackToMesh();
    arena::Sequence Coroutine_MoveBetweenPoints();
    arena::Sequence Coroutine_MoveSpeedRandomize();
    arena::Sequence Coroutine_Jumping();

    // Combat (HumanCombat.cpp)
    arena::Sequence Coroutine_SearchEnemies();
    arena::Sequence Coroutine_Shooting();
    bool AimReady();
    void ShowWeapon(int weaponId, int bulletsCount);
    void HideWeapon();
    void EnableWeaponAnimations(int type);
    void DisableWeaponAnimations();
    void TweenWeaponLayer(float to);
    void ActiveBodyPhysics(bool active);
    void PushMyBody(const arena::Vec3& direction);

    arena::Ref<arena::GameObject> _jetpackObject;
    arena::Ref<arena::GameObject> _nicknameNode;
    arena::TextLabel3D* _nicknameLabel = nullptr;
    std::string _nickname;
    arena::Color _nicknameColor;
    arena::NavPath _aiPath;
    PlayerRef _targetNextbot;
    arena::CharacterController* _myController = nullptr;
    float _moveSpeed = 0;
    arena::Vec3 _lookTarget{0};
    float _jumpTime = 0;
    bool _jumpActive = false;
    std::vector<arena::ParticleSystem*> _jetpackFlame;
    arena::Animator* _myAnimator = nullptr;
    float _animatorTargetMoveSpeed = 0;
    float _animatorCurrentMoveSpeed = 0;
    std::vector<SimpleWeapon*> _weapons;
    SimpleWeapon* _currentWeapon = nullptr;
    bool _shooting = false;
    std::vector<RagdollPart> _bodyParts;
    arena::Outline* _bodyOutline = nullptr;
    bool _outlineLookedUp = false;
    arena::AudioSource* _myAudioSource = nullptr;
    std::vector<arena::MeshRenderer*> _skinRenderers;

    // State of the walk routine, kept here so its wait condition can read it.
    bool _fleeing = false;
    bool _changePoint = false;
    bool _walking = false;
    arena::Vec3 _destination{0};
    int _cornerIndex = 0;
    // Progress toward the corner being walked to: which one, the nearest so far, for how long none.
    int _stuckCorner = -1;
    float _cornerBest = 0;
    double _sinceCornerProgress = 0;
    // The last start sample of a path: a human choosing a leg again from
    // where it stands (each try a frame) often asks the very same question.
    struct StartSample {
        arena::Vec3 query{std::numeric_limits<float>::quiet_NaN()};
        std::uint64_t meshGeneration = 0;
        bool found = false;
        arena::NavHit hit;
    };
    StartSample _lastStart;
    // Buffer of the enemy search (no allocation while playing).
    std::vector<arena::Collider*> _searchBuffer;
    arena::TweenHandle _weaponLayerTween;
    int _weaponLayer = 1;
};
