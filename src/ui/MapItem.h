#pragma once
// One map tile of the menu's lobby panel: the map's thumbnail and title, the
// selection frame, and the lock overlay while the map is locked. Owns the
// persistent unlock state of its map ("Map_{name}_Opened", 1 = open).
#include <string>

#include "config/Configuration.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class GameObject;
class Image;
class Text;
class Toggle;
} // namespace arena

class MapItem : public arena::Component {
public:
    struct Widgets {
        arena::Image* preview = nullptr;
        arena::Text* titleLabel = nullptr;
        arena::Image* borders = nullptr;
        arena::GameObject* lockedPanel = nullptr;
    };
    void Configure(Configuration::MapType map, const Widgets& w);

    Configuration::MapType Map() const { return _map; }
    // Read from the store; absent, Labyrinth and BigCity count as open.
    bool Opened() const;
    // Stores 1 or 0 at once, then redraws the tile.
    void SetOpened(bool opened);

    // The store's unlock state of any map, tile or not.
    static bool IsOpened(Configuration::MapType map);
    static void StoreOpened(Configuration::MapType map, bool opened);
    static std::string OpenedKey(Configuration::MapType map);

    // Bound to the change event of the tile's toggle.
    void OnSelectionChange(bool isOn);

    void OnEnabled() override;

private:
    void Redraw();

    Configuration::MapType _map = Configuration::MapType::None;
    arena::Ref<arena::Image> _preview;
    arena::Ref<arena::Text> _titleLabel;
    arena::Ref<arena::Image> _borders;
    arena::Ref<arena::GameObject> _lockedPanel;
    arena::Ref<arena::Toggle> _myToggle;
    Configuration::MapInfoPreset _info;
};
