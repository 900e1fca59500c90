/*
 * Gives the mask's object a RectTransform and refreshes its part pointers when toggled.
 */
#include "platform/ui/RectMask.h"

#include "platform/ui/RectTransform.h"

namespace arena {

void RectMask::OnCreated() { ui::detail::RequireRect(*this); }
void RectMask::OnEnabled() { ui::detail::PartChanged(*this); }
void RectMask::OnDisabled() { ui::detail::PartChanged(*this); }

} // namespace arena
