#pragma once
// Deterministic randomness for the generator: the same name or seed always
// gives the same pictures and sounds on every machine.
#include <cstdint>
#include <string_view>

namespace assetgen {

// FNV-1a: a stable seed from a name.
inline std::uint64_t HashName(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : s) h = (h ^ std::uint8_t(c)) * 1099511628211ull;
    return h;
}

// splitmix64.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // [lo, hi)
    float Range(float lo, float hi) { return lo + float(Unit()) * (hi - lo); }
    // [lo, hi)
    int Int(int lo, int hi) { return hi <= lo ? lo : lo + int(Next() % std::uint64_t(hi - lo)); }
    // -1..1
    float Signed() { return float(Unit() * 2.0 - 1.0); }

private:
    std::uint64_t _state;
};

} // namespace assetgen
