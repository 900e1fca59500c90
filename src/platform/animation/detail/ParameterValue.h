#pragma once
// Runtime value of one animator parameter (internal).
namespace arena::detail {

struct ParameterValue {
    float f = 0;
    float velocity = 0; // of the damped SetFloat spring, units per second
    int i = 0;
    bool b = false; // bools and triggers
};

} // namespace arena::detail
