#pragma once
// Clips the drawing and the pointer hits of everything below this widget to
// its screen rect (a scroll view's viewport). Rectangular only.
#include "platform/core/Component.h"

namespace arena {

class RectMask final : public Component {
public:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace arena
