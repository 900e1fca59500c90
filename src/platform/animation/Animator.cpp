/*
 * Plays a controller's layers of states, holds their parameters and reports the events they cross.
 * An update advances the layers one by one, clears the triggers they used, writes the curve-driven
 * floats and then delivers the collected events, so receivers see finished values. Parameters and
 * layers are stored in vectors parallel to the controller's own lists, and an index is valid only
 * for the controller it came from. Lookups go by name hash; play and cross-fade requests first
 * resolve to a layer and state index.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/SmoothDamp.h"
#include "platform/animation/detail/UnknownName.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace arena {

namespace {
constexpr std::size_t kEventReserve = 16;
constexpr std::size_t kReceiverReserve = 8;

std::string_view ControllerName(const AnimatorController* c) { return c ? std::string_view(c->Name()) : "none"; }
} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    UseHooks(Hook::Frame);
    _pending.reserve(kEventReserve);
    _dispatching.reserve(kEventReserve);
    _receivers.reserve(kReceiverReserve);
    SetController(std::move(controller));
}

// ---------------------------------------------------------------- controller

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Setting the same controller again keeps everything playing; Rebind is the way to restart it.
    if (controller == _controller) return;
    // The old controller stays alive in this local while its indices are translated into those of
    // the new one.
    std::shared_ptr<const AnimatorController> old = std::move(_controller);
    std::vector<detail::ParameterValue> oldParams = std::move(_params);
    std::vector<detail::LayerPlayer> oldLayers = std::move(_layers);
    _controller = std::move(controller);
    _params.clear();
    _layers.clear();
    if (_controller) {
        const AnimatorController& c = *_controller;
        ResetParameters();
        _layers.resize(c.Layers().size());
        for (int i = 0; i < c.LayerCount(); ++i) _layers[static_cast<std::size_t>(i)].Reset(c.Layer(i));
        _usedTriggers.reserve(c.Parameters().size());
        if (old) {
            for (std::size_t i = 0; i < c.Parameters().size(); ++i) {
                const AnimatorParameter& p = c.Parameters()[i];
                const int j = old->FindParameter(p.hash);
                // A value moves only when name hash and kind both agree: a float at index 3 may
                // land at index 0, while one that became an int starts from its default.
                if (j >= 0 && old->Parameters()[static_cast<std::size_t>(j)].kind == p.kind)
                    _params[i] = oldParams[static_cast<std::size_t>(j)];
            }
            for (int i = 0; i < c.LayerCount(); ++i) {
                const int j = old->FindLayer(c.Layer(i).hash);
                // Layers pair up by name hash too; one without a counterpart keeps the fresh state
                // from Reset.
                if (j >= 0)
                    _layers[static_cast<std::size_t>(i)].Adopt(oldLayers[static_cast<std::size_t>(j)], old->Layer(j),
                                                               c.Layer(i));
            }
        }
    }
    // Events still being delivered point into the old controller's data, so a swap made by a
    // receiver keeps it alive until Dispatch ends.
    if (_inDispatch && old) _retired.push_back(std::move(old));
}

void Animator::ResetParameters() {
    const auto& defs = _controller->Parameters();
    _params.assign(defs.size(), {});
    for (std::size_t i = 0; i < defs.size(); ++i) {
        _params[i].f = defs[i].defaultFloat;
        _params[i].i = defs[i].defaultInt;
        // Triggers share the b field but start unset, whatever defaultBool says.
        _params[i].b = defs[i].kind == ParameterKind::Bool && defs[i].defaultBool;
    }
}

void Animator::Rebind() {
    if (!_controller) return;
    ResetParameters();
    for (int i = 0; i < LayerCount(); ++i) _layers[static_cast<std::size_t>(i)].Reset(_controller->Layer(i));
}

// ---------------------------------------------------------------- update

void Animator::OnFrame() { Update(Time::DeltaTime()); }

void Animator::Update(float deltaTime) {
    // Written as !(x >= 0) so that NaN is turned away along with negative steps; a step of 0 goes
    // through.
    if (!IsActiveAndEnabled() || !_controller || !(deltaTime >= 0)) return;
    const AnimatorController& c = *_controller;
    const float dt = deltaTime * _speed;
    _usedTriggers.clear();
    for (int i = 0; i < LayerCount(); ++i) {
        detail::LayerPlayer& layer = _layers[static_cast<std::size_t>(i)];
        // Layer 0 counts in full whatever its stored weight, here as in ApplyCurves and
        // GetLayerPose.
        const float eventWeight = i == 0 ? 1.0f : layer.weight;
        layer.Advance(c.Layer(i), i, dt, eventWeight, _params, c.Parameters(), _pending, _usedTriggers);
    }
    // Cleared after the loop, so this step hides no trigger from a later layer; a trigger that no
    // layer used stays set.
    for (int p : _usedTriggers) _params[static_cast<std::size_t>(p)].b = false;
    ApplyCurves();
    // Last, because receivers may change parameters, states or the controller itself; c must not
    // be used after this.
    Dispatch();
}

void Animator::ApplyCurves() {
    const AnimatorController& c = *_controller;
    for (int p : c.CurveParameters()) {
        // Starting from the default each time keeps results from building up from frame to frame;
        // a value set by SetFloat on such a parameter is overwritten here.
        const float base = c.Parameters()[static_cast<std::size_t>(p)].defaultFloat;
        float value = base;
        for (int li = 0; li < LayerCount(); ++li) {
            const detail::LayerPlayer& layer = _layers[static_cast<std::size_t>(li)];
            const detail::StatePlayback& cur = layer.Current();
            if (cur.state < 0) continue;
            const AnimatorLayer& def = c.Layer(li);
            const AnimatorState& cs = def.states[static_cast<std::size_t>(cur.state)];
            const ParameterCurve* cc = cs.FindCurve(p);
            const AnimatorState* ns = layer.InTransition() ? &def.states[static_cast<std::size_t>(layer.Next().state)] : nullptr;
            const ParameterCurve* nc = ns ? ns->FindCurve(p) : nullptr;
            // Layers with no curve for this parameter leave the result of the lower ones alone.
            if (!cc && !nc) continue;
            float layerValue = cc ? cc->Evaluate(detail::PoseTime(cur.time, cs.loop)) : base;
            // A side without a curve counts as the default: fading from 0.8 to none with default 0
            // and blend 0.25 gives 0.8 + (0 - 0.8) * 0.25 = 0.6.
            if (ns) {
                const float b = nc ? nc->Evaluate(detail::PoseTime(layer.Next().time, ns->loop)) : base;
                layerValue += (b - layerValue) * layer.Blend();
            }
            const float w = li == 0 ? 1.0f : layer.weight;
            // Each layer pulls the result towards its own value: 1 from layer 0, then 3 at weight
            // 0.25, gives 1 + (3 - 1) * 0.25 = 1.5.
            value += (layerValue - value) * w;
        }
        _params[static_cast<std::size_t>(p)].f = value;
        // A later damped set then starts from rest.
        _params[static_cast<std::size_t>(p)].velocity = 0;
    }
}

void Animator::Dispatch() {
    // A nested call from a receiver returns here and leaves its events in _pending for the outer
    // loop.
    if (_inDispatch || _pending.empty()) return;
    // Cleanup sits in a destructor so that it also runs if a receiver throws; without it the flag
    // would stay set and block later deliveries.
    struct Guard {
        Animator& a;
        ~Guard() {
            a._inDispatch = false;
            a._dispatching.clear();
            a._receivers.clear();
            a._retired.clear();
        }
    } guard{*this};
    _inDispatch = true;
    // A receiver may advance this animator again; what that collects is
    // delivered in the next round.
    while (!_pending.empty()) {
        // _dispatching is empty here, so the swap empties _pending, keeps both buffers for reuse
        // and lets new events arrive without disturbing the loop below.
        _dispatching.swap(_pending);
        // Fetched anew each round, since receivers may have added or removed components in the
        // last one.
        _receivers.clear();
        Owner()->GetComponents(_receivers);
        for (const detail::PendingEvent& pe : _dispatching) {
            AnimationEvent e;
            e.name = pe.def->name;
            e.nameHash = pe.def->hash;
            e.intParameter = pe.def->intParameter;
            e.floatParameter = pe.def->floatParameter;
            e.stringParameter = pe.def->stringParameter;
            e.time = pe.def->time;
            e.stateHash = pe.stateHash;
            e.layer = pe.layer;
            e.animator = this;
            for (IAnimationEventReceiver* r : _receivers) r->OnAnimationEvent(e);
        }
        _dispatching.clear();
    }
}

// ---------------------------------------------------------------- parameters

detail::ParameterValue* Animator::Find(NameHash hash, ParameterKind kind, std::string_view name) {
    return const_cast<detail::ParameterValue*>(std::as_const(*this).Find(hash, kind, name));
}

const detail::ParameterValue* Animator::Find(NameHash hash, ParameterKind kind, std::string_view name) const {
    const int i = _controller ? _controller->FindParameter(hash) : -1;
    // A parameter of another kind is treated like an unknown name: reported, then null, which
    // setters ignore and getters turn into 0 or false.
    if (i < 0 || _controller->Parameters()[static_cast<std::size_t>(i)].kind != kind) {
        // Indexed by the numeric kind, so the order must follow ParameterKind.
        static constexpr const char* kKinds[] = {"float parameter", "int parameter", "bool parameter", "trigger"};
        detail::ReportUnknownName(kKinds[static_cast<int>(kind)], hash, name, ControllerName(_controller.get()));
        return nullptr;
    }
    return &_params[static_cast<std::size_t>(i)];
}

void Animator::SetFloatDamped(detail::ParameterValue& v, float value, float dampTime, float deltaTime) {
    // The velocity lives with the parameter, so successive calls continue one smooth movement.
    v.f = SmoothDamp(v.f, value, v.velocity, dampTime, deltaTime);
}

void Animator::SetFloat(NameHash name, float value) {
    if (auto* v = Find(name, ParameterKind::Float)) {
        v->f = value;
        // An immediate set ends any damped movement in progress.
        v->velocity = 0;
    }
}
void Animator::SetFloat(NameHash name, float value, float dampTime, float deltaTime) {
    if (auto* v = Find(name, ParameterKind::Float)) SetFloatDamped(*v, value, dampTime, deltaTime);
}
float Animator::GetFloat(NameHash name) const {
    const auto* v = Find(name, ParameterKind::Float);
    return v ? v->f : 0.0f;
}
void Animator::SetBool(NameHash name, bool value) {
    if (auto* v = Find(name, ParameterKind::Bool)) v->b = value;
}
bool Animator::GetBool(NameHash name) const {
    const auto* v = Find(name, ParameterKind::Bool);
    return v && v->b;
}
void Animator::SetInteger(NameHash name, int value) {
    if (auto* v = Find(name, ParameterKind::Int)) v->i = value;
}
int Animator::GetInteger(NameHash name) const {
    const auto* v = Find(name, ParameterKind::Int);
    return v ? v->i : 0;
}
void Animator::SetTrigger(NameHash name) {
    // Stays set across updates until a layer uses it, unless it is reset first.
    if (auto* v = Find(name, ParameterKind::Trigger)) v->b = true;
}
void Animator::ResetTrigger(NameHash name) {
    if (auto* v = Find(name, ParameterKind::Trigger)) v->b = false;
}
bool Animator::GetTrigger(NameHash name) const {
    const auto* v = Find(name, ParameterKind::Trigger);
    return v && v->b;
}
// Ignores the kind and reports nothing, so true does not mean that a getter of a given kind will
// succeed.
bool Animator::HasParameter(NameHash name) const { return _controller && _controller->FindParameter(name) >= 0; }

void Animator::SetFloat(std::string_view name, float value) {
    // The text goes along only for the report; the lookup itself uses the hash.
    if (auto* v = Find(StringToHash(name), ParameterKind::Float, name)) {
        v->f = value;
        v->velocity = 0;
    }
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (auto* v = Find(StringToHash(name), ParameterKind::Float, name)) SetFloatDamped(*v, value, dampTime, deltaTime);
}
float Animator::GetFloat(std::string_view name) const {
    const auto* v = Find(StringToHash(name), ParameterKind::Float, name);
    return v ? v->f : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* v = Find(StringToHash(name), ParameterKind::Bool, name)) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* v = Find(StringToHash(name), ParameterKind::Bool, name);
    return v && v->b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* v = Find(StringToHash(name), ParameterKind::Int, name)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const auto* v = Find(StringToHash(name), ParameterKind::Int, name);
    return v ? v->i : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (auto* v = Find(StringToHash(name), ParameterKind::Trigger, name)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* v = Find(StringToHash(name), ParameterKind::Trigger, name)) v->b = false;
}
bool Animator::GetTrigger(std::string_view name) const {
    const auto* v = Find(StringToHash(name), ParameterKind::Trigger, name);
    return v && v->b;
}

// ---------------------------------------------------------------- layers

int Animator::GetLayerIndex(NameHash name) const { return _controller ? _controller->FindLayer(name) : -1; }
int Animator::GetLayerIndex(std::string_view name) const {
    const int i = GetLayerIndex(StringToHash(name));
    if (i < 0) detail::ReportUnknownName("layer", StringToHash(name), name, ControllerName(_controller.get()));
    return i;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0;
    // The stored weight, which for layer 0 can differ from the 1 that blending uses.
    return _layers[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        detail::ReportUnknownName("layer index", static_cast<NameHash>(layer), std::to_string(layer),
                                  ControllerName(_controller.get()));
        return;
    }
    // std::clamp would let NaN through, and it would then spread into the curve values; infinities
    // are dropped here too rather than clamped.
    if (!std::isfinite(weight)) return;
    _layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- states

bool Animator::Resolve(NameHash state, std::string_view name, int layer, int& layerOut, int& stateOut) const {
    if (!_controller) return false;
    if (layer >= LayerCount()) {
        detail::ReportUnknownName("layer index", static_cast<NameHash>(layer), std::to_string(layer), _controller->Name());
        return false;
    }
    // Hash 0 means the state now current on the layer, or on layer 0 if the layer is negative; it
    // fails quietly when there is none.
    if (state == 0) {
        layerOut = layer < 0 ? 0 : layer;
        stateOut = layerOut < LayerCount() ? _layers[static_cast<std::size_t>(layerOut)].Current().state : -1;
        return stateOut >= 0;
    }
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? LayerCount() - 1 : layer;
    // A negative layer searches them all from 0 up, and the first layer that has the state wins.
    for (int l = first; l <= last; ++l) {
        const int s = _controller->Layer(l).FindState(state);
        if (s >= 0) {
            layerOut = l;
            stateOut = s;
            return true;
        }
    }
    detail::ReportUnknownName("state", state, name, _controller->Name());
    return false;
}

void Animator::PlayImpl(NameHash state, std::string_view name, int layer, float normalizedTime) {
    int l = 0, s = 0;
    if (!Resolve(state, name, layer, l, s)) return;
    // Negative, NaN and infinite times all become the one value -1 for the layer player.
    const bool keep = !(normalizedTime >= 0) || !std::isfinite(normalizedTime);
    _layers[static_cast<std::size_t>(l)].Play(s, keep ? -1.0f : normalizedTime);
}

void Animator::CrossFadeImpl(NameHash state, std::string_view name, float normalizedTransitionDuration, int layer,
                             float normalizedTimeOffset, float normalizedTransitionTime) {
    int l = 0, s = 0;
    if (!Resolve(state, name, layer, l, s)) return;
    detail::LayerPlayer& player = _layers[static_cast<std::size_t>(l)];
    const int from = player.Current().state;
    // The duration is a fraction of the current state's length: 0.25 of a state of length 2 gives
    // 0.5. With no current state the length is 0, and so is the duration.
    const float sourceLength = from >= 0 ? _controller->Layer(l).states[static_cast<std::size_t>(from)].length : 0.0f;
    const float offset = normalizedTimeOffset >= 0 ? normalizedTimeOffset : -1.0f;
    player.CrossFade(s, std::max(0.0f, normalizedTransitionDuration) * sourceLength, offset, normalizedTransitionTime);
}

void Animator::CrossFadeInFixedTimeImpl(NameHash state, std::string_view name, float fixedTransitionDuration,
                                        int layer, float fixedTimeOffset, float normalizedTransitionTime) {
    int l = 0, s = 0;
    if (!Resolve(state, name, layer, l, s)) return;
    const float length = _controller->Layer(l).states[static_cast<std::size_t>(s)].length;
    // Here the offset is scaled by the length of the target state, not the source: 0.5 into a
    // state of length 2 gives 0.25. The duration is passed on unscaled.
    const float offset = fixedTimeOffset >= 0 ? fixedTimeOffset / length : -1.0f;
    _layers[static_cast<std::size_t>(l)].CrossFade(s, std::max(0.0f, fixedTransitionDuration), offset,
                                                   normalizedTransitionTime);
}

bool Animator::HasState(int layer, NameHash state) const {
    // A quiet test: unlike Resolve it reports no miss and takes no negative layer.
    return _controller && layer >= 0 && layer < LayerCount() && _controller->Layer(layer).FindState(state) >= 0;
}

AnimatorStateInfo Animator::Info(int layer, const detail::StatePlayback& pb) const {
    AnimatorStateInfo info;
    if (pb.state < 0) return info;
    const AnimatorState& s = _controller->Layer(layer).states[static_cast<std::size_t>(pb.state)];
    info.nameHash = s.hash;
    info.stateIndex = pb.state;
    info.normalizedTime = pb.time;
    info.length = s.length;
    // The state's own speed times its parameter, such as 1.5 * 2 = 3; the animator-wide _speed is
    // not included.
    info.speed = s.speed * (s.speedParameter >= 0 ? _params[static_cast<std::size_t>(s.speedParameter)].f : 1.0f);
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return Info(layer, _layers[static_cast<std::size_t>(layer)].Current());
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return Info(layer, _layers[static_cast<std::size_t>(layer)].Next());
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && _layers[static_cast<std::size_t>(layer)].InTransition();
}

AnimatorLayerPose Animator::GetLayerPose(int layer) const {
    AnimatorLayerPose pose;
    if (layer < 0 || layer >= LayerCount()) return pose;
    const detail::LayerPlayer& p = _layers[static_cast<std::size_t>(layer)];
    const AnimatorLayer& def = _controller->Layer(layer);
    if (p.Current().state >= 0) {
        const AnimatorState& s = def.states[static_cast<std::size_t>(p.Current().state)];
        pose.currentState = p.Current().state;
        pose.currentHash = s.hash;
        pose.currentTime = detail::PoseTime(p.Current().time, s.loop);
    }
    // Outside a transition the next-state fields and the blend keep their defaults.
    if (p.InTransition()) {
        const AnimatorState& s = def.states[static_cast<std::size_t>(p.Next().state)];
        pose.nextState = p.Next().state;
        pose.nextHash = s.hash;
        pose.nextTime = detail::PoseTime(p.Next().time, s.loop);
        pose.blend = p.Blend();
    }
    pose.weight = layer == 0 ? 1.0f : p.weight;
    return pose;
}

} // namespace arena
