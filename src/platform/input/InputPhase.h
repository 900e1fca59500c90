#pragma once
// The phase of a button press handed to the player character: pressed, held
// (repeated every frame while held), released.
namespace arena {
enum class InputPhase { Started = 2, Performed = 3, Canceled = 4 };
} // namespace arena
