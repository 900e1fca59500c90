// Human: walking from corner to corner, fleeing from nextbots, changes of
// pace and jetpack flights.
#include <cmath>
#include <limits>

#include "ai/Human.h"
#include "match/Interface.h"
#include "match/Level.h"
#include "match/Map.h"
#include "match/NavMeshTools.h"
#include "platform/animation/Animator.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/ParticleSystem.h"

namespace {

constexpr arena::NameHash kJumpStart = arena::StringToHash("JumpStart");
constexpr arena::NameHash kJumpEnd = arena::StringToHash("JumpEnd");
constexpr float kCornerReach = 0.3f;      // metres: a corner counts as reached closer than this
constexpr float kLegReach = 1;            // metres: a leg ends this close to its destination
constexpr float kFleeKeep = 13;           // metres: a fled nextbot farther than this is forgotten when a leg is chosen
constexpr float kFleeStop = 8;            // metres: a fled nextbot farther than this ends the flight during a walk
constexpr float kFleeCentreDistance = 20; // metres from the world origin, away from the nextbot
constexpr float kFleeRadius = 10;         // metres around that centre
constexpr float kPathStartSample = 100;   // metres searched for the path's start
constexpr float kPathMaxStep = 1;         // metres of height between the human and its path's first corner
constexpr float kOffMeshReach = 1;        // metres sideways from the mesh that still count as on it
constexpr float kStepOffOvershoot = 1;    // metres past the nearest mesh point a human off it aims for
constexpr double kBackToMeshTime = 8;     // seconds it tries before roaming from where it is
constexpr float kCornerProgress = 0.5f;   // metres nearer a corner that count as getting on
constexpr double kCornerGiveUp = 4;       // seconds without that before the leg is given up
constexpr float kTurnRate = 20;           // slerp factor per second toward the look target
constexpr float kJetpackClimb = 10;       // metres per second

arena::Vec3 Normalised(const arena::Vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : arena::Vec3(0);
}

Level* CurrentLevel() {
    Map* map = Map::Instance();
    return map ? map->CurrentLevel.Get() : nullptr;
}

bool RoundEnded() { return Interface::GameStatus() == StatusOfGame::RoundEnd; }

} // namespace

void Human::LookAtTarget(const arena::Vec3& to) {
    arena::Transform& t = GetTransform();
    const arena::Vec3 p = t.Position();
    const arena::Quat wanted = arena::LookRotation({to.x - p.x, 0, to.z - p.z});
    const arena::Quat current = t.Rotation();
    // Already facing it (walking straight): leave the transform alone, so the
    // physics world has nothing to update for this human.
    if (std::abs(glm::dot(current, wanted)) > 1 - 1e-7f) return;
    t.SetRotation(glm::slerp(current, wanted, std::min(arena::Time::DeltaTime() * kTurnRate, 1.0f)));
}

bool Human::MoveToPoint(const arena::Vec3& target) {
    if (RoundEnded()) return false;
    const arena::Vec3 d = Normalised(GetTransform().Position() - target);
    _lookTarget = target;
    if (_myController) _myController->Move(arena::Vec3(-d.x, 0, -d.z) * _moveSpeed * arena::Time::DeltaTime());
    return glm::distance(GetTransform().Position(), target) < kCornerReach;
}

bool Human::RecalculatePath(const arena::Vec3& point, float maxStartStep) {
    static const int walkable = arena::NavAreas::Mask(arena::NavAreas::FromName("Walkable"));
    arena::Engine* engine = arena::Engine::TryCurrent();
    const arena::NavWorld* nav = engine ? engine->GetSystem<arena::NavWorld>() : nullptr;
    _aiPath.Clear();
    if (!nav) return false;
    const arena::Vec3 own = GetTransform().Position();
    const arena::Vec3 query(own.x, point.y, own.z);
    if (query != _lastStart.query || nav->MeshGeneration() != _lastStart.meshGeneration) {
        _lastStart.query = query;
        _lastStart.meshGeneration = nav->MeshGeneration();
        _lastStart.found = nav->SamplePosition(query, kPathStartSample, walkable, _lastStart.hit);
    }
    if (!_lastStart.found) return false;
    const arena::NavHit& start = _lastStart.hit;
    // The path's first corner is this start; a hair of slack for rounding.
    if (std::abs(own.y - start.position.y) > maxStartStep + 0.01f) return false;
    return nav->CalculatePath(start.position, point, walkable, _aiPath);
}

bool Human::StepTest() {
    IPlayer* target = _targetNextbot.Get();
    if (target && !_fleeing) {
        _fleeing = true;
        _changePoint = true;
        return true;
    }
    if (target && _fleeing &&
        glm::distance(GetTransform().Position(), target->RootObject()->GetTransform().Position()) > kFleeStop) {
        _fleeing = false;
        _targetNextbot.Reset();
        _changePoint = true;
        return true;
    }
    if (_jumpActive) {
        _changePoint = true;
        const auto corners = _aiPath.Corners();
        if (!corners.empty()) MoveToPoint(corners.back());
        return false;
    }
    if (_changePoint) return true;
    const arena::Vec3& corner = _aiPath.Corners()[static_cast<std::size_t>(_cornerIndex)];
    if (MoveToPoint(corner)) return true;
    // Pressed against a wall or a ledge under a corner it cannot get to (a
    // flight or a push put it beside its path): the leg is given up.
    if (RoundEnded()) return false;
    const float distance = glm::distance(GetTransform().Position(), corner);
    if (_stuckCorner != _cornerIndex || distance < _cornerBest - kCornerProgress) {
        _stuckCorner = _cornerIndex;
        _cornerBest = distance;
        _sinceCornerProgress = 0;
        return false;
    }
    _sinceCornerProgress += arena::Time::DeltaTime();
    if (_sinceCornerProgress < kCornerGiveUp) return false;
    _changePoint = true;
    return true;
}

arena::Sequence Human::Coroutine_MoveBetweenPoints() {
    _fleeing = false;
    co_await arena::WaitUntil([] { return Interface::GameStatus() == StatusOfGame::Game; });
    arena::Vec3 point{0};
    for (;;) {
        // A new leg.
        _changePoint = false;
        co_await arena::WaitWhile([this] { return IsDead(); });

        // Off the mesh (a wall top it flew or was pushed onto): back to the
        // nearest navigable point first, the way a person would step down.
        co_await Coroutine_BackToMesh();

        // Choose the destination.
        for (;;) {
            const Level* level = CurrentLevel();
            point = level ? level->GetRandomMapPoint() : GetTransform().Position();
            const arena::Vec3 own = GetTransform().Position();
            if (_fleeing) {
                if (!_targetNextbot) {
                    _fleeing = false;
                } else if (glm::distance(own, _targetNextbot->RootObject()->GetTransform().Position()) > kFleeKeep) {
                    _fleeing = false;
                    _targetNextbot.Reset();
                }
            }
            const Configuration& config = Configuration::Data();
            if (IPlayer* target = _targetNextbot.Get()) {
                const arena::Vec3 d = Normalised(own - target->RootObject()->GetTransform().Position());
                point = Velkaro::Tools::NavMesh::RandomPoint(d * kFleeCentreDistance, kFleeRadius, "Loot");
                _moveSpeed = config.HumanRunSpeed();
            } else {
                _moveSpeed = config.HumanDefaultSpeed();
            }
            // Only the other way of roaming throws a path with a far start away.
            const bool experimental = level && level->ExperimentalHumanMoves();
            const bool pathOk = RecalculatePath(point, experimental ? kPathMaxStep : std::numeric_limits<float>::infinity()) &&
                                _aiPath.CornerCount() > 0 &&
                                std::abs(GetTransform().Position().y - _aiPath.Corners()[0].y) <= kPathMaxStep;
            if (experimental) {
                co_await arena::NextFrame{};
                if (!pathOk) continue;
            }
            break;
        }
        _changePoint = false;

        // Walk the leg, again from corner 1 while the destination is still away.
        _destination = point;
        _walking = true;
        for (;;) {
            if (glm::distance(GetTransform().Position(), point) <= kLegReach || _changePoint || _aiPath.CornerCount() == 0) {
                point = arena::Vec3(0);
                _walking = false;
                break;
            }
            _stuckCorner = -1;
            for (_cornerIndex = 1; _cornerIndex < _aiPath.CornerCount() && !_changePoint; ++_cornerIndex)
                co_await arena::WaitUntil([this] { return StepTest(); });
            co_await arena::NextFrame{};
            // A path that ends short of its point (the point is where the
            // mesh does not reach) is as close as the human gets: walking it
            // again from its first corner would shuttle it back and forth.
            if (!_changePoint && _aiPath.CornerCount() > 0 &&
                glm::distance(GetTransform().Position(), _aiPath.Corners().back()) <= kLegReach)
                _changePoint = true;
        }
    }
}

bool Human::OffTheMesh(arena::Vec3& nearest) const {
    static const int walkable = arena::NavAreas::Mask(arena::NavAreas::FromName("Walkable"));
    arena::Engine* engine = arena::Engine::TryCurrent();
    const arena::NavWorld* nav = engine ? engine->GetSystem<arena::NavWorld>() : nullptr;
    if (!nav) return false;
    const arena::Vec3 own = GetTransform().Position();
    arena::NavHit hit;
    if (!nav->SamplePosition(own, kPathStartSample, walkable, hit)) return false;
    nearest = hit.position;
    const arena::Vec2 flat(nearest.x - own.x, nearest.z - own.z);
    return std::abs(nearest.y - own.y) > kPathMaxStep || glm::length(flat) > kOffMeshReach;
}

arena::Sequence Human::Coroutine_BackToMesh() {
    arena::Vec3 nearest;
    double elapsed = 0;
    while (!IsDead() && elapsed < kBackToMeshTime && OffTheMesh(nearest)) {
        // Aim past the point, so the body clears the edge it stands on.
        const arena::Vec3 own = GetTransform().Position();
        const arena::Vec3 away = Normalised(arena::Vec3(nearest.x - own.x, 0, nearest.z - own.z));
        _moveSpeed = Configuration::Data().HumanDefaultSpeed();
        MoveToPoint(arena::Vec3(nearest.x, own.y, nearest.z) + away * kStepOffOvershoot);
        co_await arena::NextFrame{};
        elapsed += arena::Time::DeltaTime();
    }
}

arena::Sequence Human::Coroutine_MoveSpeedRandomize() {
    for (;;) {
        co_await arena::WaitUntil([this] { return !_targetNextbot; });
        const Configuration& config = Configuration::Data();
        _moveSpeed = arena::Random().Range(config.HumanDefaultSpeed(), config.HumanRunSpeed());
        co_await arena::WaitSeconds(arena::Random().Range(3.0f, 6.0f));
    }
}

arena::Sequence Human::Coroutine_Jumping() {
    for (;;) {
        _jumpActive = false;
        co_await arena::WaitWhile([this] { return IsDead() || _jumpTime <= 0 || RoundEnded(); });
        co_await arena::WaitSeconds(arena::Random().Range(5.0f, 10.0f));

        const float flight = arena::Random().Range(4.0f, 8.0f);
        for (arena::ParticleSystem* flame : _jetpackFlame) flame->Play();
        float elapsed = 0;
        while (elapsed < flight && _jumpTime > 0 && !IsDead() && !RoundEnded()) {
            _jumpActive = true;
            if (_myAnimator) _myAnimator->SetTrigger(kJumpStart);
            const float dt = arena::Time::DeltaTime();
            _jumpTime -= dt;
            if (_myController) _myController->Move({0, kJetpackClimb * dt, 0});
            co_await arena::NextFrame{};
            elapsed += arena::Time::DeltaTime();
        }
        for (arena::ParticleSystem* flame : _jetpackFlame) flame->Stop();
        if (_jumpTime <= 0)
            if (arena::GameObject* jetpack = _jetpackObject.Get()) jetpack->SetActive(false);

        co_await arena::WaitUntil([this] { return _myController && _myController->IsGrounded(); });
        if (_myAnimator) {
            _myAnimator->ResetTrigger(kJumpStart);
            _myAnimator->SetTrigger(kJumpEnd);
        }
        co_await arena::WaitSeconds(0.3);
        _jumpActive = false;
    }
}
