/*
 * Draws one map tile from the stored unlock state and passes the player's choice to the menu.
 * Configure must come before the first redraw, which looks up the map's info once and keeps it.
 * SetOpened writes the store and then redraws, so the tile shows what was stored.
 */
#include "ui/MapItem.h"

#include "config/ConfigurationNames.h"
#include "match/Interface.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/MenuWindow.h"

using MapType = Configuration::MapType;

void MapItem::Configure(MapType map, const Widgets& w) {
    _map = map;
    _preview = w.preview;
    _titleLabel = w.titleLabel;
    _borders = w.borders;
    _lockedPanel = w.lockedPanel;
}

std::string MapItem::OpenedKey(MapType map) { return "Map_" + std::string(ToString(map)) + "_Opened"; }

bool MapItem::IsOpened(MapType map) {
    const int fallback = map == MapType::Labyrinth || map == MapType::BigCity ? 1 : 0;
    return arena::PlayerPrefs().GetInt(OpenedKey(map), fallback) == 1;
}

void MapItem::StoreOpened(MapType map, bool opened) { arena::PlayerPrefs().SetInt(OpenedKey(map), opened ? 1 : 0); }

bool MapItem::Opened() const { return IsOpened(_map); }

void MapItem::SetOpened(bool opened) {
    StoreOpened(_map, opened);
    Redraw();
}

void MapItem::OnEnabled() { Redraw(); }

void MapItem::Redraw() {
    // Done until a toggle is found, then not again: selecting Labyrinth on each redraw would
    // override the player's later choice.
    if (!_myToggle) {
        _myToggle = GetComponent<arena::Toggle>();
        _info = Configuration::Data().GetMapInfo(_map);
        if (_map == MapType::Labyrinth)
            if (arena::Toggle* toggle = _myToggle.Get()) toggle->SetIsOn(true);
    }
    const bool opened = Opened();
    if (arena::GameObject* locked = _lockedPanel.Get()) locked->SetActive(!opened);
    if (arena::Image* preview = _preview.Get()) preview->SetPicture(_info.Thumbnail);
    if (arena::Toggle* toggle = _myToggle.Get()) toggle->SetInteractable(opened);
    if (arena::Text* title = _titleLabel.Get()) title->SetText(_info.Name);
}

void MapItem::OnSelectionChange(bool isOn) {
    // Both the tile switched on and the one switched off are recoloured, but only the former
    // writes SelectedMap, so the order of their events does not matter.
    if (arena::Image* borders = _borders.Get()) borders->SetColor(Configuration::Data().GetMapSelectionColor(isOn));
    if (!isOn) return;
    if (MenuWindow* menu = Interface::Windows().Menu.Get()) menu->SelectedMap = _map;
}
