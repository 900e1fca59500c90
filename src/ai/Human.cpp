/*
 * Wires a combatant's body together, updates it every frame and puts it back into a starting
 * state. Configure hands in template references, OnCreated resolves them and the object's own
 * components into cached pointers, and OnFirstFrame picks a skin and passes on to StartMoving,
 * which launches the routines. OnFrame then reads _lookTarget, _shooting, _jumpActive and
 * _moveSpeed and turns them into facing, falling and an animator value. Configure has to come
 * before OnCreated, which looks up the flame and the label only once.
 */
#include "ai/Human.h"

#include <algorithm>

#include "ai/SimpleWeapon.h"
#include "match/Interface.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel3D.h"
#include "player/Player.h"

namespace {
// Hashed at compile time, so the per-frame SetFloat needs no string work.
constexpr arena::NameHash kMoveSpeed = arena::StringToHash("MoveSpeed");
constexpr int kEnemySearchCapacity = 64; // colliders one search can report without growing its buffer
} // namespace

void Human::Configure(arena::GameObject* jetpackObject, arena::GameObject* nicknameNode,
                      std::vector<arena::MeshRenderer*> skinRenderers) {
    _jetpackObject = jetpackObject;
    _nicknameNode = nicknameNode;
    _skinRenderers = std::move(skinRenderers);
}

void Human::OnCreated() {
    PlayersCore::OnCreated();
    _myController = GetComponent<arena::CharacterController>();
    _myAnimator = Owner()->GetComponentInChildren<arena::Animator>(true);
    _weapons.clear();
    Owner()->GetComponentsInChildren(_weapons, true);
    _myAudioSource = GetComponent<arena::AudioSource>();

    _bodyParts.clear();
    if (_myAnimator) {
        std::vector<arena::Rigidbody*> bodies;
        _myAnimator->Owner()->GetComponentsInChildren(bodies, true);
        for (arena::Rigidbody* body : bodies) {
            const arena::Transform& t = body->GetTransform();
            // The local pose is read here, before the ragdoll has moved any part; a later reading
            // would record a fallen body as the rest pose.
            _bodyParts.push_back({body, body->Owner()->GetComponent<arena::Collider>(), t.LocalPosition(), t.LocalRotation()});
        }
    }
    _jetpackFlame.clear();
    if (arena::GameObject* jetpack = _jetpackObject.Get()) jetpack->GetComponentsInChildren(_jetpackFlame, true);
    if (arena::GameObject* node = _nicknameNode.Get()) _nicknameLabel = node->GetComponentInChildren<arena::TextLabel3D>(true);
    // SetNikname may have run before the label was found, so the stored name and colour are
    // applied now.
    if (_nicknameLabel) {
        _nicknameLabel->SetText(_nickname);
        _nicknameLabel->SetTextColor(_nicknameColor);
    }
    _searchBuffer.reserve(kEnemySearchCapacity);
    for (SimpleWeapon* weapon : _weapons) weapon->PreparePool();

    _health = 100;
    _playerType = Configuration::PlayerType::Human;
}

void Human::OnFirstFrame() {
    PlayersCore::OnFirstFrame();
    if (!_skinRenderers.empty()) {
        // One draw shared by all the renderers, so the parts of a body match.
        const std::string& skin = Configuration::Data().GetRandomHumanSkin();
        for (arena::MeshRenderer* part : _skinRenderers) part->SetTexture(skin);
    }
    StartMoving();
    ShowNickname(true);
}

void Human::OnFrame() {
    PlayersCore::OnFrame();
    const float dt = arena::Time::DeltaTime();
    if (!_shooting) LookAtTarget(_lookTarget);
    if (_myController && !_myController->IsGrounded()) {
        const arena::PhysicsWorld* world = arena::PhysicsWorld::Current();
        const float g = world ? world->Gravity().y : -9.81f;
        // The step is speed times dt, with no velocity kept between frames: at -9.81 and dt 0.02
        // it is -0.0981, about 4.9 units a second however long the fall lasts.
        _myController->Move({0, g * 0.5f * dt, 0});
    }
    const Configuration& config = Configuration::Data();
    _animatorTargetMoveSpeed = _jumpActive ? 0 : std::clamp(_moveSpeed / config.HumanRunSpeed(), 0.0f, 1.0f);
    const float goal = Interface::GameStatus() == StatusOfGame::RoundEnd ? 0 : _animatorTargetMoveSpeed;
    const float step = goal - _animatorCurrentMoveSpeed;
    // Moves toward the goal by at most dt, so going from 0 to 1 takes a second. At dt 0.02 a value
    // of 0.50 becomes 0.52 for a goal of 1, but lands exactly on a goal of 0.51 instead of
    // swinging around it.
    _animatorCurrentMoveSpeed = std::abs(step) <= dt ? goal : _animatorCurrentMoveSpeed + (step > 0 ? dt : -dt);
    if (_myAnimator) _myAnimator->SetFloat(kMoveSpeed, _animatorCurrentMoveSpeed);

    arena::GameObject* node = _nicknameNode.Get();
    const Player* player = Player::Instance();
    const arena::GameObject* camera = player ? player->MainCamera() : nullptr;
    if (node && camera) {
        // A look toward the camera and half a turn about the vertical, in one rotation.
        static const arena::Quat halfTurn = arena::AngleAxis(180, arena::kUp);
        // Its place from its parent's matrix: its own goes stale with the turn.
        arena::Transform& t = node->GetTransform();
        const arena::Transform* parent = t.Parent();
        const arena::Vec3 at = parent ? parent->TransformPoint(t.LocalPosition()) : t.LocalPosition();
        const arena::Vec3 d = camera->GetTransform().Position() - at;
        // LookRotation needs a direction, so it is skipped when the camera is practically at the
        // node's own position.
        t.SetRotation((glm::length(d) < 1e-6f ? t.Rotation() : arena::LookRotation(d, arena::kUp)) * halfTurn);
    }
}

// The scene stops the routines of a disabled or deactivated component, but
// may leave some of several running (see StopSequences.h).
void Human::OnDisabled() { StopAllSequences(); }

// Works before OnCreated too: without a label the values are only stored.
void Human::SetNikname(const std::string& name, const arena::Color& color) {
    _nickname = name;
    _nicknameColor = color;
    if (_nicknameLabel) {
        _nicknameLabel->SetText(name);
        _nicknameLabel->SetTextColor(color);
    }
}

void Human::ShowNickname(bool active) {
    if (arena::GameObject* node = _nicknameNode.Get()) node->SetActive(active);
}

// The controller is off while the position is written, and ends up enabled even if it was disabled
// before the call.
void Human::ForceMoveToPoint(const arena::Vec3& point) {
    if (_myController) _myController->SetEnabled(false);
    GetTransform().SetPosition(point);
    if (_myController) _myController->SetEnabled(true);
}

void Human::StartMoving() {
    // A second start must not run the routines twice.
    StopAllSequences();
    _walking = false;
    _jumpTime = 0;
    if (_myController) _myController->SetEnabled(true);
    _shooting = false;
    ShowNickname(true);
    const Player* player = Player::Instance();
    // With no player yet, None is passed as the side.
    TryToShowOutline(player ? player->PlayerType() : Configuration::PlayerType::None);
    ActiveBodyPhysics(false);
    DisableWeaponAnimations();
    // The routines start last, so none of them can run on flags, jump time or body physics left
    // from the previous life.
    StartSequence(Coroutine_SearchEnemies());
    StartSequence(Coroutine_Shooting());
    StartSequence(Coroutine_MoveBetweenPoints());
    StartSequence(Coroutine_MoveSpeedRandomize());
    StartSequence(Coroutine_Jumping());
}
