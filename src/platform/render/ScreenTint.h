#pragma once
// A full-screen colour filter over everything the cameras drew (the death
// tint): each pixel becomes pixel * mix(white, rgb, a). (1, 1, 1, 1) changes
// nothing, (1, 0, 0, 1) keeps only red; alpha fades the filter in. Several
// enabled tints multiply.
#include "platform/base/Math.h"
#include "platform/render/RenderList.h"

namespace arena {

class ScreenTint : public RenderComponent {
public:
    const Color& Filter() const { return _filter; }
    void SetFilter(const Color& c) { _filter = c; }
    // True when the filter leaves the picture unchanged.
    bool IsNeutral() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Color _filter{1, 1, 1, 1};
};

} // namespace arena
