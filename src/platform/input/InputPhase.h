#pragma once
// The phase of a button press handed to the first-person actions.
namespace arena {
enum class InputPhase { Started = 2, Performed = 3, Canceled = 4 };
} // namespace arena
