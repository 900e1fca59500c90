// The nextbot's behaviour routines: roaming, the chase, the hop, the touch
// and the pace changes.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "ai/Nextbot.h"
#include "match/Interface.h"
#include "match/NavMeshTools.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"

namespace {

bool IsGame() { return Interface::GameStatus() == StatusOfGame::Game; }
bool IsRoundEnd() { return Interface::GameStatus() == StatusOfGame::RoundEnd; }

// The ping-pong of `t` with length `length`: rises from 0 to `length`, then
// falls back to 0 at 2 x length.
float PingPong(float t, float length) {
    // With length 0.5, t = 0.3 gives 0.3 and t = 0.8 gives 1 - 0.8 = 0.2.
    const float m = std::fmod(t, 2 * length);
    return m <= length ? m : 2 * length - m;
}

} // namespace

arena::Sequence Nextbot::Coroutine_MoveBetweenPoints() {
    co_await arena::WaitUntil([] { return IsGame(); });
    co_await arena::WaitSeconds(kStartDelay);
    arena::Vec3 point(0);
    // The point last given up as jammed, if any.
    std::optional<arena::Vec3> jammedAt;
    for (;;) {
        co_await arena::WaitWhile([this] { return IsDead(); });
        point = Velkaro::Tools::NavMesh::RandomPoint(GetTransform().Position(), kRoamRadius, "Loot");
        // Points snap to the edges of the loot areas, so the same one can come
        // up again: not the one it just could not get to.
        for (int i = 0; jammedAt && i < kRedraws && glm::distance(point, *jammedAt) < kRedrawDistance; ++i)
            point = Velkaro::Tools::NavMesh::RandomPoint(GetTransform().Position(), kRoamRadius, "Loot");
        jammedAt.reset();
        if (_myAI) _myAI->SetSpeed(Configuration::Data().NextbotDefaultSpeed());
        // Checks in a row that found the nextbot stopped at the end of its way
        // to the point; the shortest way left so far and the time since.
        int stoppedShort = 0;
        float bestLeft = std::numeric_limits<float>::infinity();
        double sinceCloser = 0;
        while (DistanceTo(point) > kPointReached && !_targetPlayer && stoppedShort < kStoppedChecks && sinceCloser < kGiveUpTime) {
            SetDestination(StandStill() ? GetTransform().Position() : point);
            co_await arena::WaitSeconds(kWalkStep);
            stoppedShort = StoppedShortOf(point) ? stoppedShort + 1 : 0;
            // Jammed among others in a narrow way, it gives the point up.
            const float left = _myAI && _myAI->Destination() == point ? _myAI->RemainingDistance() : bestLeft;
            if (StandStill() || left < bestLeft - kCloser) {
                bestLeft = std::min(bestLeft, left);
                sinceCloser = 0;
            } else {
                sinceCloser += kWalkStep;
            }
        }
        if (!_targetPlayer && sinceCloser >= kGiveUpTime) jammedAt = point;
        if (_targetPlayer) co_await Coroutine_FollowPlayer();
        point = arena::Vec3(0);
    }
}

// Asking again for the point the agent already has a path to would only plan
// the same path once more (and make the crowd gather its walls again).
void Nextbot::SetDestination(const arena::Vec3& destination) {
    // The path test matters as well as the point: once a path has been dropped, the same
    // destination must be asked for again.
    if (!_myAI || (_myAI->HasPath() && _myAI->Destination() == destination)) return;
    _myAI->SetDestination(destination);
}

// The point is drawn on the humans' narrower mesh: near walls and in gaps the
// nextbot's own mesh ends short of it, and the agent stops at the end of its
// path. Stopped there, it is as close as it gets.
bool Nextbot::StoppedShortOf(const arena::Vec3& point) const {
    if (!_myAI || StandStill() || !_myAI->IsOnNavMesh() || _myAI->PathPending() || _myAI->Destination() != point) return false;
    const arena::Vec3 v = _myAI->Velocity();
    if (glm::dot(v, v) > kStoppedSpeed * kStoppedSpeed) return false;
    // No path at all (the point lies too far from its mesh) leaves nothing to walk either.
    return !_myAI->HasPath() || _myAI->RemainingDistance() <= kPathEndSlack;
}

arena::Sequence Nextbot::Coroutine_FollowPlayer() {
    if (_myAI) _myAI->SetSpeed(Configuration::Data().NextbotFollowSpeed());
    StartSequence(Coroutine_CheckNeedJump());
    // The shortest way to the target so far and the seconds since it last shrank.
    float bestWay = std::numeric_limits<float>::infinity();
    double sinceCloser = 0;
    double sinceWayCheck = 0;
    for (;;) {
        IPlayer* target = _targetPlayer.Get();
        if (!target || target->IsDead() || IsDead()) {
            _targetPlayer.Reset();
            co_return;
        }
        SetDestination(StandStill() ? GetTransform().Position() : target->RootObject()->GetTransform().Position());
        co_await arena::NextFrame();
        target = _targetPlayer.Get();
        if (!target) continue;
        const arena::NavPathStatus status = _myAI ? _myAI->PathStatus() : arena::NavPathStatus::Invalid;
        if (DistanceTo(target->RootObject()->GetTransform().Position()) >= kLoseDistance ||
            status == arena::NavPathStatus::Partial || status == arena::NavPathStatus::Invalid) {
            _targetPlayer.Reset();
            co_return;
        }
        // A target where the nextbot's mesh ends short of it (a nook, a pool
        // corner), or that others crowd it away from, is as unreachable as
        // one behind a partial path, once the hops have had their chance.
        // The way left is measured every kWayCheckInterval: its corners over
        // the whole corridor each frame would cost more than the chase itself.
        sinceWayCheck += arena::Time::DeltaTime();
        if (sinceWayCheck >= kWayCheckInterval) {
            const float way = _myAI ? _myAI->RemainingDistance() : 0;
            if (StandStill() || !_myAI || _myAI->PathPending() || way < bestWay - kCloser ||
                DistanceTo(target->RootObject()->GetTransform().Position()) < kTouchDistance) {
                bestWay = std::min(bestWay, way);
                sinceCloser = 0;
            } else {
                sinceCloser += sinceWayCheck;
            }
            sinceWayCheck = 0;
        }
        if (sinceCloser >= kUnreachableTargetTime) {
            _unreachable = _targetPlayer;
            _unreachableUntil = arena::Time::GameTime() + kUnreachableMemory;
            _targetPlayer.Reset();
            co_return;
        }
    }
}

arena::Sequence Nextbot::Coroutine_CheckNeedJump() {
    for (;;) {
        const IPlayer* target = _targetPlayer.Get();
        // The first check comes as soon as the chase starts. After the chase ends this routine can
        // linger through its current wait, up to 4 s, and it goes on if a new target has appeared
        // by then.
        if (!target || target->IsDead() || IsDead()) co_return;
        if (!IsRoundEnd()) {
            const arena::Vec3 them = target->RootObject()->GetTransform().Position();
            const arena::Vec3 me = GetTransform().Position();
            // A target 1.5 higher and 4 away triggers a hop; one exactly 1 higher does not.
            if (them.y > me.y + kHopMinRise && glm::distance(them, me) < kHopMaxDistance) Jump();
        }
        co_await arena::WaitSeconds(arena::Random().Range(kHopCheckMin, kHopCheckMax));
    }
}

void Nextbot::Jump() {
    arena::GameObject* preview = _previewRoot.Get();
    if (!preview) return;
    const float startHeight = preview->GetTransform().LocalPosition().y;
    // The lambda holds a pointer, a float and a flag: small enough for
    // std::function to keep without allocating.
    arena::Tweens::Value(0, 1, kHopDuration, [this, startHeight, touched = false](float value) mutable {
        // A frame may step over 0.5 exactly, so the test is "at or past" and the flag keeps it to
        // one touch per hop. It runs before this frame's height is set, so the sphere sits where
        // the previous step left the picture.
        if (!touched && value >= 0.5f) {
            touched = true;
            TryToTouchPlayer();
        }
        arena::GameObject* root = _previewRoot.Get();
        if (!root) return;
        // From the start height toward start + 2 x kHopRise by a factor that
        // tops out at 0.5 when the value does: the picture peaks kHopRise up.
        const float factor = std::clamp(PingPong(value, 0.5f), 0.0f, 1.0f);
        arena::Vec3 p = root->GetTransform().LocalPosition();
        // Value 0.5 gives factor 0.5 and a rise of 1.5; value 0.75 gives 0.25 and 0.75; value 1
        // returns to the start height. Only y is written, so other local movement is kept.
        p.y = std::lerp(startHeight, startHeight + 2 * kHopRise, factor);
        root->GetTransform().SetLocalPosition(p);
    }, this);
}

arena::Sequence Nextbot::Coroutine_Fighting() {
    for (;;) {
        // The distance is measured from the root, while the touch itself is centred on the
        // picture. A target that survives and stays close is tried again.
        co_await arena::WaitUntil([this] {
            const IPlayer* target = _targetPlayer.Get();
            return target && DistanceTo(target->RootObject()->GetTransform().Position()) < kTouchDistance;
        });
        TryToTouchPlayer();
    }
}

void Nextbot::TryToTouchPlayer() {
    const arena::PhysicsWorld* physics = arena::PhysicsWorld::Current();
    const arena::GameObject* preview = _previewRoot.Get();
    if (!physics || !preview) return;
    physics->OverlapSphere(preview->GetTransform().Position(), kTouchRadius, arena::kAllLayers, _overlaps);
    for (const arena::Collider* collider : _overlaps) {
        arena::GameObject* go = collider->Owner();
        if (!go->CompareTag("Player") && !go->CompareTag("Human")) continue;
        IPlayer* player = FindPlayer(go);
        // Only the chased target is hurt, not bystanders in the sphere. Returning at the first
        // match means a target with several colliders takes the damage once.
        if (player && _targetPlayer == player) {
            player->GetDamage(kTouchDamage, this);
            return;
        }
    }
}

arena::Sequence Nextbot::Coroutine_MoveSpeedRandomize() {
    for (;;) {
        // A chase sets its own speed, so no new pace is drawn until it is over.
        co_await arena::WaitUntil([this] { return !_targetPlayer; });
        const Configuration& config = Configuration::Data();
        if (_myAI) _myAI->SetSpeed(arena::Random().Range(config.NextbotDefaultSpeed(), config.NextbotFollowSpeed() + kRoamSpeedBonus));
        co_await arena::WaitSeconds(arena::Random().Range(kPaceMin, kPaceMax));
    }
}
