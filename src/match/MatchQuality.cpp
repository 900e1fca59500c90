/*
 * Measures how lively a round is by sampling its combatants while the game status is Game. OnFrame
 * sets the pace and has Collect rebuild the watch list when the local player changes; Sample then
 * updates each watch twice over, once for the idle windows and once for progress toward a
 * destination. Destination supplies the goal and the distance left, and the trapped counts are
 * read from the marks on the watches.
 */
#include "match/MatchQuality.h"

#include <algorithm>
#include <cmath>

#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "match/Interface.h"
#include "match/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/Player.h"

namespace {
// Needs a root object, so call it only for a combatant that passed Alive, which checks for one.
arena::Vec3 PositionOf(const IPlayer& p) { return p.RootObject()->GetTransform().Position(); }
bool Alive(const IPlayer& p) { return !p.IsDead() && p.RootObject() && p.RootObject()->ActiveInHierarchy(); }
} // namespace

// The out values are meaningful only when this returns true; false means there is no destination
// to judge progress by.
bool MatchQuality::Destination(const IPlayer& p, arena::Vec3& out, float& distance) {
    if (const auto* human = dynamic_cast<const Human*>(&p)) {
        if (!human->WalkingTo(out)) return false;
        // A jetpack flight heads straight for the end of the path; standing
        // on the destination is being there, whatever corners are left.
        const float straight = glm::distance(PositionOf(p), out);
        if (human->JumpActive() || straight <= kArrived) {
            distance = straight;
            return true;
        }
        // Along the corners still ahead, then on to the destination.
        const auto corners = human->AiPath().Corners();
        // A negative corner index counts as 0; cast directly it would become a huge number and
        // every corner would be skipped.
        const std::size_t next = static_cast<std::size_t>(std::max(human->CornerIndex(), 0));
        arena::Vec3 from = PositionOf(p);
        distance = 0;
        for (std::size_t i = next; i < corners.size(); ++i) {
            distance += glm::distance(from, corners[i]);
            from = corners[i];
        }
        // The last leg. On a straight line from 0 with corners at 3 and 7 and the destination at
        // 8, the sum is 3 + 4 + 1 = 8.
        distance += glm::distance(from, out);
        return true;
    }
    if (const auto* nextbot = dynamic_cast<const Nextbot*>(&p)) {
        const arena::NavMeshAgent* agent = nextbot->Agent();
        // A path still being computed counts as having a destination.
        if (!agent || !(agent->HasPath() || agent->PathPending())) return false;
        out = agent->Destination();
        // Along its way: a path around a wall may lead away from the point for a while.
        const float remaining = agent->RemainingDistance();
        // The agent's remaining distance may be infinite while it is not known; the straight line
        // then stands in.
        distance = std::isfinite(remaining) ? remaining : glm::distance(PositionOf(p), out);
        return true;
    }
    return false; // the local player's way is its own
}

void MatchQuality::Collect() {
    // The trapped marks go with the old watches, so the trapped counts cover the current list
    // only, while the longest trap is kept.
    _watches.clear();
    const Level* level = GetComponent<Level>();
    if (!level) return;
    auto add = [this](const IPlayer* p, bool human) {
        Watch w;
        w.player = p;
        w.human = human;
        _watches.push_back(w);
    };
    for (const auto& n : level->Nextbots())
        if (n) add(n.Get(), false);
    for (const auto& h : level->Humans())
        if (h) add(h.Get(), true);
    _local = Player::Instance();
    if (_local) add(_local, _local->PlayerType() == Configuration::PlayerType::Human);
    _collected = true;
    _windowOpen = false;
}

void MatchQuality::OnFrame() {
    const double now = arena::Time::GameTime();
    if (Interface::GameStatus() != StatusOfGame::Game) {
        // Time outside a running round does not count toward a trap.
        _nextSample = now + kSampleStep;
        return;
    }
    // Negative until the first frame with status Game. It is set once, so later interruptions do
    // not move the windows; the first one ends 35.5 s after the start.
    if (_gameStart < 0) {
        _gameStart = now;
        _nextSample = now + kStartDelay;
        _windowEnd = now + kStartDelay + kWindow;
    }
    if (now < _nextSample) return;
    _nextSample = now + kSampleStep;
    if (!_collected || _local != static_cast<const IPlayer*>(Player::Instance())) Collect();
    Sample(now);
}

void MatchQuality::Sample(double now) {
    // A fresh watch list opens its window part-way: the window then holds
    // nobody, and the next one is whole.
    const bool windowStarts = !_windowOpen;
    _windowOpen = true;
    // The small tolerance lets a sample that rounding puts just short of the end still close the
    // window.
    const bool windowEnds = now >= _windowEnd - 1e-6;
    Window finished;
    // Relative to the end of the start delay: with a game start of 100 the first window ends at
    // 135.5, giving 135.5 - 30 - 105.5 = 0, and the next starts at 30.
    finished.start = _windowEnd - kWindow - (_gameStart + kStartDelay);
    for (Watch& w : _watches) {
        const IPlayer& p = *w.player;
        const bool alive = Alive(p);
        const arena::Vec3 here = alive ? PositionOf(p) : arena::Vec3(0);
        if (windowStarts) {
            w.aliveThroughWindow = alive;
            w.windowStart = here;
            w.farthest = 0;
        } else if (w.aliveThroughWindow) {
            // One sample seen dead rules the combatant out until the next window, even if it
            // respawns before then.
            if (!alive) w.aliveThroughWindow = false;
            else w.farthest = std::max(w.farthest, glm::distance(here, w.windowStart));
        }
        if (windowEnds) {
            if (w.aliveThroughWindow) {
                ++finished.counted;
                finished.idle += w.farthest < kIdleDistance;
            }
            // The closing sample is also the opening sample of the next window.
            w.aliveThroughWindow = alive;
            w.windowStart = here;
            w.farthest = 0;
        }

        // Progress toward the destination.
        arena::Vec3 goal;
        float distance = 0;
        if (!alive || !Destination(p, goal, distance)) {
            w.hasGoal = false;
            continue;
        }
        // The best distance moves only on a reset, so small gains add up: from a best of 10,
        // reaching 9.6 is not yet progress but 9.4 is. A goal that moved by more than 0.5 starts
        // afresh, since distances to different goals cannot be compared.
        if (!w.hasGoal || glm::distance(goal, w.goal) > kCloser || distance <= kArrived || distance < w.bestDistance - kCloser) {
            w.hasGoal = true;
            w.goal = goal;
            w.bestDistance = distance;
            w.sinceProgress = 0;
            continue;
        }
        w.sinceProgress += kSampleStep;
        // The comparison is strict: 20 samples without progress make exactly 10 s and do not
        // count; the 21st, at 10.5 s, marks the trap.
        if (w.sinceProgress > kTrappedAfter) {
            w.trapped = true;
            _longestTrap = std::max(_longestTrap, w.sinceProgress);
        }
    }
    if (windowEnds) {
        _windows.push_back(finished);
        // Advanced from the planned end and not from the current time, so late samples do not make
        // the windows drift.
        _windowEnd += kWindow;
    }
}

int MatchQuality::TrappedCombatants() const { return TrappedHumans() + TrappedNextbots(); }

int MatchQuality::TrappedHumans() const {
    return static_cast<int>(std::count_if(_watches.begin(), _watches.end(), [](const Watch& w) { return w.trapped && w.human; }));
}

int MatchQuality::TrappedNextbots() const {
    return static_cast<int>(std::count_if(_watches.begin(), _watches.end(), [](const Watch& w) { return w.trapped && !w.human; }));
}
