/*
 * Produces repeatable pseudo-random numbers from a 64-bit seed expanded into four 32-bit state
 * words. Integers, floats and points are all built from NextU32, so the order and kind of calls
 * decide what later calls return. The streams are process-wide, and SeedRandom restarts them
 * together.
 */
#include "platform/base/Random.h"

namespace arena {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
inline std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
} // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    _s[0] = static_cast<std::uint32_t>(a);
    _s[1] = static_cast<std::uint32_t>(a >> 32);
    _s[2] = static_cast<std::uint32_t>(b);
    _s[3] = static_cast<std::uint32_t>(b >> 32);
    // All-zero state would stay zero through every shift and xor, so NextU32 would return 0
    // forever.
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
    _draws = 0;
}

std::uint32_t RandomGenerator::NextU32() {
    const std::uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    // Saved now because _s[1] changes before t is used.
    const std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

int RandomGenerator::Range(int min, int max) {
    ++_draws;
    // An empty range counts as a draw but leaves the state where it was.
    if (max <= min) return min;
    // Subtracted in 64 bits because the width can overflow int: -2000000000 to 2000000000 spans
    // 4000000000.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's nearly divisionless unbiased bounded integer.
    std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, 6 for a span of 10; redrawing lower values removes the bias. It
        // is always below span, so the outer test can skip the division.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    // The high half lies in 0 to span - 1: for Range(0, 10), a raw 0xC0000000 gives 7.
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

float RandomGenerator::Value() {
    ++_draws;
    // 24 bits over (2^24 - 1) so both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
    const float u = Value();
    return min + (max - min) * u;
}

glm::vec3 RandomGenerator::InsideUnitSphere() {
    ++_draws;
    for (;;) {
        const float x = static_cast<float>(NextU32() >> 8) / 8388607.5f - 1.0f;
        const float y = static_cast<float>(NextU32() >> 8) / 8388607.5f - 1.0f;
        const float z = static_cast<float>(NextU32() >> 8) / 8388607.5f - 1.0f;
        // Points in the cube's corners are thrown away, so the number of NextU32 calls varies
        // while Draws() grows by one.
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

namespace {
constexpr int kStreams = 3;
RandomGenerator& Stream(int index) {
    static RandomGenerator streams[kStreams];
    return streams[index];
}
} // namespace

RandomGenerator& Random() { return Stream(static_cast<int>(RandomStream::Match)); }

RandomGenerator& Random(RandomStream stream) { return Stream(static_cast<int>(stream)); }

void SeedRandom(std::uint64_t seed) {
    Stream(0).Seed(seed);
    std::uint64_t x = seed;
    for (int i = 1; i < kStreams; ++i) Stream(i).Seed(SplitMix(x) ^ static_cast<std::uint64_t>(i));
}

} // namespace arena
