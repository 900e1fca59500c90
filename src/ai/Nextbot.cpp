// The nextbot's life: set-up, the per-frame sound toggle and billboard,
// damage, death and the start of its behaviour (NextbotMovement.cpp).
#include "ai/Nextbot.h"

#include "ai/DeathEffect.h"
#include "ai/KillCredit.h"
#include "match/GameWindow.h"
#include "match/Interface.h"
#include "match/Level.h"
#include "match/Map.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureRenderer.h"
#include "player/Player.h"

namespace {
// Colliders the touch sphere may find at once before the buffer grows.
constexpr std::size_t kOverlapCapacity = 32;

// Null when there is no map or the map has no current level; callers must check.
Level* CurrentLevel() {
    Map* map = Map::Instance();
    return map ? map->CurrentLevel.Get() : nullptr;
}
} // namespace

void Nextbot::Configure(arena::GameObject* previewRoot, arena::PictureRenderer* preview) {
    _previewRoot = previewRoot;
    _preview = preview;
}

void Nextbot::OnCreated() {
    // Set may run this before the engine does. Without the guard the second run would put the
    // health back to 100 and reset the agent's speed.
    if (_created) return;
    _created = true;
    _audioSource = GetComponent<arena::AudioSource>();
    _myAI = GetComponent<arena::NavMeshAgent>();
    _myAnimator = GetComponent<arena::Animator>();
    if (_myAI) _myAI->SetSpeed(Configuration::Data().NextbotDefaultSpeed());
    _health = 100;
    _playerType = Configuration::PlayerType::Nextbot;
    _overlaps.reserve(kOverlapCapacity);
}

void Nextbot::OnFirstFrame() {
    const Level* level = CurrentLevel();
    const arena::Engine* engine = arena::Engine::TryCurrent();
    const arena::NavWorld* nav = engine ? engine->GetSystem<arena::NavWorld>() : nullptr;
    // The agent type has to be settled before StartMoving, because KeepOnMesh searches the mesh of
    // the agent's current type. An index outside the nav world's list leaves the agent's type as
    // it was.
    if (level && nav && _myAI) {
        const int index = level->NextbotsAgentType();
        if (index >= 0 && index < nav->AgentTypeCount()) _myAI->SetAgentType(nav->AgentTypeSettings(index).agentTypeId);
    }
    StartMoving();
}

void Nextbot::Set(const Configuration::NextbotInfoPreset& infoPreset, const arena::Vec3& spawnPoint, int id) {
    // The lines below need the audio source and the agent, which OnCreated looks up.
    if (!_created) OnCreated();
    _id = id;
    if (arena::PictureRenderer* preview = _preview.Get()) preview->SetPicture(infoPreset.Preview);
    if (_audioSource) {
        _audioSource->SetClip(arena::AudioClip::Load(infoPreset.Sound));
        _audioSource->Play();
    }
    ForceMoveToPoint(spawnPoint);
}

void Nextbot::ForceMoveToPoint(const arena::Vec3& point) {
    // Agent and transform are both moved, so the object is placed even when it has no agent.
    if (_myAI) _myAI->Warp(point);
    GetTransform().SetPosition(point);
}

// Each call starts three new routines without stopping earlier ones, so it must run only when none
// are active: on the first frame, or after death has deactivated the object and ended them.
void Nextbot::StartMoving() {
    KeepOnMesh();
    // The cached listener and camera are dropped so that a new life does not keep using ones found
    // earlier. The listener stays null when there is no local player or camera.
    _audioListener = nullptr;
    if (const Player* player = Player::Instance())
        if (const arena::GameObject* camera = player->MainCamera()) _audioListener = camera->GetComponent<arena::AudioListener>();
    _cameraObject = nullptr;
    StartSequence(Coroutine_MoveBetweenPoints());
    StartSequence(Coroutine_Fighting());
    StartSequence(Coroutine_MoveSpeedRandomize());
}

// Spawn and respawn points are drawn on the first agent type's mesh; a
// nextbot's wider type may have no polygon within its placement reach there
// (a narrow passage), which would leave it off the mesh for good.
void Nextbot::KeepOnMesh() {
    // An inactive agent, or one already on its mesh, is left alone.
    if (!_myAI || !_myAI->IsActiveAndEnabled() || _myAI->IsOnNavMesh()) return;
    const arena::Engine* engine = arena::Engine::TryCurrent();
    const arena::NavWorld* nav = engine ? engine->GetSystem<arena::NavWorld>() : nullptr;
    arena::NavHit hit;
    // The search is made for this agent's own type, since a point valid for a narrower type may
    // not be valid here. If nothing lies within reach, the nextbot stays where it is.
    if (nav && nav->SamplePosition(GetTransform().Position(), kPlacementReach, arena::NavAreas::kAllAreas, hit, _myAI->AgentType()))
        _myAI->Warp(hit.position);
}

void Nextbot::OnFrame() {
    // Without a listener the sound is left in its present state. At exactly the maximum distance
    // it still counts as audible.
    if (const arena::AudioListener* listener = _audioListener.Get())
        ToggleAudioSource(_audioSource && DistanceTo(listener->GetTransform().Position()) <= _audioSource->MaxDistance());
    LookAtCamera();
}

// Called every frame while there is a listener, so it acts only on a change: a source already in
// the wanted state is not touched.
void Nextbot::ToggleAudioSource(bool isAudible) {
    if (!_audioSource) return;
    if (isAudible) {
        if (_audioSource->IsPlaying()) return;
        // A paused loop goes on where it was held; a stopped one starts over.
        if (_audioSource->IsPaused()) _audioSource->UnPause();
        else _audioSource->Play();
    } else if (_audioSource->IsPlaying()) {
        _audioSource->Pause();
    }
}

void Nextbot::LookAtCamera() {
    arena::GameObject* preview = _previewRoot.Get();
    const arena::GameObject* camera = CameraObject();
    if (!preview || !camera) return;
    // Where the picture stands is worked out from its parent's matrix: its
    // own, about to change with the turn, would be built only for that.
    arena::Transform& t = preview->GetTransform();
    const arena::Transform* parent = t.Parent();
    const arena::Vec3 at = parent ? parent->TransformPoint(t.LocalPosition()) : t.LocalPosition();
    const arena::Vec3 d = camera->GetTransform().Position() - at;
    if (glm::length(d) < 1e-6f) return;
    t.SetRotation(arena::LookRotation(d, arena::kUp));
}

// The scene's main camera, else the node of the local player's listener
// (the player's camera). Looked up again only when the cached one is gone.
arena::GameObject* Nextbot::CameraObject() {
    arena::GameObject* cached = _cameraObject.Get();
    // A camera that still exists but is switched off also counts as gone, so the view can pass to
    // another one.
    if (cached && cached->ActiveInHierarchy()) return cached;
    if (const arena::Camera* main = arena::Camera::Main()) cached = main->Owner();
    else if (const arena::AudioListener* listener = _audioListener.Get()) cached = listener->Owner();
    else cached = nullptr;
    _cameraObject = cached;
    return cached;
}

float Nextbot::DistanceTo(const arena::Vec3& point) const { return glm::distance(GetTransform().Position(), point); }

// With no game window there is no countdown to wait for, so movement is allowed.
bool Nextbot::CanMove() const {
    const GameWindow* game = Interface::Windows().Game.Get();
    return !(game && game->StartTimerActive());
}

bool Nextbot::StandStill() const { return Interface::GameStatus() == StatusOfGame::RoundEnd || !CanMove(); }

void Nextbot::OnDetectionContact(arena::Collider& other) {
    arena::GameObject* go = other.Owner();
    if (!go->CompareTag("Player") && !go->CompareTag("Human")) return;
    IPlayer* player = FindPlayer(go);
    if (!player || player->IsDead()) return;
    if (player == _unreachable.Get() && arena::Time::GameTime() < _unreachableUntil) return;
    _targetPlayer = player;
}

void Nextbot::GetDamage(float size, IPlayer* from) {
    if (IsDead() || Interface::GameStatus() == StatusOfGame::RoundEnd) return;
    _health -= size;
    if (_health > 0) {
        if (_myAnimator) _myAnimator->SetTrigger(kHitTrigger);
        return;
    }
    CreditAndLogKill(*this, from);
    Death();
}

// Can be called directly, in which case nobody is credited. The target is released first, so
// nothing keeps chasing it.
void Nextbot::Death() {
    _targetPlayer.Reset();
    const arena::GameObject* preview = _previewRoot.Get();
    // The effect starts at the picture, which may be raised by a hop, and falls back to the root
    // when there is no picture.
    SpawnDeathEffect(preview ? preview->GetTransform().Position() : GetTransform().Position());
    if (Level* level = CurrentLevel()) level->RespawnNextbot(this);
    // Deactivation comes last because it stops the behaviour routines; by then the level already
    // has this nextbot to respawn.
    Owner()->SetActive(false);
}
