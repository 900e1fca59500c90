#pragma once
// Every sound the game plays, synthesized.
#include <string>
#include <vector>

#include "Synth.h"

namespace assetgen {

// The looping voice of a nextbot (2 to 4 s, seamless): hand-made for the
// roster's names, picked from the name's hash for any other.
synth::Wave NextbotLoop(const std::string& name);

// A map's background loop (6 s, seamless), by map type ("Backrooms": the
// hum of fluorescent tubes); any other name gets wind in a maze.
synth::Wave AmbienceLoop(const std::string& map);

struct EffectSound {
    std::string name; // resource name under "Sounds/"
    synth::Wave wave;
    bool loops;
};
// Gunshots, explosions, impacts, deaths, pick-ups and interface sounds.
std::vector<EffectSound> EffectSounds();

} // namespace assetgen
