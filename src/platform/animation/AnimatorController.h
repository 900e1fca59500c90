#pragma once
// The data an Animator plays: parameters, layers, states with their lengths,
// events and parameter curves, and the transitions between states. Plain
// data, built once (in code or from JSON, see AnimatorControllerJson.h) and
// shared read-only by every Animator that uses it
// (std::shared_ptr<const AnimatorController>).
//
// Build order: parameters first, then layers, then each layer's states, then
// events, curves and transitions, which name states and parameters that must
// already exist. Every Add... checks its input and throws
// std::invalid_argument with the controller's name on a mistake (unknown
// name, duplicate name, length <= 0 ...), so a bad template fails at load.
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/NameHash.h"

namespace arena {

enum class ParameterKind : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name{};
    NameHash hash = 0;
    ParameterKind kind = ParameterKind::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false; // triggers always start cleared
};

// A point in a state's animation that calls the object's animation-event
// receivers when playback crosses it.
struct AnimationEventDef {
    float time = 0; // normalised state time, 0..1
    std::string name{};
    NameHash hash = 0;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter{};
};

struct CurveKey {
    float time = 0; // normalised state time, 0..1
    float value = 0;
};

// A float parameter driven by the animation of a state, piecewise linear in
// normalised time (held flat before the first and after the last key).
struct ParameterCurve {
    int parameter = -1; // index into the controller's parameters (a Float)
    std::vector<CurveKey> keys{}; // sorted by time, at least one
    float Evaluate(float normalizedTime) const;
};

enum class ConditionMode : std::uint8_t {
    Greater,  // float or int parameter > threshold
    Less,     // float or int parameter < threshold
    Equals,   // int parameter == threshold
    NotEqual, // int parameter != threshold
    If,       // bool is true, or trigger is set (the transition consumes it)
    IfNot,    // bool is false
};

struct TransitionCondition {
    int parameter = -1; // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = -1; // state index in the same layer
    std::vector<TransitionCondition> conditions{}; // all must hold
    // Cross-fade length: seconds when fixedDuration, else a fraction of the
    // source state's length. >= 0; 0 switches at once.
    float duration = 0;
    bool fixedDuration = true;
    // With an exit time the transition may only start once the source state
    // reaches exitTime (normalised, >= 0); see Animator.h for the rule.
    bool hasExitTime = false;
    float exitTime = 1;
    float offset = 0; // normalised time the destination starts at, >= 0
    // Any-state transitions only: may restart the state already playing.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name{};
    NameHash hash = 0;
    float length = 1;       // seconds at speed 1, > 0
    bool loop = false;
    float speed = 1;        // playback rate factor, >= 0
    int speedParameter = -1; // Float parameter multiplying speed, or -1
    std::vector<AnimationEventDef> events{}; // sorted by time
    std::vector<ParameterCurve> curves{};
    std::vector<AnimatorTransition> transitions{}; // tried in this order
    const ParameterCurve* FindCurve(int parameter) const;
};

struct AnimatorLayer {
    std::string name{};
    NameHash hash = 0;
    float defaultWeight = 1; // 0..1; the base layer (index 0) always plays at 1
    int defaultState = -1;   // the first state added unless set
    std::vector<AnimatorState> states{};
    std::vector<AnimatorTransition> anyStateTransitions{}; // tried before the state's own
    int FindState(NameHash hash) const;
};

// What a state is made of, for AddState.
struct StateSpec {
    std::string name{};
    float length = 1; // seconds, > 0
    bool loop = false;
    float speed = 1;  // >= 0
    std::string speedParameter{}; // empty: none
};

struct ConditionSpec {
    std::string parameter{};
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

// A transition by names, for AddTransition. from = kAnyState for an
// any-state transition (which may not have an exit time).
struct TransitionSpec {
    std::string from{};
    std::string to{};
    std::vector<ConditionSpec> conditions{};
    float duration = 0;
    bool fixedDuration = true;
    bool hasExitTime = false;
    float exitTime = 1;
    float offset = 0;
    bool canTransitionToSelf = false;
};

class AnimatorController {
public:
    static constexpr std::string_view kAnyState = "*";

    explicit AnimatorController(std::string name = "controller") : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    // ---- Building ----
    // defaultValue: the float value, the int value (rounded) or the bool
    // value (!= 0); ignored for triggers. Returns the parameter's index.
    int AddParameter(std::string name, ParameterKind kind, float defaultValue = 0);
    // Returns the layer's index; the first layer added is the base layer.
    int AddLayer(std::string name, float defaultWeight = 1);
    // Returns the state's index in its layer.
    int AddState(int layer, const StateSpec& spec);
    void SetDefaultState(int layer, std::string_view state);
    void AddEvent(int layer, std::string_view state, float normalizedTime, std::string name,
                  int intParameter = 0, float floatParameter = 0, std::string stringParameter = {});
    void AddCurve(int layer, std::string_view state, std::string_view floatParameter, std::vector<CurveKey> keys);
    void AddTransition(int layer, const TransitionSpec& spec);

    // ---- Reading ----
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorLayer>& Layers() const { return _layers; }
    int LayerCount() const { return static_cast<int>(_layers.size()); }
    const AnimatorLayer& Layer(int index) const { return _layers[static_cast<std::size_t>(index)]; }
    // Index of the parameter with this name hash, or -1.
    int FindParameter(NameHash hash) const;
    int FindLayer(NameHash hash) const;
    // Float parameters some state drives with a curve (written by the
    // Animator every update, so SetFloat on them does not last).
    std::span<const int> CurveParameters() const { return _curveParameters; }

private:
    AnimatorLayer& LayerAt(int layer, const char* what);
    AnimatorState& StateAt(int layer, std::string_view state, const char* what);
    int ParameterAt(std::string_view name, const char* what) const;
    [[noreturn]] void Fail(const std::string& message) const;

    std::string _name{};
    std::vector<AnimatorParameter> _parameters{};
    std::vector<std::pair<NameHash, int>> _parameterIndex{}; // sorted by hash
    std::vector<AnimatorLayer> _layers{};
    std::vector<int> _curveParameters{};
};

} // namespace arena
