/*
 * Moves a layer's playback forward in normalised time and decides when it changes state. Advance
 * steps the current state and, during a cross-fade, the destination too, collecting events from
 * the span each has just covered; it then finishes a completed fade and, if none is running, takes
 * at most one automatic transition. Play and CrossFade change the same two playback slots on
 * request. Parameters are read-only here: triggers used by a transition are reported to the caller
 * by index. States are indices into the layer passed in, so a player must be given the layer it
 * was set up with, or go through Adopt.
 */
#include "platform/animation/detail/LayerPlayer.h"

#include <algorithm>
#include <cmath>

namespace arena::detail {

namespace {

// Was normalised time x passed by the playback's last advance?
bool Crossed(const StatePlayback& pb, double x) {
    // The span is open at the start and closed at the end, so a point shared by two updates counts
    // once: going 0.4 to 0.5 and then 0.5 to 0.6 crosses 0.5 only in the first. A fresh playback
    // has no earlier update to claim its start, so `inclusive` closes that end too.
    return (x > pb.previous || (pb.inclusive && x >= pb.previous)) && x <= pb.time;
}

// Loop indices whose points the last advance may have crossed.
void LoopRange(const StatePlayback& pb, long& first, long& last) {
    // Going from 0.9 to 2.1 gives loops 0 to 2; callers still test each point with Crossed. After
    // a long jump the latest loops are kept: 0 to 20.5 gives 12 to 20.
    first = static_cast<long>(std::floor(pb.previous));
    last = static_cast<long>(std::floor(pb.time));
    if (last - first > kMaxLoopsPerUpdate) first = last - kMaxLoopsPerUpdate;
}

float Rate(const AnimatorState& s, std::span<const ParameterValue> params) {
    float r = s.speed;
    if (s.speedParameter >= 0) r *= params[static_cast<std::size_t>(s.speedParameter)].f;
    // Negative and NaN rates become 0, so a state can stand still but never run backwards; Crossed
    // depends on time not decreasing.
    return r > 0 ? r : 0;
}

// Stores pointers into the state's own event list, so `out` must be used while that layer is alive
// and unchanged. For a looping state an event at 0.5 is tested at 0.5, 1.5, 2.5 and so on.
void CollectEvents(const AnimatorState& s, const StatePlayback& pb, int layerIndex, std::vector<PendingEvent>& out) {
    if (s.events.empty()) return;
    if (!s.loop) {
        for (const AnimationEventDef& e : s.events)
            if (Crossed(pb, e.time)) out.push_back({&e, s.hash, layerIndex});
        return;
    }
    long first = 0, last = 0;
    LoopRange(pb, first, last);
    for (long k = first; k <= last; ++k)
        for (const AnimationEventDef& e : s.events)
            if (Crossed(pb, static_cast<double>(k) + e.time)) out.push_back({&e, s.hash, layerIndex});
}

bool ExitReached(const AnimatorState& s, const StatePlayback& pb, float exitTime) {
    // Here the exit stays open once reached, and time is not clamped at 1, so exit times above 1
    // work too. Below, in a looping state, it is open only in the update that crosses it: with
    // 0.75, going from 1.7 to 1.8 passes, but if the conditions fail then, the next chance is at
    // 2.75.
    if (!s.loop || exitTime >= 1) return pb.time >= exitTime;
    // A looping state offers its exit point once per loop.
    long first = 0, last = 0;
    LoopRange(pb, first, last);
    for (long k = first; k <= last; ++k)
        if (Crossed(pb, static_cast<double>(k) + exitTime)) return true;
    return false;
}

bool Holds(const TransitionCondition& c, const ParameterValue& v, ParameterKind kind) {
    switch (c.mode) {
    case ConditionMode::Greater: return kind == ParameterKind::Int ? v.i > c.threshold : v.f > c.threshold;
    case ConditionMode::Less: return kind == ParameterKind::Int ? v.i < c.threshold : v.f < c.threshold;
    // The threshold is rounded to the nearest integer before comparing, halves going away from
    // zero, so 1.5 is compared as 2.
    case ConditionMode::Equals: return v.i == static_cast<int>(std::lround(c.threshold));
    case ConditionMode::NotEqual: return v.i != static_cast<int>(std::lround(c.threshold));
    case ConditionMode::If: return v.b;
    case ConditionMode::IfNot: return !v.b;
    }
    return false;
}

} // namespace

float PoseTime(double t, bool loop) {
    // At exactly 1 a looping state shows 0, its start again, while a state that does not loop
    // holds its end pose at 1.
    if (loop) return static_cast<float>(t - std::floor(t));
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

void LayerPlayer::Reset(const AnimatorLayer& layer) {
    _current = {};
    _current.state = layer.defaultState;
    _current.fresh = true;
    _next = {};
    _fadeElapsed = _fadeDuration = 0;
    weight = layer.defaultWeight;
}

// Call this on a player that was just reset. States are matched by name hash, and if neither old
// state exists in `layer`, only the weight is taken and the present playback stays.
void LayerPlayer::Adopt(const LayerPlayer& old, const AnimatorLayer& oldLayer, const AnimatorLayer& layer) {
    weight = old.weight;
    auto map = [&](const StatePlayback& pb) {
        return pb.state < 0 ? -1 : layer.FindState(oldLayer.states[static_cast<std::size_t>(pb.state)].hash);
    };
    const int current = map(old._current);
    const int next = map(old._next);
    if (current >= 0) {
        _current = old._current;
        _current.state = current;
        if (next >= 0) {
            _next = old._next;
            _next.state = next;
            _fadeElapsed = old._fadeElapsed;
            _fadeDuration = old._fadeDuration;
        }
    } else if (next >= 0) {
        _current = old._next;
        _current.state = next;
    }
}

float LayerPlayer::Blend() const {
    if (!InTransition()) return 0;
    if (_fadeDuration <= 0) return 1;
    return std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f);
}

void LayerPlayer::Advance(const AnimatorLayer& layer, int layerIndex, float dt, float eventWeight,
                          std::span<const ParameterValue> params, std::span<const AnimatorParameter> defs,
                          std::vector<PendingEvent>& events, std::vector<int>& usedTriggers) {
    if (_current.state < 0) return;
    auto step = [&](StatePlayback& pb) {
        const AnimatorState& s = layer.states[static_cast<std::size_t>(pb.state)];
        // The fresh mark lasts for one advance, even one with dt 0, so an event at the start point
        // fires once. The length divides the step and so must not be 0: dt 0.1 at rate 2 in a
        // state of 0.5 s adds 0.4.
        pb.inclusive = pb.fresh;
        pb.fresh = false;
        pb.previous = pb.time;
        pb.time += static_cast<double>(dt) * Rate(s, params) / s.length;
        if (eventWeight > 0) CollectEvents(s, pb, layerIndex, events);
    };
    step(_current);
    if (InTransition()) {
        step(_next);
        _fadeElapsed += dt;
        if (_fadeElapsed >= _fadeDuration) {
            // The destination was stepped before it is promoted, so its events are already
            // collected and its last span is still there for the exit tests below.
            _current = _next;
            _next = {};
            _fadeElapsed = _fadeDuration = 0;
        }
    }
    // One transition per layer and update, none while cross-fading.
    if (InTransition()) return;
    // Transitions from any state come before the state's own, and within a list the first that
    // passes wins.
    for (const AnimatorTransition& t : layer.anyStateTransitions) {
        if (!t.canTransitionToSelf && t.to == _current.state) continue;
        if (TryTransition(layer, t, params, defs, usedTriggers)) return;
    }
    for (const AnimatorTransition& t : layer.states[static_cast<std::size_t>(_current.state)].transitions)
        if (TryTransition(layer, t, params, defs, usedTriggers)) return;
}

bool LayerPlayer::TryTransition(const AnimatorLayer& layer, const AnimatorTransition& t,
                                std::span<const ParameterValue> params, std::span<const AnimatorParameter> defs,
                                std::vector<int>& usedTriggers) {
    const AnimatorState& from = layer.states[static_cast<std::size_t>(_current.state)];
    if (t.hasExitTime && !ExitReached(from, _current, t.exitTime)) return false;
    for (const TransitionCondition& c : t.conditions) {
        const auto p = static_cast<std::size_t>(c.parameter);
        if (!Holds(c, params[p], defs[p].kind)) return false;
    }
    // Triggers are reported only after all conditions hold, so a failed attempt uses none up.
    for (const TransitionCondition& c : t.conditions)
        if (defs[static_cast<std::size_t>(c.parameter)].kind == ParameterKind::Trigger) usedTriggers.push_back(c.parameter);
    // A relative duration is a fraction of the outgoing state's length: 0.25 of a 2 s state fades
    // for 0.5 s.
    const float seconds = t.fixedDuration ? t.duration : t.duration * from.length;
    StartFade(t.to, t.offset, seconds, 0);
    return true;
}

void LayerPlayer::StartFade(int state, double startTime, float seconds, float progress) {
    StatePlayback pb;
    pb.state = state;
    pb.time = pb.previous = startTime;
    pb.fresh = true;
    // A zero, negative or NaN duration switches at once, so a running fade always has a positive
    // duration. Otherwise `progress` sets how far the blend has come, without moving the new
    // state's time: 0.25 of 0.4 s starts at 0.1 s.
    if (!(seconds > 0) || progress >= 1) {
        _current = pb;
        _next = {};
        _fadeElapsed = _fadeDuration = 0;
    } else {
        _next = pb;
        _fadeDuration = seconds;
        _fadeElapsed = std::clamp(progress, 0.0f, 1.0f) * seconds;
    }
}

// Frees the second slot for a new fade by keeping the state with more weight, the destination from
// 0.5 upwards. The pose of the lighter state is dropped at once.
void LayerPlayer::PromoteHeavier() {
    if (!InTransition()) return;
    if (Blend() >= 0.5f) _current = _next;
    _next = {};
    _fadeElapsed = _fadeDuration = 0;
}

void LayerPlayer::Play(int state, float normalizedTime) {
    if (normalizedTime < 0) {
        // Asking for the destination of a running fade keeps its time and ends the fade. If the
        // current state is asked for, its playback is left alone and only the fade is dropped
        // below.
        if (InTransition() && _next.state == state) {
            _current = _next;
        } else if (_current.state != state) {
            _current = {};
            _current.state = state;
            _current.fresh = true;
        }
    } else {
        _current = {};
        _current.state = state;
        _current.time = _current.previous = normalizedTime;
        _current.fresh = true;
    }
    _next = {};
    _fadeElapsed = _fadeDuration = 0;
}

void LayerPlayer::CrossFade(int state, float seconds, float startTime, float progress) {
    if (startTime < 0) {
        // This must return before PromoteHeavier, which would cut short the very fade being asked
        // for.
        if ((InTransition() ? _next.state : _current.state) == state) return;
        startTime = 0;
    }
    PromoteHeavier();
    StartFade(state, startTime, seconds, progress);
}

} // namespace arena::detail
