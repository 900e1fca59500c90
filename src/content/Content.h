#pragma once
// Registers the game's object templates, data loaders and scenes with the
// engine's resource system. Call once at start-up, before the first load.
namespace Content {

inline constexpr const char* kStartupScene = "Main";

void RegisterAll();

} // namespace Content
