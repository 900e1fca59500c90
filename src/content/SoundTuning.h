#pragma once
// The sound's tunable numbers ("sound" in assets/Prefabs.json).
#include "config/JsonFieldReader.h"
#include "match/SoundCategories.h"

struct SoundTuning {
    float categoryVolumes[SoundCategories::Count]; // 0..1 each, under the global volume
    float occlusionInterval; // seconds between two wall tests of one sound, 0.05..2
    float occludedGain;      // gain behind a wall, 0..0.5 (at least 6 dB less)
    float occludedGainHF;    // high frequencies kept behind a wall, 0..1
    struct Footsteps {
        float stride;      // metres walked between two steps, > 0
        float minSpeed;    // slower than this (m/s) makes no steps, >= 0
        float volume;      // 0..1
        float maxDistance; // metres, > 1: silent from here on
    } footsteps;
    float ambienceVolume; // the map's loop, 0..1
    float clickVolume;    // interface buttons, 0..1

    static SoundTuning Parse(const JsonFieldReader& sound);
};
