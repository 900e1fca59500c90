#include "player/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "match/GameWindow.h"
#include "match/Interface.h"
#include "match/Layers.h"
#include "match/Level.h"
#include "match/Loot.h"
#include "match/LootManager.h"
#include "match/Map.h"
#include "match/RespawnWindow.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/Character.h"
#include "player/Player.h"
#include "save/Saves.h"

namespace {

constexpr float kCornerReach = 0.6f;  // metres: a route corner this close is passed
constexpr float kGoalReach = 1.2f;    // metres: a goal this close is reached
constexpr float kEyeToChest = 0.5f;   // metres below the eye a nextbot is aimed at, above its feet
constexpr float kJumpHold = 0.7f;     // seconds the jump is held when stuck
constexpr float kLookScale = 20;      // the look area's drag-to-degrees factor (with the frame time)
constexpr float kSightRange = 35;     // metres: a human's outline farther off is too small to be noticed
constexpr float kViewHalfAngle = 50;  // degrees either side of the view a human is noticed in (the screen's width)

const Level* CurrentLevel() {
    const Map* map = Map::Instance();
    return map ? map->CurrentLevel.Get() : nullptr;
}

arena::Vec3 Flat(arena::Vec3 v) { return {v.x, 0, v.z}; }

// Signed degrees about the world up axis from `from` to `to` (both flat).
float YawBetween(const arena::Vec3& from, const arena::Vec3& to) {
    const float cross = from.z * to.x - from.x * to.z;
    const float dot = from.x * to.x + from.z * to.z;
    return glm::degrees(std::atan2(cross, dot));
}

float Elevation(const arena::Vec3& v) {
    const float flat = std::sqrt(v.x * v.x + v.z * v.z);
    return glm::degrees(std::atan2(v.y, flat));
}

} // namespace

Autoplay::Autoplay() : _path(64) {
    _horizontal = arena::Input::Axis(arena::Input::kHorizontal);
    _vertical = arena::Input::Axis(arena::Input::kVertical);
    _fire = arena::Input::Button(arena::Input::kFire);
    _jump = arena::Input::Button(arena::Input::kJump);
    _shortJump = arena::Input::Button(arena::Input::kShortJump);
}

void Autoplay::ReleaseControls() {
    arena::Input::SetAxis(_horizontal, 0);
    arena::Input::SetAxis(_vertical, 0);
    arena::Input::SetButton(_fire, false);
    arena::Input::SetButton(_jump, false);
    arena::Input::SetButton(_shortJump, false);
    arena::Input::SetLookHeld(false);
    _firing = false;
    _jumpHeld = 0;
}

void Autoplay::Render() {
    Player* player = Player::Instance();
    const float dt = arena::Time::DeltaTime();
    if (!player || Interface::GameStatus() != StatusOfGame::Game) {
        ReleaseControls();
        return;
    }
    if (player->IsDead()) {
        ReleaseControls();
        _goal = Goal::None;
        _deadTime += dt;
        RespawnWindow* respawn = Interface::Windows().Respawn.Get();
        if (respawn && respawn->Opened() && !respawn->EndOfRound() && _deadTime >= kRespawnDelay) {
            respawn->Respawn();
            _deadTime = 0;
        }
        return;
    }
    _deadTime = 0;
    PlayAlive(*player, dt);
}

const IPlayer* Autoplay::NearestLiving(const arena::Vec3& own, bool nextbots, float& distance) const {
    const Level* level = CurrentLevel();
    distance = 1e9f;
    if (!level) return nullptr;
    const IPlayer* best = nullptr;
    auto consider = [&](const IPlayer* p) {
        if (!p || p->IsDead()) return;
        const float d = glm::distance(own, p->RootObject()->GetTransform().Position());
        if (d < distance) {
            distance = d;
            best = p;
        }
    };
    if (nextbots)
        for (const auto& n : level->Nextbots()) consider(n.Get());
    else
        for (const auto& h : level->Humans()) consider(h.Get());
    return best;
}

const IPlayer* Autoplay::NearestInView(const Player& player) const {
    const Level* level = CurrentLevel();
    const arena::GameObject* camera = player.MainCamera();
    if (!level || !camera) return nullptr;
    const arena::Vec3 eye = camera->GetTransform().Position();
    const arena::Vec3 forward = Flat(camera->GetTransform().Forward());
    const float minCos = std::cos(glm::radians(kViewHalfAngle));
    const IPlayer* best = nullptr;
    float distance = kSightRange;
    for (const auto& h : level->Humans()) {
        const IPlayer* p = h.Get();
        if (!p || p->IsDead()) continue;
        const arena::Vec3 d = p->RootObject()->GetTransform().Position() - eye;
        const float length = glm::length(d);
        const float flat = glm::length(Flat(d));
        if (length >= distance || flat < 1e-3f) continue;
        // Outlines show through walls, so only the view's width and the distance limit what is seen.
        if (glm::length(forward) > 1e-3f && glm::dot(Flat(d) / flat, glm::normalize(forward)) < minCos) continue;
        distance = length;
        best = p;
    }
    return best;
}

const IPlayer* Autoplay::NearestHunter(const Player& player, float& distance) const {
    const Level* level = CurrentLevel();
    distance = 1e9f;
    if (!level) return nullptr;
    const arena::Vec3 own = player.RootObject()->GetTransform().Position();
    const IPlayer* best = nullptr;
    for (const auto& n : level->Nextbots()) {
        const Nextbot* bot = n.Get();
        if (!bot || bot->IsDead() || bot->TargetPlayer() != &player) continue;
        const float d = glm::distance(own, bot->RootObject()->GetTransform().Position());
        if (d < distance) {
            distance = d;
            best = bot;
        }
    }
    return best;
}

bool Autoplay::CanSee(const arena::Vec3& eye, const arena::Vec3& target) const {
    arena::Engine* engine = arena::Engine::TryCurrent();
    const arena::PhysicsWorld* physics = engine ? engine->GetSystem<arena::PhysicsWorld>() : nullptr;
    if (!physics) return false;
    const arena::Vec3 d = target - eye;
    const float length = glm::length(d);
    if (length < 1e-3f) return true;
    arena::RaycastHit hit;
    // Only the level's own geometry blocks the view; bodies do not.
    return !physics->Raycast(eye, d / length, length, arena::LayerBit(Layers::Default), hit);
}

void Autoplay::ChooseGoal(Player& player) {
    const arena::Vec3 own = player.RootObject()->GetTransform().Position();
    _goalTimer = 0;
    _goalObject.Reset();
    if (player.PlayerType() == Configuration::PlayerType::Nextbot) {
        if (const IPlayer* human = NearestInView(player)) {
            _goal = Goal::Chase;
            _goalObject = human->RootObject();
            _goalPoint = human->RootObject()->GetTransform().Position();
            return;
        }
    } else if (const LootManager* loot = LootManager::Instance()) {
        const bool unarmed = player.WeaponId() <= 0;
        float best = 1e9f;
        for (const auto& ref : loot->Loots()) {
            const Loot* l = ref.Get();
            if (!l || !l->Owner()->ActiveInHierarchy()) continue;
            float d = glm::distance(own, l->GetTransform().Position());
            // Guns count as nearer while unarmed, jump boosters while armed.
            if (unarmed == (l->GetType() == LootType::Jump)) d *= 2;
            if (d < best) {
                best = d;
                _goalObject = l->Owner();
                _goalPoint = l->GetTransform().Position();
            }
        }
        if (_goalObject.Get()) {
            _goal = Goal::Loot;
            return;
        }
    }
    const Level* level = CurrentLevel();
    _goal = Goal::Roam;
    _goalPoint = level ? level->GetRandomMapPoint() : own;
}

bool Autoplay::FollowRoute(const arena::Vec3& own, arena::Vec3& heading) {
    _repathTimer -= arena::Time::DeltaTime();
    if (_repathTimer <= 0) {
        _repathTimer = kRepathSeconds;
        static const int walkable = arena::NavAreas::Mask(arena::NavAreas::FromName("Walkable"));
        arena::Engine* engine = arena::Engine::TryCurrent();
        const arena::NavWorld* nav = engine ? engine->GetSystem<arena::NavWorld>() : nullptr;
        _path.Clear();
        arena::NavHit start, end;
        if (nav && nav->SamplePosition(own, 3, walkable, start) && nav->SamplePosition(_goalPoint, 5, walkable, end))
            nav->CalculatePath(start.position, end.position, walkable, _path);
        // The first corner is where it stands: the way starts at the second.
        _corner = 1;
    }
    // A corner once passed stays behind: heading back to it would shuttle the
    // body to and fro on the spot.
    const auto corners = _path.Corners();
    while (_corner < corners.size() && glm::length(Flat(corners[_corner] - own)) <= kCornerReach) ++_corner;
    if (_corner < corners.size()) {
        heading = glm::normalize(Flat(corners[_corner] - own));
        return true;
    }
    const arena::Vec3 d = Flat(_goalPoint - own);
    if (glm::length(d) < 1e-3f) return false;
    heading = glm::normalize(d);
    return true;
}

void Autoplay::Steer(Player& player, const arena::Vec3& heading, bool haveHeading, const arena::Vec3* aimAt, float dt) {
    arena::Transform& body = player.RootObject()->GetTransform();
    const arena::GameObject* camera = player.MainCamera();
    const arena::Vec3 forward = glm::normalize(Flat(body.Forward()));
    const arena::Vec3 eye = camera ? camera->GetTransform().Position() : body.Position();

    // The view turns toward the target while aiming, else toward the way ahead.
    arena::Vec3 lookDir = haveHeading ? heading : forward;
    if (aimAt) lookDir = *aimAt - eye;
    float yaw = YawBetween(forward, glm::normalize(Flat(lookDir) + arena::Vec3(1e-6f, 0, 0)));
    float pitch = 0;
    if (camera) pitch = (aimAt ? Elevation(lookDir) : 0) - Elevation(camera->GetTransform().Forward());
    const float maxTurn = kTurnRate * dt;
    yaw = std::clamp(yaw, -maxTurn, maxTurn);
    pitch = std::clamp(pitch, -maxTurn, maxTurn);
    // The character turns the view by drag x 20 x frame time x sensitivity degrees.
    const float perPixel = kLookScale * dt * std::max(Orvik::Saves::CameraSensitivity(), 1e-3f);
    arena::Input::SetLookHeld(true);
    if (perPixel > 0) arena::Input::AddLookDelta(arena::Vec2(yaw, pitch) / perPixel);

    // The stick pushes the body along the route, in the body's own frame.
    arena::Vec2 stick(0);
    if (haveHeading) {
        const arena::Vec3 local = body.InverseTransformDirection(heading);
        stick = arena::Vec2(local.x, local.z);
        if (glm::length(stick) > 1e-3f) stick = glm::normalize(stick);
    }
    arena::Input::SetAxis(_horizontal, stick.x);
    arena::Input::SetAxis(_vertical, stick.y);
}

void Autoplay::UnstickAndJump(Player& player, bool stuck, float dt) {
    GameWindow* game = Interface::Windows().Game.Get();
    if (_jumpHeld > 0) {
        _jumpHeld -= dt;
        if (_jumpHeld <= 0) arena::Input::SetButton(_jump, false);
    }
    arena::Input::SetButton(_shortJump, false);
    if (!stuck || !game) return;
    if (player.PlayerType() == Configuration::PlayerType::Nextbot) {
        if (game->ShortJumpButtonShown()) arena::Input::SetButton(_shortJump, true);
    } else if (game->JumpButtonShown() && _jumpHeld <= 0) {
        arena::Input::SetButton(_jump, true);
        _jumpHeld = kJumpHold;
    }
}

void Autoplay::PlayAlive(Player& player, float dt) {
    const arena::Vec3 own = player.RootObject()->GetTransform().Position();
    const bool human = player.PlayerType() != Configuration::PlayerType::Nextbot;

    // Progress: moving less than half a metre a second while heading somewhere is being stuck.
    const float moved = glm::length(Flat(own - _lastPosition));
    _lastPosition = own;
    _stuckTimer = moved < 0.5f * dt ? _stuckTimer + dt : std::max(0.0f, _stuckTimer - dt);
    const bool stuck = _stuckTimer > kStuckSeconds;

    _goalTimer += dt;
    float threatDistance = 0;
    const IPlayer* threat = human ? NearestLiving(own, true, threatDistance) : NearestHunter(player, threatDistance);
    if (threat && threatDistance < kFleeDistance && _goal != Goal::Flee) {
        // Run the other way, to a point of the mesh a dozen metres off.
        const arena::Vec3 away = Flat(own - threat->RootObject()->GetTransform().Position());
        _goal = Goal::Flee;
        _goalObject.Reset();
        _goalPoint = own + (glm::length(away) > 1e-3f ? glm::normalize(away) : arena::Vec3(1, 0, 0)) * 12.0f;
        _goalTimer = 0;
        _repathTimer = 0;
    }
    const bool goalGone = _goal == Goal::Loot && (!_goalObject.Get() || !_goalObject.Get()->ActiveInHierarchy());
    const bool reached = glm::length(Flat(_goalPoint - own)) < kGoalReach;
    if (_goal == Goal::None || goalGone || reached || _goalTimer > kGoalSeconds || (stuck && _stuckTimer > 3 * kStuckSeconds)) {
        ChooseGoal(player);
        _repathTimer = 0;
        if (stuck) _stuckTimer = 0;
    }
    // Roaming on the Nextbot side, it looks for a human in view a few times a second.
    if (!human && _goal == Goal::Roam && (_lookTimer -= dt) <= 0) {
        _lookTimer = kRepathSeconds;
        if (NearestInView(player)) {
            ChooseGoal(player);
            _repathTimer = 0;
        }
    }
    if (_goal == Goal::Chase) {
        if (const arena::GameObject* target = _goalObject.Get()) {
            const IPlayer* victim = target->GetComponent<IPlayer>();
            if (victim && victim->IsDead()) ChooseGoal(player);
            else _goalPoint = target->GetTransform().Position();
        }
    }

    arena::Vec3 heading(0);
    const bool haveHeading = FollowRoute(own, heading);

    // Shooting: the nearest nextbot in range and in sight, while armed.
    const arena::Vec3* aim = nullptr;
    arena::Vec3 aimPoint(0);
    bool onTarget = false;
    const arena::GameObject* camera = player.MainCamera();
    if (human && threat && player.WeaponId() > 0 && threatDistance < kFireRange && camera) {
        const arena::Vec3 eye = camera->GetTransform().Position();
        aimPoint = threat->RootObject()->GetTransform().Position() + arena::Vec3(0, kEyeToChest, 0);
        // The line of sight is tested every few frames; between tests the last answer holds.
        if (--_sightTimer <= 0 || _sightTarget != threat) {
            _sightTimer = kSightFrames;
            _sightTarget = threat;
            _inSight = CanSee(eye, aimPoint);
        }
        // Like a person, it reacts to a nextbot a moment after it comes into
        // sight, and its finger's aim wanders a little about the target.
        if (threat != _aimTarget || !_inSight) {
            _aimTarget = threat;
            _seenFor = 0;
        }
        _seenFor += dt;
        if ((_wobbleTimer -= dt) <= 0) {
            _wobbleTimer = kWobbleSeconds;
            const float radius = std::tan(glm::radians(kAimError)) * glm::distance(eye, aimPoint);
            _wobble = arena::Vec3(arena::Random().Range(-radius, radius), arena::Random().Range(-radius, radius),
                                  arena::Random().Range(-radius, radius));
        }
        aimPoint += _wobble;
        if (_inSight && _seenFor >= kReactionSeconds) {
            aim = &aimPoint;
            const arena::Vec3 want = glm::normalize(aimPoint - eye);
            const float off = glm::degrees(std::acos(std::clamp(glm::dot(want, camera->GetTransform().Forward()), -1.0f, 1.0f)));
            onTarget = off < kFireCone;
        }
    }
    Steer(player, heading, haveHeading, aim, dt);
    if (onTarget != _firing) {
        arena::Input::SetButton(_fire, onTarget);
        _firing = onTarget;
    }
    UnstickAndJump(player, stuck, dt);
}
