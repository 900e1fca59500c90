#pragma once
// A simple bot at the local player's controls (`--autoplay`), so that
// headless rounds, screenshots and benchmarks show a playing player. It
// steers only through what a person touches: the movement axes, the held
// look finger and its drag, and the named buttons "Fire", "Jump" and
// "ShortJump" that the desktop binding turns into the game window's
// operations; after a death it presses the respawn window's respawn button.
//
// What it does: on the Human side it runs to pick-ups (guns first while
// unarmed), turns toward the nearest nextbot it can see within range and
// fires while its aim is on it, and runs away from a nextbot that comes
// close; on the Nextbot side it chases the nearest living human. It walks
// routes of the navigation mesh, jumps when stuck and the jump ability or
// the short jump is there, and picks a new goal when one takes too long.
//
// It runs as an input source does, between two frames (the engine's render
// stage, after the input layer has closed the frame), so what it presses is
// seen by the next frame like a device event.
//
// Per frame: a few distance checks over the roster, one ray for the line of
// sight every kSightFrames, and a path search at most every kRepathSeconds. No allocation after
// its first frame (the path's corner buffer is made once).
//
// Limitations: it never aims at humans on the Nextbot side (it touches
// them), leads no moving target, ignores the crouch, and plays one round:
// the end-of-round view is left open.
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/nav/NavPath.h"

class IPlayer;
class Player;

class Autoplay final : public arena::EngineSystem {
public:
    static constexpr float kRepathSeconds = 0.5f;   // a route is planned again this often
    static constexpr float kFleeDistance = 7;       // metres: a nextbot this close is run from
    static constexpr float kFireRange = 45;         // metres: nextbots further off are not shot at
    static constexpr float kFireCone = 4;           // degrees off the target at which the trigger is held
    static constexpr float kTurnRate = 270;         // degrees per second the view turns at most
    static constexpr float kReactionSeconds = 0.5f; // a nextbot in sight this long is aimed at and shot
    static constexpr float kAimError = 5;           // degrees the aim wanders off the target at most
    static constexpr float kWobbleSeconds = 0.4f;   // the aim's wander changes this often
    static constexpr float kStuckSeconds = 0.8f;    // moving this long without progress counts as stuck
    static constexpr float kGoalSeconds = 12;       // a goal not reached in this time is dropped
    static constexpr float kRespawnDelay = 3;       // seconds in the death view before respawning
    static constexpr int kSightFrames = 4;          // frames between two line-of-sight tests

    Autoplay();

    void Render() override;

private:
    enum class Goal { None, Loot, Chase, Flee, Roam };

    void ReleaseControls();
    void PlayAlive(Player& player, float dt);
    void ChooseGoal(Player& player);
    bool FollowRoute(const arena::Vec3& own, arena::Vec3& heading);
    void Steer(Player& player, const arena::Vec3& heading, bool haveHeading, const arena::Vec3* aimAt, float dt);
    void UnstickAndJump(Player& player, bool stuck, float dt);
    const IPlayer* NearestLiving(const arena::Vec3& own, bool nextbots, float& distance) const;
    // The nearest living human within sight range and the view's width (Nextbot side).
    const IPlayer* NearestInView(const Player& player) const;
    // The nearest nextbot of its own side charging at it (Nextbot side: their touch kills it too).
    const IPlayer* NearestHunter(const Player& player, float& distance) const;
    bool CanSee(const arena::Vec3& eye, const arena::Vec3& target) const;

    arena::AxisId _horizontal, _vertical;
    arena::ButtonId _fire, _jump, _shortJump;
    arena::NavPath _path;
    std::size_t _corner = 1; // the corner of _path being walked to
    Goal _goal = Goal::None;
    arena::Vec3 _goalPoint{0};
    arena::Ref<arena::GameObject> _goalObject;
    float _repathTimer = 0;
    float _goalTimer = 0;
    float _lookTimer = 0;
    float _stuckTimer = 0;
    float _jumpHeld = 0;
    float _deadTime = 0;
    arena::Vec3 _lastPosition{0};
    bool _firing = false;
    const IPlayer* _sightTarget = nullptr; // compared only, never followed
    const IPlayer* _aimTarget = nullptr;   // compared only, never followed
    float _seenFor = 0;
    float _wobbleTimer = 0;
    arena::Vec3 _wobble{0};
    int _sightTimer = 0;
    bool _inSight = false;
};
