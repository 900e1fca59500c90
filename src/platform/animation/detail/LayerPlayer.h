#pragma once
// Playback of one animator layer (internal to Animator): the current state,
// the state being cross-faded to, their times, automatic transitions and the
// events crossed in an update.
#include <span>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/detail/ParameterValue.h"

namespace arena::detail {

struct StatePlayback {
    int state = -1;
    double time = 0;     // normalised, unbounded: 2.25 is a quarter into the third loop
    double previous = 0; // time before the last advance
    bool fresh = false;  // just started: an event exactly at `time` still fires
    bool inclusive = false; // the last advance began fresh (its start counts as crossed)
};

struct PendingEvent {
    const AnimationEventDef* def = nullptr;
    NameHash stateHash = 0;
    int layer = 0;
};

// Loops crossed in one update beyond which events of a looping state are
// dropped (a frame much longer than the state).
inline constexpr int kMaxLoopsPerUpdate = 8;

class LayerPlayer {
public:
    void Reset(const AnimatorLayer& layer);
    // Takes over `old`'s weight, and its playback where `layer` has states
    // of the same names (after a controller switch).
    void Adopt(const LayerPlayer& old, const AnimatorLayer& oldLayer, const AnimatorLayer& layer);

    // Advances by `dt` seconds of animator time; appends crossed events (when
    // `eventWeight` > 0) and the triggers the taken transition uses.
    void Advance(const AnimatorLayer& layer, int layerIndex, float dt, float eventWeight,
                 std::span<const ParameterValue> params, std::span<const AnimatorParameter> defs,
                 std::vector<PendingEvent>& events, std::vector<int>& usedTriggers);

    // Jumps to `state` (normalisedTime < 0: keep the time if it already
    // plays, else 0). Ends any cross-fade.
    void Play(int state, float normalizedTime);
    // Cross-fades to `state` over `seconds`; startTime < 0 keeps it playing
    // if it already is the current (or destination) state.
    void CrossFade(int state, float seconds, float startTime, float progress);

    const StatePlayback& Current() const { return _current; }
    const StatePlayback& Next() const { return _next; }
    bool InTransition() const { return _next.state >= 0; }
    // Weight of the destination state in the cross-fade, 0..1.
    float Blend() const;
    float weight = 1;

private:
    void StartFade(int state, double startTime, float seconds, float progress);
    void PromoteHeavier();
    bool TryTransition(const AnimatorLayer& layer, const AnimatorTransition& t,
                       std::span<const ParameterValue> params, std::span<const AnimatorParameter> defs,
                       std::vector<int>& usedTriggers);

    StatePlayback _current;
    StatePlayback _next;
    float _fadeElapsed = 0;
    float _fadeDuration = 0;
};

// Normalised time shown for a state: the fraction of the loop for a looping
// state, clamped to 0..1 otherwise.
float PoseTime(double normalizedTime, bool loop);

} // namespace arena::detail
