/*
 * Builds an animator controller step by step and answers lookups by name hash. Each building call
 * turns names into indices, checks its input, fills a local object and only then appends it, so a
 * call rejected through Fail leaves the controller as it was. Parameters, layers and states keep
 * the index they were given because they are only ever appended, and conditions, curves and
 * transitions rely on that by storing indices. Names must therefore exist before something refers
 * to them.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace arena {

// Relies on keys being sorted by time, which AddCurve ensures. An empty curve gives 0.
float ParameterCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two returns above leave t strictly between the first and last key, so hi is neither
    // begin nor end and lo exists. With keys (0, 0), (0.5, 10), (1, 0) and t = 0.25, hi is the key
    // at 0.5, lo the one at 0, and the result is 0 + 10 * 0.5 = 5. Two inner keys at the same time
    // make a step: from that time on, the later one counts.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    if (span <= 0) return hi->value;
    return lo->value + (hi->value - lo->value) * ((t - lo->time) / span);
}

// The first match is the only one, since AddCurve refuses a second curve for the same parameter.
// The pointer goes into the state's curve list, so adding a curve to that state may invalidate it.
const ParameterCurve* AnimatorState::FindCurve(int parameter) const {
    for (const ParameterCurve& c : curves)
        if (c.parameter == parameter) return &c;
    return nullptr;
}

int AnimatorLayer::FindState(NameHash h) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == h) return static_cast<int>(i);
    return -1;
}

// Does not return, so callers carry on below it as if their check had passed.
void AnimatorController::Fail(const std::string& message) const {
    throw std::invalid_argument("animator controller '" + _name + "': " + message);
}

int AnimatorController::FindParameter(NameHash h) const {
    auto it = std::lower_bound(_parameterIndex.begin(), _parameterIndex.end(), h,
                               [](const std::pair<NameHash, int>& e, NameHash v) { return e.first < v; });
    // lower_bound finds the first hash not less than h, which may be a different, larger one,
    // hence the equality test.
    return it != _parameterIndex.end() && it->first == h ? it->second : -1;
}

int AnimatorController::FindLayer(NameHash h) const {
    for (std::size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i].hash == h) return static_cast<int>(i);
    return -1;
}

int AnimatorController::AddParameter(std::string name, ParameterKind kind, float defaultValue) {
    if (name.empty()) Fail("a parameter needs a name");
    const NameHash h = StringToHash(name);
    // Lookups compare hashes alone, so two different names with the same hash could not be told
    // apart and the second is refused too.
    if (FindParameter(h) >= 0) Fail("parameter '" + name + "' added twice (or its name hash collides)");
    if (!std::isfinite(defaultValue)) Fail("parameter '" + name + "' has a non-finite default");
    AnimatorParameter p;
    p.name = std::move(name);
    p.hash = h;
    p.kind = kind;
    if (kind == ParameterKind::Float) p.defaultFloat = defaultValue;
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    if (kind == ParameterKind::Int) p.defaultInt = static_cast<int>(std::lround(defaultValue));
    if (kind == ParameterKind::Bool) p.defaultBool = defaultValue != 0;
    const int index = static_cast<int>(_parameters.size());
    _parameters.push_back(std::move(p));
    // Only the lookup table is kept in hash order; the parameter itself stays at the end of its
    // list. With hashes 10 and 30 present, a new hash 20 goes between them as {20, 2}.
    auto at = std::lower_bound(_parameterIndex.begin(), _parameterIndex.end(), h,
                               [](const std::pair<NameHash, int>& e, NameHash v) { return e.first < v; });
    _parameterIndex.insert(at, {h, index});
    return index;
}

int AnimatorController::AddLayer(std::string name, float defaultWeight) {
    if (name.empty()) Fail("a layer needs a name");
    const NameHash h = StringToHash(name);
    if (FindLayer(h) >= 0) Fail("layer '" + name + "' added twice");
    // Written as a negated range test so that NaN, which fails every comparison, is rejected as
    // well.
    if (!(defaultWeight >= 0 && defaultWeight <= 1)) Fail("layer '" + name + "' weight must be 0..1");
    AnimatorLayer l;
    l.name = std::move(name);
    l.hash = h;
    l.defaultWeight = defaultWeight;
    _layers.push_back(std::move(l));
    return static_cast<int>(_layers.size()) - 1;
}

// The reference is valid until another layer is added. `what` names the calling operation in the
// error message.
AnimatorLayer& AnimatorController::LayerAt(int layer, const char* what) {
    if (layer < 0 || layer >= LayerCount()) Fail(std::string(what) + ": no layer " + std::to_string(layer));
    return _layers[static_cast<std::size_t>(layer)];
}

AnimatorState& AnimatorController::StateAt(int layer, std::string_view state, const char* what) {
    AnimatorLayer& l = LayerAt(layer, what);
    const int s = l.FindState(StringToHash(state));
    if (s < 0) Fail(std::string(what) + ": no state '" + std::string(state) + "' in layer '" + l.name + "'");
    return l.states[static_cast<std::size_t>(s)];
}

int AnimatorController::ParameterAt(std::string_view name, const char* what) const {
    const int p = FindParameter(StringToHash(name));
    if (p < 0) Fail(std::string(what) + ": no parameter '" + std::string(name) + "'");
    return p;
}

int AnimatorController::AddState(int layer, const StateSpec& spec) {
    AnimatorLayer& l = LayerAt(layer, "AddState");
    // AddTransition reads '*' as the any-state source, so a state of that name could not be given
    // as a source.
    if (spec.name.empty() || spec.name == kAnyState) Fail("a state needs a name other than '*'");
    const NameHash h = StringToHash(spec.name);
    if (l.FindState(h) >= 0) Fail("state '" + spec.name + "' added twice to layer '" + l.name + "'");
    if (!(spec.length > 0) || !std::isfinite(spec.length)) Fail("state '" + spec.name + "' length must be > 0 seconds");
    if (!(spec.speed >= 0) || !std::isfinite(spec.speed)) Fail("state '" + spec.name + "' speed must be >= 0");
    AnimatorState s;
    s.name = spec.name;
    s.hash = h;
    s.length = spec.length;
    s.loop = spec.loop;
    s.speed = spec.speed;
    if (!spec.speedParameter.empty()) {
        s.speedParameter = ParameterAt(spec.speedParameter, "speed parameter");
        if (_parameters[static_cast<std::size_t>(s.speedParameter)].kind != ParameterKind::Float)
            Fail("speed parameter '" + spec.speedParameter + "' must be a float");
    }
    l.states.push_back(std::move(s));
    // The layer's first state becomes its default, so -1 remains only while the layer has no
    // states.
    if (l.defaultState < 0) l.defaultState = 0;
    return static_cast<int>(l.states.size()) - 1;
}

void AnimatorController::SetDefaultState(int layer, std::string_view state) {
    AnimatorLayer& l = LayerAt(layer, "SetDefaultState");
    const int s = l.FindState(StringToHash(state));
    if (s < 0) Fail("default state '" + std::string(state) + "' is not in layer '" + l.name + "'");
    l.defaultState = s;
}

void AnimatorController::AddEvent(int layer, std::string_view state, float t, std::string name, int i, float f,
                                  std::string s) {
    AnimatorState& st = StateAt(layer, state, "AddEvent");
    if (!(t >= 0 && t <= 1)) Fail("event '" + name + "' time must be 0..1");
    if (name.empty()) Fail("an event needs a name");
    AnimationEventDef e;
    e.time = t;
    // Hashed before the next line moves the name away.
    e.hash = StringToHash(name);
    e.name = std::move(name);
    e.intParameter = i;
    e.floatParameter = f;
    e.stringParameter = std::move(s);
    // upper_bound places an event after those already at the same time, so simultaneous events
    // keep the order they were added in. With events at 0.2 and 0.5, another at 0.5 goes to
    // position 2.
    auto at = std::upper_bound(st.events.begin(), st.events.end(), t,
                               [](float v, const AnimationEventDef& d) { return v < d.time; });
    st.events.insert(at, std::move(e));
}

void AnimatorController::AddCurve(int layer, std::string_view state, std::string_view parameter,
                                  std::vector<CurveKey> keys) {
    AnimatorState& st = StateAt(layer, state, "AddCurve");
    const int p = ParameterAt(parameter, "AddCurve");
    if (_parameters[static_cast<std::size_t>(p)].kind != ParameterKind::Float)
        Fail("curve parameter '" + std::string(parameter) + "' must be a float");
    if (keys.empty()) Fail("curve of '" + std::string(parameter) + "' has no keys");
    if (st.FindCurve(p)) Fail("state '" + st.name + "' has two curves for '" + std::string(parameter) + "'");
    // Stable, because the order of keys with equal times decides which value Evaluate uses from
    // that time on.
    std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    st.curves.push_back({p, std::move(keys)});
    // Several states may drive the same parameter; it is listed once here.
    if (std::find(_curveParameters.begin(), _curveParameters.end(), p) == _curveParameters.end())
        _curveParameters.push_back(p);
}

void AnimatorController::AddTransition(int layer, const TransitionSpec& spec) {
    AnimatorLayer& l = LayerAt(layer, "AddTransition");
    AnimatorTransition t;
    // Searched in this layer only, so a transition cannot lead into another layer.
    t.to = l.FindState(StringToHash(spec.to));
    if (t.to < 0) Fail("transition to unknown state '" + spec.to + "' in layer '" + l.name + "'");
    if (!(spec.duration >= 0) || !std::isfinite(spec.duration)) Fail("transition duration must be >= 0");
    if (!(spec.exitTime >= 0) || !(spec.offset >= 0)) Fail("transition exit time and offset must be >= 0");
    t.duration = spec.duration;
    t.fixedDuration = spec.fixedDuration;
    t.hasExitTime = spec.hasExitTime;
    t.exitTime = spec.exitTime;
    t.offset = spec.offset;
    t.canTransitionToSelf = spec.canTransitionToSelf;
    for (const ConditionSpec& c : spec.conditions) {
        TransitionCondition tc;
        tc.parameter = ParameterAt(c.parameter, "transition condition");
        tc.mode = c.mode;
        tc.threshold = c.threshold;
        const ParameterKind kind = _parameters[static_cast<std::size_t>(tc.parameter)].kind;
        // Stays false unless the mode suits the kind: Equals on a Float or Greater on a Bool is
        // refused, and a Trigger accepts only If.
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::Greater:
        case ConditionMode::Less: ok = kind == ParameterKind::Float || kind == ParameterKind::Int; break;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual: ok = kind == ParameterKind::Int; break;
        case ConditionMode::If: ok = kind == ParameterKind::Bool || kind == ParameterKind::Trigger; break;
        case ConditionMode::IfNot: ok = kind == ParameterKind::Bool; break;
        }
        if (!ok) Fail("condition on '" + c.parameter + "' does not fit its parameter kind");
        t.conditions.push_back(tc);
    }
    if (spec.from == kAnyState) {
        if (spec.hasExitTime) Fail("an any-state transition cannot have an exit time");
        l.anyStateTransitions.push_back(std::move(t));
    } else {
        // Appending keeps the order of the calls, which is the order transitions are tried in. An
        // unknown source state throws here, before anything is stored.
        StateAt(layer, spec.from, "AddTransition").transitions.push_back(std::move(t));
    }
}

} // namespace arena
