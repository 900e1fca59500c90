/*
 * Turns a JSON document into an AnimatorController in a single pass, checking each object's keys
 * before reading its values. Loading a file parses the text, derives a fallback name from the path
 * and hands over to the document reader, which adds the parameters and then the layers, one
 * ReadLayer call each. The small readers share one scheme: a missing key gives the fallback or an
 * error, and a value of the wrong type is an error even when the key is optional. A `where` string
 * grows on the way down, as in "layer 0 state 2 event 1", so that a message can point at the
 * mistake.
 */
#include "platform/animation/AnimatorControllerJson.h"

#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace arena {

namespace {

using nlohmann::json;

[[noreturn]] void Bad(const std::string& where, const std::string& what) {
    throw std::invalid_argument("animator controller JSON, " + where + ": " + what);
}

// Also serves as the check that `j` is an object at all, so callers run it before they look up any
// key. A new key must be added to the caller's list as well as read, or documents using it are
// rejected.
void OnlyKeys(const json& j, const std::string& where, std::initializer_list<std::string_view> keys) {
    if (!j.is_object()) Bad(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view k : keys) known = known || it.key() == k;
        if (!known) Bad(where, "unknown key '" + it.key() + "'");
    }
}

// Returns a reference, so the fallback for a missing key has to be a static: a local empty array
// would be gone by the time the caller loops over it. A missing key and [] therefore behave alike.
const json& Array(const json& j, const char* key, const std::string& where) {
    static const json kEmpty = json::array();
    auto it = j.find(key);
    if (it == j.end()) return kEmpty;
    if (!it->is_array()) Bad(where, std::string("'") + key + "' must be an array");
    return *it;
}

std::string String(const json& j, const char* key, const std::string& where, bool required, std::string fallback = {}) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) Bad(where, std::string("missing '") + key + "'");
        return fallback;
    }
    if (!it->is_string()) Bad(where, std::string("'") + key + "' must be a string");
    return it->get<std::string>();
}

// Accepts true and false as 1 and 0, which lets a bool parameter write "default": true. JSON
// booleans do not count as numbers in this library, hence the separate test before is_number.
float Number(const json& j, const char* key, const std::string& where, float fallback, bool required = false) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) Bad(where, std::string("missing '") + key + "'");
        return fallback;
    }
    if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
    if (!it->is_number()) Bad(where, std::string("'") + key + "' must be a number");
    return it->get<float>();
}

bool Flag(const json& j, const char* key, const std::string& where, bool fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) Bad(where, std::string("'") + key + "' must be true or false");
    return it->get<bool>();
}

// Matches are exact and case-sensitive. No return is needed after the last test because Bad never
// returns; ModeOf relies on the same.
ParameterKind KindOf(const std::string& s, const std::string& where) {
    if (s == "float") return ParameterKind::Float;
    if (s == "int") return ParameterKind::Int;
    if (s == "bool") return ParameterKind::Bool;
    if (s == "trigger") return ParameterKind::Trigger;
    Bad(where, "unknown parameter type '" + s + "'");
}

ConditionMode ModeOf(const std::string& s, const std::string& where) {
    if (s == "greater") return ConditionMode::Greater;
    if (s == "less") return ConditionMode::Less;
    if (s == "equals") return ConditionMode::Equals;
    if (s == "notEqual") return ConditionMode::NotEqual;
    if (s == "if") return ConditionMode::If;
    if (s == "ifNot") return ConditionMode::IfNot;
    Bad(where, "unknown condition mode '" + s + "'");
}

// Adds one layer to `c`, going from states to default state to transitions, because the later
// parts refer to states by name. An error part-way leaves `c` half filled;
// AnimatorControllerFromJson then drops it as the exception passes through.
void ReadLayer(AnimatorController& c, const json& lj, const std::string& where) {
    OnlyKeys(lj, where, {"name", "weight", "defaultState", "states", "transitions"});
    const int layer = c.AddLayer(String(lj, "name", where, true), Number(lj, "weight", where, 1));
    const json& states = Array(lj, "states", where);
    for (std::size_t i = 0; i < states.size(); ++i) {
        const json& sj = states[i];
        const std::string sw = where + " state " + std::to_string(i);
        OnlyKeys(sj, sw, {"name", "length", "loop", "speed", "speedParameter", "events", "curves"});
        StateSpec spec;
        spec.name = String(sj, "name", sw, true);
        spec.length = Number(sj, "length", sw, 0, true);
        spec.loop = Flag(sj, "loop", sw, false);
        spec.speed = Number(sj, "speed", sw, 1);
        spec.speedParameter = String(sj, "speedParameter", sw, false);
        // The state goes in before its events and curves, since AddEvent and AddCurve below
        // address it by layer and name.
        c.AddState(layer, spec);
        const json& events = Array(sj, "events", sw);
        for (std::size_t e = 0; e < events.size(); ++e) {
            const json& ej = events[e];
            const std::string ew = sw + " event " + std::to_string(e);
            OnlyKeys(ej, ew, {"time", "name", "int", "float", "string"});
            c.AddEvent(layer, spec.name, Number(ej, "time", ew, 0), String(ej, "name", ew, true),
                       static_cast<int>(Number(ej, "int", ew, 0)), Number(ej, "float", ew, 0),
                       String(ej, "string", ew, false));
        }
        const json& curves = Array(sj, "curves", sw);
        for (std::size_t k = 0; k < curves.size(); ++k) {
            const json& cj = curves[k];
            const std::string cw = sw + " curve " + std::to_string(k);
            OnlyKeys(cj, cw, {"parameter", "keys"});
            const json& keys = Array(cj, "keys", cw);
            std::vector<CurveKey> out;
            for (const json& key : keys) {
                // The order of these tests matters: key[0] and key[1] may be read only once the
                // value is known to be an array of exactly two elements. A key such as [0.5, 1]
                // becomes time 0.5, value 1.
                if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
                    Bad(cw, "each key must be [time, value]");
                out.push_back({key[0].get<float>(), key[1].get<float>()});
            }
            c.AddCurve(layer, spec.name, String(cj, "parameter", cw, true), std::move(out));
        }
    }
    // Without the key the layer keeps whatever default state it has after AddState. The key is
    // known to exist here, so String can only fail on a value that is not a string.
    if (lj.contains("defaultState")) c.SetDefaultState(layer, String(lj, "defaultState", where, true));
    const json& transitions = Array(lj, "transitions", where);
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const json& tj = transitions[i];
        const std::string tw = where + " transition " + std::to_string(i);
        OnlyKeys(tj, tw, {"from", "to", "duration", "fixedDuration", "exitTime", "offset", "canTransitionToSelf",
                          "conditions"});
        TransitionSpec t;
        t.from = String(tj, "from", tw, true);
        t.to = String(tj, "to", tw, true);
        t.duration = Number(tj, "duration", tw, 0);
        t.fixedDuration = Flag(tj, "fixedDuration", tw, true);
        // Presence of the key decides, not its value: "exitTime": 0 still makes an exit time. When
        // it is absent, the 1 stored on the next line has no effect on playback, as TryTransition
        // tests hasExitTime first.
        t.hasExitTime = tj.contains("exitTime");
        t.exitTime = Number(tj, "exitTime", tw, 1);
        t.offset = Number(tj, "offset", tw, 0);
        t.canTransitionToSelf = Flag(tj, "canTransitionToSelf", tw, false);
        const json& conditions = Array(tj, "conditions", tw);
        for (std::size_t k = 0; k < conditions.size(); ++k) {
            const json& cj = conditions[k];
            const std::string cw = tw + " condition " + std::to_string(k);
            OnlyKeys(cj, cw, {"parameter", "mode", "threshold"});
            // A condition without a mode means "if", so {"parameter": "Jump"} is enough to test a
            // bool or trigger. The threshold plays no part in the "if" and "ifNot" modes.
            t.conditions.push_back({String(cj, "parameter", cw, true), ModeOf(String(cj, "mode", cw, false, "if"), cw),
                                    Number(cj, "threshold", cw, 0)});
        }
        c.AddTransition(layer, t);
    }
}

} // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerFromJson(const json& doc, const std::string& fallbackName) {
    OnlyKeys(doc, "document", {"name", "parameters", "layers"});
    auto c = std::make_shared<AnimatorController>(String(doc, "name", "document", false, fallbackName));
    // Parameters are added before layers because speed parameters, curves and conditions inside
    // the layers refer to them by name.
    const json& params = Array(doc, "parameters", "document");
    for (std::size_t i = 0; i < params.size(); ++i) {
        const json& pj = params[i];
        const std::string pw = "parameter " + std::to_string(i);
        OnlyKeys(pj, pw, {"name", "type", "default"});
        c->AddParameter(String(pj, "name", pw, true), KindOf(String(pj, "type", pw, true), pw),
                        Number(pj, "default", pw, 0));
    }
    const json& layers = Array(doc, "layers", "document");
    // The controller is changed only up to this point; callers receive it as a pointer to const.
    for (std::size_t i = 0; i < layers.size(); ++i) ReadLayer(*c, layers[i], "layer " + std::to_string(i));
    return c;
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read animator controller '" + path + "'");
    json doc;
    try {
        // Only syntax errors are caught and given the path. The std::invalid_argument errors
        // raised later by AnimatorControllerFromJson pass through unchanged.
        doc = json::parse(in);
    } catch (const json::parse_error& e) {
        throw std::runtime_error("animator controller '" + path + "': " + e.what());
    }
    // The directory is cut before the extension, so a dot in a folder name is not mistaken for
    // one: "rigs.v1/Arms" gives "Arms", and "rigs/Arms.v2.json" gives "Arms.v2". The result
    // matters only when the document has no "name".
    std::string stem = path;
    if (auto slash = stem.find_last_of('/'); slash != std::string::npos) stem = stem.substr(slash + 1);
    if (auto dot = stem.find_last_of('.'); dot != std::string::npos) stem = stem.substr(0, dot);
    return AnimatorControllerFromJson(doc, stem);
}

} // namespace arena
