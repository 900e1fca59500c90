#pragma once
// AnimatorController from JSON. The document:
//
// { "name": "Arms",
//   "parameters": [ { "name": "Aiming", "type": "float" | "int" | "bool" | "trigger", "default": 0 } ],
//   "layers": [ {
//       "name": "Base", "weight": 1, "defaultState": "Idle",
//       "states": [ { "name": "Idle", "length": 1.0, "loop": true, "speed": 1, "speedParameter": "Rate",
//                     "events": [ { "time": 0.5, "name": "Step", "int": 0, "float": 0, "string": "" } ],
//                     "curves": [ { "parameter": "Alpha Action Offset", "keys": [ [0, 0], [0.5, 1] ] } ] } ],
//       "transitions": [ { "from": "Idle" | "*", "to": "Walk", "duration": 0.1, "fixedDuration": true,
//                          "exitTime": 0.9, "offset": 0, "canTransitionToSelf": false,
//                          "conditions": [ { "parameter": "MoveSpeed",
//                                            "mode": "greater" | "less" | "equals" | "notEqual" | "if" | "ifNot",
//                                            "threshold": 0.1 } ] } ] } ] }
//
// Only "name" (parameters, layers, states, events), "type", "length", "to",
// "from", "parameter" and "keys" are required; the rest take the defaults of
// AnimatorController.h. A transition has an exit time exactly when
// "exitTime" is given. Unknown keys are errors (they are usually typos).
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimatorController.h"

namespace arena {

// Throws std::invalid_argument naming the place of the mistake.
std::shared_ptr<const AnimatorController> AnimatorControllerFromJson(const nlohmann::json& document,
                                                                     const std::string& fallbackName = "controller");
// Reads and parses a file; throws std::runtime_error when it cannot be read
// or parsed, std::invalid_argument when its content is wrong.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path);

} // namespace arena
