#pragma once
// Registers the game's object templates, data loaders and scenes with the
// engine's resource system. Call once at start-up, before the first load.
#include "platform/audio/AudioSystem.h"

namespace arena {
class Engine;
}

namespace Content {

inline constexpr const char* kStartupScene = "Main";

void RegisterAll();

// Adds the engine systems the game runs on (physics, navigation, audio ...).
// `withSound` false gives the silent audio output (headless runs, tests).
void AddEngineSystems(arena::Engine& engine, bool withSound = false);
// The same with a chosen audio output (tests listen through the loopback one).
void AddEngineSystems(arena::Engine& engine, arena::AudioOutput output);

} // namespace Content
