/*
 * Clamps font sizes that are out of range instead of rejecting them.
 */
#include "platform/ui/Text.h"

#include <algorithm>

namespace arena {

void Text::SetFontSize(float size) { _fontSize = std::clamp(size, 1.0f, 1000.0f); }

} // namespace arena
