#pragma once
// The game's random generators, one stream per purpose. The match's course
// draws from Random(); anything drawn outside it (a made-up player name on a
// first start, which of a sound's clips plays) comes from a stream of its own,
// so a run started with the same seed and the same inputs draws the same
// numbers for the match whatever the saved state or the sound settings.
//
//   arena::SeedRandom(seed);                         // every stream, at start
//   int n = arena::Random().Range(0, 10);            // the match's course
//   arena::Random(arena::RandomStream::Profile) ...  // the saved profile
//
// Limitations: not thread-safe (the game is single-threaded by design); the
// sequence is xoshiro128**, identical on every platform, but not the same
// numbers any other engine would produce.
#include <cstdint>
#include <glm/vec3.hpp>

namespace arena {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0x5EEDu) { Seed(seed); }

    void Seed(std::uint64_t seed);

    // Raw 32 random bits.
    std::uint32_t NextU32();

    // Integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Float in [min, max], both ends included.
    float Range(float min, float max);
    // Float in [0, 1], both ends included.
    float Value();
    // Point inside the unit sphere (length <= 1), uniform over its volume.
    glm::vec3 InsideUnitSphere();

    // Number of draws made since the last Seed (each Range/Value counts one).
    std::uint64_t Draws() const { return _draws; }

private:
    std::uint32_t _s[4]{};
    std::uint64_t _draws = 0;
};

enum class RandomStream {
    Match,        // everything the round's course depends on
    Profile,      // made-up saved-state values (the player's name)
    Presentation, // choices that only change what is seen or heard
};

// The match's stream.
RandomGenerator& Random();
RandomGenerator& Random(RandomStream stream);
// Seeds every stream from one seed: the match's with `seed` itself, the
// others with values derived from it.
void SeedRandom(std::uint64_t seed);

} // namespace arena
