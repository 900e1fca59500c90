#pragma once
// One side tile of the menu's lobby panel: the side's icon and the selection frame.
#include "config/Configuration.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class Image;
class Toggle;
} // namespace arena

class PlayerItem : public arena::Component {
public:
    void Configure(Configuration::PlayerType player, arena::Image* borders, arena::Image* icon);
    Configuration::PlayerType Player() const { return _player; }

    // Bound to the change event of the tile's toggle.
    void OnSelectionChange(bool isOn);

    void OnEnabled() override;

private:
    Configuration::PlayerType _player = Configuration::PlayerType::None;
    arena::Ref<arena::Image> _borders;
    arena::Ref<arena::Image> _icon;
    arena::Ref<arena::Toggle> _myToggle;
    Configuration::PlayerInfoPreset _info;
};
