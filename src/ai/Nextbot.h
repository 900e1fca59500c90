#pragma once
// The computer-controlled chaser of the Nextbot side: a flat picture that
// faces the camera, carries a looping sound, roams the navigation mesh
// between random "Loot" points, chases whoever walks into its detection
// volume, touch-kills its target, hops toward a target standing above it and
// dies when shot. The level makes 25 of them and brings dead ones back.
//
// Behaviour is five Sequences started by StartMoving (on the first frame and
// after every respawn): Coroutine_MoveBetweenPoints (roaming, with
// Coroutine_FollowPlayer, the chase, inside it), Coroutine_CheckNeedJump
// (started by each chase), Coroutine_Fighting (the touch) and
// Coroutine_MoveSpeedRandomize (pace changes). Death deactivates the object,
// which stops them all. The per-frame hook only toggles the sound by the
// listener's distance and turns the picture to the camera.
//
// Template: the root carries NavMeshAgent, AudioSource, Animator (trigger
// "Hit") and this component; the "Preview" child carries the PictureRenderer
// (facing None: this component turns it); a child trigger volume with a
// NextbotDetection component reports who enters.
//
// Limitations:
//  - a target is picked only when it enters the detection volume (enter
//    events only): one already inside when the previous chase ended is not
//    noticed until it leaves and comes back;
//  - the hop lifts the picture only (the agent stays on the mesh): a target
//    above is caught only within the raised touch sphere's reach, and one on
//    a part of the mesh not connected to the nextbot's is dropped (partial
//    path) before it is reached;
//  - two hops that overlap (two hop checks can run after a chase restarts
//    quickly) each start from the height they found, so the picture can stay
//    raised until the next hop;
//  - a roaming point its own mesh ends short of (drawn on the humans'
//    narrower mesh, or on a part it cannot reach) counts as reached once its
//    path is walked to the end and it has stopped.
#include <memory>
#include <vector>

#include "ai/PlayersCore.h"
#include "match/IPlayer.h"
#include "platform/animation/NameHash.h"
#include "platform/base/Ref.h"
#include "platform/core/GameObject.h"

namespace arena {
class Animator;
class AudioListener;
class AudioSource;
class Collider;
class NavMeshAgent;
class PictureRenderer;
} // namespace arena

class Nextbot : public PlayersCore, public CombatantRecord {
public:
    Nextbot() : CombatantRecord(Configuration::PlayerType::Nextbot) {}
    // Seconds the nextbot stands still after the round first reaches Game
    // (and after every respawn).
    static constexpr double kStartDelay = 5.5;
    // Roaming: random points within this radius (units) of where it stands;
    // a point closer than kPointReached (units) counts as reached; the walk
    // re-aims every kWalkStep seconds.
    static constexpr float kRoamRadius = 30;
    static constexpr float kPointReached = 1;
    static constexpr double kWalkStep = 0.3;
    // A point the nextbot's own mesh ends short of counts as reached once the
    // nextbot moves slower than kStoppedSpeed (units per second) with less
    // than kPathEndSlack units of its way left (what the mesh cannot cover),
    // on kStoppedChecks walk steps in a row.
    static constexpr float kStoppedSpeed = 0.2f;
    static constexpr float kPathEndSlack = 2.5f;
    static constexpr int kStoppedChecks = 2;
    // A point it has come no kCloser units nearer to (along its way) for
    // kGiveUpTime seconds is given up: jammed among others in a narrow way.
    // Short enough that creeping on by half a unit now and then cannot hold
    // it for more than twice as long.
    static constexpr float kCloser = 0.5f;
    static constexpr double kGiveUpTime = 5;
    // The chase is dropped at this distance (units) or more.
    static constexpr float kLoseDistance = 13;
    // ... and when its way to the target (along the path) has not shrunk by
    // kCloser units for this many seconds (longer than two hop checks): the
    // nextbot stands short of it where its mesh ends, or others crowd it off.
    static constexpr double kUnreachableTargetTime = 5;
    // A target given up as unreachable is not taken up again for this many
    // seconds: standing still in its nook it would otherwise be chased,
    // given up and chased again for as long as it stays there.
    static constexpr double kUnreachableMemory = 6;
    // Points drawn after a point given up as jammed: one as near to it as
    // kRedrawDistance would hold the nextbot in the same crowd again.
    static constexpr int kRedraws = 3;
    static constexpr float kRedrawDistance = 2;
    // Seconds between two measures of a chase's way left.
    static constexpr double kWayCheckInterval = 0.25;
    // Hop when the target is more than kHopMinRise units higher and less than
    // kHopMaxDistance units away; checks every kHopCheckMin..kHopCheckMax s.
    static constexpr float kHopMinRise = 1;
    static constexpr float kHopMaxDistance = 5;
    static constexpr float kHopCheckMin = 2;
    static constexpr float kHopCheckMax = 4;
    // The hop: a 0..1 tween over kHopDuration s; the picture rises up to
    // kHopRise units (at value 0.5, when the touch is tried) and comes back.
    static constexpr float kHopDuration = 1;
    static constexpr float kHopRise = 1.5f;
    // Touch: tried when the target is closer than kTouchDistance (units);
    // hits what lies within kTouchRadius (units) of the picture for kTouchDamage.
    static constexpr float kTouchDistance = 1;
    static constexpr float kTouchRadius = 1;
    static constexpr float kTouchDamage = 100;
    // Roaming pace: a random speed from NextbotDefaultSpeed to
    // NextbotFollowSpeed + kRoamSpeedBonus (m/s), held kPaceMin..kPaceMax s.
    static constexpr float kRoamSpeedBonus = 2.5f;
    static constexpr float kPaceMin = 2;
    static constexpr float kPaceMax = 5;
    // A nextbot that starts off its own mesh is moved to the nearest point of
    // it within this many units (its spawn point lies on the humans' mesh).
    static constexpr float kPlacementReach = 6;
    // Where the death effect comes from and how long it lives (seconds).
    static constexpr const char* kDeathEffect = "Prefabs/Effects/NextbotDeathEffect";
    static constexpr float kDeathEffectLife = 3;
    static constexpr arena::NameHash kHitTrigger = arena::StringToHash("Hit");

    // Template data: the child carrying the picture, and its renderer.
    void Configure(arena::GameObject* previewRoot, arena::PictureRenderer* preview);

    // Right after the level made this nextbot: face picture, sound and place.
    void Set(const Configuration::NextbotInfoPreset& infoPreset, const arena::Vec3& spawnPoint, int id);
    // Puts the nextbot and its agent at `point` at once (drops any path).
    void ForceMoveToPoint(const arena::Vec3& point);
    // Finds the listener and starts the behaviour afresh.
    void StartMoving();

    arena::GameObject* RootObject() const override { return Owner(); }
    void Death() override;
    void GetDamage(float size, IPlayer* from) override;
    void PickUpLoot(LootType) override {}

    // Read-only views for tests and the match summary.
    int Id() const { return _id; }
    IPlayer* TargetPlayer() const { return _targetPlayer.Get(); }
    arena::NavMeshAgent* Agent() const { return _myAI; }
    arena::GameObject* PreviewRoot() const { return _previewRoot.Get(); }
    arena::AudioSource* Audio() const { return _audioSource; }

    // A collider entered the detection volume (NextbotDetection calls it).
    void OnDetectionContact(arena::Collider& other);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    arena::Sequence Coroutine_MoveBetweenPoints();
    arena::Sequence Coroutine_FollowPlayer();
    arena::Sequence Coroutine_CheckNeedJump();
    arena::Sequence Coroutine_Fighting();
    arena::Sequence Coroutine_MoveSpeedRandomize();
    void Jump();
    void TryToTouchPlayer();
    void ToggleAudioSource(bool isAudible);
    void LookAtCamera();

    // The nextbot holds still during the start countdown and at round end.
    bool StandStill() const;
    bool CanMove() const;
    void SetDestination(const arena::Vec3& destination);
    bool StoppedShortOf(const arena::Vec3& point) const;
    void KeepOnMesh();
    arena::GameObject* CameraObject();
    float DistanceTo(const arena::Vec3& point) const;

    arena::Ref<arena::GameObject> _previewRoot;
    arena::Ref<arena::PictureRenderer> _preview;
    // Components of this object: they live exactly as long as it does.
    arena::AudioSource* _audioSource = nullptr;
    arena::NavMeshAgent* _myAI = nullptr;
    PlayerRef _targetPlayer;
    // The last target given up as unreachable, and until when it is left alone.
    PlayerRef _unreachable;
    double _unreachableUntil = 0;
    int _id = 0;
    arena::Animator* _myAnimator = nullptr;
    arena::Ref<arena::AudioListener> _audioListener;

    arena::Ref<arena::GameObject> _cameraObject;
    std::vector<arena::Collider*> _overlaps; // reused by every touch test
    bool _created = false;
};
