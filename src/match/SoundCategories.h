#pragma once
// The mixer groups of the game's sounds (arena::AudioSource::SetCategory);
// each has its own volume under the global one of the settings.
namespace SoundCategories {
inline constexpr int Effects = 0;   // shots, impacts, explosions, deaths, pick-ups
inline constexpr int Nextbots = 1;  // the nextbots' looping voices
inline constexpr int Footsteps = 2; // steps of the humans and the local player
inline constexpr int Ambience = 3;  // each map's background loop
inline constexpr int Interface = 4; // clicks and the round's signals
inline constexpr int Count = 5;
// Their keys in the tuning file, in the order above.
inline constexpr const char* Names[Count] = {"Effects", "Nextbots", "Footsteps", "Ambience", "Interface"};
} // namespace SoundCategories
