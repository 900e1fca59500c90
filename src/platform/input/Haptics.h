#pragma once
// The haptic-feedback switch and a short rumble on the first haptic device
// SDL finds. With the switch off, or without a device, Rumble does nothing;
// the switch is kept either way.
namespace arena::Haptics {

void SetEnabled(bool enabled);
bool Enabled();
// Strength 0..1 for `milliseconds`; true when a device took it.
bool Rumble(float strength, unsigned milliseconds);
// Closes the device (at shutdown; a later Rumble opens it again).
void Close();

} // namespace arena::Haptics
