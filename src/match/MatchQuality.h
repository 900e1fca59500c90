#pragma once
// Watches the combatants of a round for the two ways a round goes stale:
//  - idle: alive through a whole 30-second window of the running round
//    (status Game, after the nextbots' start delay) and never more than
//    0.5 m from where it was at the window's start;
//  - trapped: alive, with a destination more than a step away, and not
//    0.5 m closer to it, along its path, for 10 s.
// The dead, the countdown and the time after the round end do not count.
// Samples twice a second; put on the level's object.
#include <vector>

#include "platform/core/Component.h"
#include "platform/base/Math.h"

class IPlayer;

class MatchQuality : public arena::Component {
public:
    static constexpr double kStartDelay = 5.5;  // seconds after Game before the nextbots move
    static constexpr double kWindow = 30;       // seconds
    static constexpr float kIdleDistance = 0.5f; // metres
    static constexpr float kCloser = 0.5f;      // metres of progress toward a destination
    static constexpr double kTrappedAfter = 10; // seconds without that progress
    static constexpr float kArrived = 1;        // metres: this close to its destination is not trapped
    static constexpr double kSampleStep = 0.5;  // seconds between samples

    MatchQuality() { UseHooks(arena::Hook::Frame); }

    struct Window {
        double start = 0; // seconds after the start delay
        int counted = 0;  // alive through the whole window
        int idle = 0;
    };
    // Completed windows, in order.
    const std::vector<Window>& Windows() const { return _windows; }
    // Combatants that were trapped (longer than kTrappedAfter) at least once; the longest trap in seconds.
    int TrappedCombatants() const;
    double LongestTrap() const { return _longestTrap; }
    // Trapped combatants by side: humans (AI and the local player on the Human side), nextbots.
    int TrappedHumans() const;
    int TrappedNextbots() const;

    void OnFrame() override;

private:
    struct Watch {
        const IPlayer* player = nullptr;
        arena::Vec3 windowStart{0};
        float farthest = 0;
        bool aliveThroughWindow = false;
        bool hasGoal = false;
        arena::Vec3 goal{0};
        float bestDistance = 0;
        double sinceProgress = 0;
        bool trapped = false;
        bool human = false;
    };
    void Collect();
    void Sample(double now);
    // The destination and how far it is (along the way where the way is known).
    static bool Destination(const IPlayer& p, arena::Vec3& out, float& distance);

    std::vector<Watch> _watches;
    std::vector<Window> _windows;
    double _gameStart = -1;
    double _nextSample = 0;
    double _windowEnd = 0;
    double _longestTrap = 0;
    const IPlayer* _local = nullptr;
    bool _collected = false;
    bool _windowOpen = false;
};
