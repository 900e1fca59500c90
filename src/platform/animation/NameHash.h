#pragma once
// Names of animator parameters, states and layers are addressed by a 32-bit
// hash (FNV-1a) so per-frame code passes integers, not strings. Compute a
// hash once (a static or constexpr) and keep it.
#include <cstdint>
#include <string_view>

namespace arena {

using NameHash = std::uint32_t;

constexpr NameHash StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

} // namespace arena
