#pragma once
// Haptic feedback patterns: a success, a failure and a light impact. On a
// device with a rumble motor (SDL's haptic API, opened on first use) each
// plays a short rumble; elsewhere nothing is felt. Every pattern is counted,
// so tools and tests can see what was asked for.
//
// Main thread only. Whether the player wants vibration is the caller's
// concern (the saved settings).
namespace arena::Haptics {

enum class Pattern { Success = 0, Failure = 1, LightImpact = 2 };

void Play(Pattern pattern);
// How often `pattern` was played since the start or the last Reset.
int PlayedCount(Pattern pattern);
void Reset();

} // namespace arena::Haptics
