#pragma once
// The generator behind procedural map blocks. It is separate from the game's
// shared generator and defined entirely here (SplitMix64, no standard-library
// distributions), so a map looks the same whatever the game's seed, build or
// platform.
#include <cstdint>

namespace Content::Maps {

class MapRandom {
public:
    explicit MapRandom(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform integer in [0, count), count >= 1.
    int Below(int count) {
        return static_cast<int>(((Next() >> 32) * static_cast<std::uint64_t>(count)) >> 32);
    }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    bool Chance(double probability) { return Unit() < probability; }

private:
    std::uint64_t _state;
};

} // namespace Content::Maps
