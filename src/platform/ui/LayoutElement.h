#pragma once
// Sizes a widget asks of the layout group of its parent.
#include "platform/core/Component.h"

namespace arena {

class LayoutElement final : public Component {
public:
    // Canvas units, 0 to 100000; negative means "not set" (the default), and
    // the group uses the widget's own size.
    float PreferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float w);
    float PreferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float h);
    // True: the group leaves this widget where it is and skips it.
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float _preferredWidth = -1;
    float _preferredHeight = -1;
    bool _ignoreLayout = false;
};

} // namespace arena
