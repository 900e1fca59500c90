#pragma once
// Haptic feedback on the first haptic device SDL finds (opened on first
// use): the vibration switch, a short rumble, and three patterns (a success,
// a failure, a light impact), each a rumble of its own strength and length.
// With the switch off, or without a device, nothing is felt; the switch is
// kept either way. Every pattern asked for is counted, so tools and tests
// can see what was played.
//
// Main thread only.
namespace arena::Haptics {

enum class Pattern { Success = 0, Failure = 1, LightImpact = 2 };

void SetEnabled(bool enabled);
bool Enabled();
// Strength 0..1 for `milliseconds`; true when a device took it.
bool Rumble(float strength, unsigned milliseconds);
// Counts the pattern, then rumbles it (when enabled and a device exists).
void Play(Pattern pattern);
// How often `pattern` was played since the start or the last Reset.
int PlayedCount(Pattern pattern);
void Reset();
// Closes the device (at shutdown; a later Rumble opens it again).
void Close();

} // namespace arena::Haptics
