#pragma once
// Registers the game's object templates, data loaders and scenes with the
// engine's resource system. Call once at start-up, before the first load.
namespace arena {
class Engine;
}

namespace Content {

inline constexpr const char* kStartupScene = "Main";

void RegisterAll();

// Adds the engine systems the game runs on (physics, navigation, audio ...).
// `withSound` false gives the silent audio output (headless runs, tests).
void AddEngineSystems(arena::Engine& engine, bool withSound = false);

} // namespace Content
