#pragma once
// Plays an AnimatorController on a scene object: parameters (float, int,
// bool, trigger), layers with weights, states advanced in time, automatic
// transitions, Play / CrossFade by state name, animation events delivered to
// the object's IAnimationEventReceiver components, and a read-only pose view
// per layer for the renderer.
//
// Hooks: Hook::Frame. OnFrame advances by the frame's delta time times
// Speed(). A disabled animator (or one on an inactive object) does not
// advance and fires no events; Play, CrossFade and parameter writes still
// apply and take effect once it runs again. Its state is kept while disabled.
//
// Update order, per layer from the base layer up: advance the current state
// (and the destination of a cross-fade), collect crossed events, finish a
// cross-fade that has run its time, then (unless still cross-fading) try the
// any-state transitions, then the current state's, and take the first whose
// conditions hold. After all layers: clear the triggers the taken transitions
// used, write the curve-driven parameters, deliver the events in order.
//
// Events: an event at normalised time e of a state fires when an update moves
// the state's time past e, once per crossing: for a looping state once per
// loop, also across the wrap; an event exactly at the start time of a Play or
// cross-fade fires on the next update. Jumps made by Play fire nothing in
// between, backwards or forwards. Layers above the base fire events only
// while their weight is above 0.
//
// Exit times: a transition with an exit time e from a looping state may start
// only in an update that passes e within a loop (e < 1; checked once per
// loop, like its events); from a non-looping state, or with e >= 1, in any
// update once the state's time is at or past e.
//
// Names: every call has a NameHash overload (compute StringToHash once) and
// a string convenience overload. Unknown names, and parameters of another
// kind, are ignored and logged once at debug level.
//
// Limitations: no blend trees, masks, additive layers, IK or root motion:
// a state is a length, a loop flag and a speed, and the renderer maps states
// to poses. Automatic transitions do not interrupt a running cross-fade; a
// Play or CrossFade during one keeps the heavier of its two states as the
// source. No reverse playback: speeds below 0 count as 0. Events of a looping
// state crossed more than 8 loops back in a single update are dropped.
// Triggers used by transitions are cleared after every layer has been
// updated, so several layers can react to one trigger in the same update.
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/detail/LayerPlayer.h"
#include "platform/animation/detail/ParameterValue.h"
#include "platform/core/Component.h"

namespace arena {

class Animator : public Component {
public:
    // Passed as a normalised time: keep the state's time if it already plays,
    // else start it at 0. Any negative value means the same.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

    // ---- Controller ----
    const AnimatorController* Controller() const { return _controller.get(); }
    const std::shared_ptr<const AnimatorController>& SharedController() const { return _controller; }
    // Switches to another animation set. Parameters and layer weights whose
    // names (and kinds) exist in both keep their values; a layer of the same
    // name keeps its current state and time when the new layer has a state of
    // that name; everything else starts from the new controller's defaults.
    // The same controller again changes nothing; nullptr stops the animator.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Back to the controller's defaults: parameter values, triggers, layer
    // weights, default states at time 0, no cross-fades.
    void Rebind();

    // Playback rate of the whole animator, >= 0 (1 = as authored).
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed > 0 ? speed : 0; }

    // Advances by `deltaTime` seconds (times Speed()) unless the component is
    // not active and enabled. OnFrame calls it with the frame's delta time.
    void Update(float deltaTime);
    void OnFrame() override;

    // ---- Parameters ----
    void SetFloat(NameHash name, float value);
    // Moves the float toward `value` with a critically damped spring that
    // settles in about `dampTime` seconds (>= 0; 0 sets it at once), over
    // `deltaTime` seconds (usually the frame time). Never overshoots.
    void SetFloat(NameHash name, float value, float dampTime, float deltaTime);
    float GetFloat(NameHash name) const;
    void SetBool(NameHash name, bool value);
    bool GetBool(NameHash name) const;
    void SetInteger(NameHash name, int value);
    int GetInteger(NameHash name) const;
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(NameHash name);
    void ResetTrigger(NameHash name);
    bool GetTrigger(NameHash name) const;
    bool HasParameter(NameHash name) const;

    void SetFloat(std::string_view name, float value);
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    // ---- Layers ----
    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // Index of the layer with this name, or -1.
    int GetLayerIndex(std::string_view name) const;
    int GetLayerIndex(NameHash name) const;
    // 0..1 (clamped). The base layer always plays at full weight.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // ---- States ----
    // Jumps to a state. layer -1: the first layer that has the state. A state
    // hash of 0 means the layer's current state (Play(0, 0, 0) restarts it).
    void Play(NameHash state, int layer = -1, float normalizedTime = kKeepTime) {
        PlayImpl(state, {}, layer, normalizedTime);
    }
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime) {
        PlayImpl(StringToHash(state), state, layer, normalizedTime);
    }
    // Cross-fades to a state over a fraction of the current state's length.
    // normalizedTimeOffset: where the state starts (kKeepTime: leave it alone
    // if it is already the current or destination state, else 0). Cross-
    // fading to the playing state from an explicit time restarts it smoothly.
    // normalizedTransitionTime: how far into the cross-fade to begin, 0..1.
    void CrossFade(NameHash state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime, float normalizedTransitionTime = 0) {
        CrossFadeImpl(state, {}, normalizedTransitionDuration, layer, normalizedTimeOffset, normalizedTransitionTime);
    }
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime, float normalizedTransitionTime = 0) {
        CrossFadeImpl(StringToHash(state), state, normalizedTransitionDuration, layer, normalizedTimeOffset,
                      normalizedTransitionTime);
    }
    // The same with the duration and the offset in seconds.
    void CrossFadeInFixedTime(NameHash state, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = kKeepTime, float normalizedTransitionTime = 0) {
        CrossFadeInFixedTimeImpl(state, {}, fixedTransitionDuration, layer, fixedTimeOffset, normalizedTransitionTime);
    }
    void CrossFadeInFixedTime(std::string_view state, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = kKeepTime, float normalizedTransitionTime = 0) {
        CrossFadeInFixedTimeImpl(StringToHash(state), state, fixedTransitionDuration, layer, fixedTimeOffset,
                                 normalizedTransitionTime);
    }
    bool HasState(int layer, NameHash state) const;

    // The state playing (the source, during a cross-fade).
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // The destination of a cross-fade; invalid when there is none.
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // ---- Renderer view ----
    AnimatorLayerPose GetLayerPose(int layer) const;
    // Current parameter values, by controller parameter index (read-only).
    float FloatAt(int parameter) const { return _params[static_cast<std::size_t>(parameter)].f; }
    int IntegerAt(int parameter) const { return _params[static_cast<std::size_t>(parameter)].i; }
    bool BoolAt(int parameter) const { return _params[static_cast<std::size_t>(parameter)].b; }

private:
    // The parameter's value, or nullptr (logged once) when the controller
    // has no parameter of that name and kind. `name` only for the log.
    detail::ParameterValue* Find(NameHash hash, ParameterKind kind, std::string_view name = {});
    const detail::ParameterValue* Find(NameHash hash, ParameterKind kind, std::string_view name = {}) const;
    void SetFloatDamped(detail::ParameterValue& v, float value, float dampTime, float deltaTime);
    // The layer and state index to play (resolving layer -1 and state 0);
    // false (logged once) when there is none. `name` only for the log.
    bool Resolve(NameHash state, std::string_view name, int layer, int& layerOut, int& stateOut) const;
    void PlayImpl(NameHash state, std::string_view name, int layer, float normalizedTime);
    void CrossFadeImpl(NameHash state, std::string_view name, float duration, int layer, float offset, float progress);
    void CrossFadeInFixedTimeImpl(NameHash state, std::string_view name, float seconds, int layer, float offsetSeconds,
                                  float progress);
    AnimatorStateInfo Info(int layer, const detail::StatePlayback& pb) const;
    void ApplyCurves();
    void Dispatch();
    void ResetParameters();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<detail::ParameterValue> _params;
    std::vector<detail::LayerPlayer> _layers;
    std::vector<detail::PendingEvent> _pending;
    std::vector<detail::PendingEvent> _dispatching;
    std::vector<int> _usedTriggers;
    std::vector<IAnimationEventReceiver*> _receivers;
    // Controllers replaced while events were being delivered stay alive until
    // the delivery ends (the events point into them).
    std::vector<std::shared_ptr<const AnimatorController>> _retired;
    float _speed = 1;
    bool _inDispatch = false;
};

} // namespace arena
