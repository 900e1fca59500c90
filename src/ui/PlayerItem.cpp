/*
 * Repaints a side tile's frame on a toggle change and, when switched on, writes its side into the
 * menu's SelectedPlayer.
 */
#include "ui/PlayerItem.h"

#include "match/Interface.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "ui/MenuWindow.h"

void PlayerItem::Configure(Configuration::PlayerType player, arena::Image* borders, arena::Image* icon) {
    _player = player;
    _borders = borders;
    _icon = icon;
}

void PlayerItem::OnEnabled() {
    // An empty toggle reference marks the first enabling, so later ones do not force the choice
    // back to Human.
    if (!_myToggle) {
        _myToggle = GetComponent<arena::Toggle>();
        _info = Configuration::Data().GetPlayerInfo(_player);
        if (_player == Configuration::PlayerType::Human)
            if (arena::Toggle* toggle = _myToggle.Get()) toggle->SetIsOn(true);
    }
    if (arena::Image* icon = _icon.Get()) icon->SetPicture(_info.Icon);
}

void PlayerItem::OnSelectionChange(bool isOn) {
    if (arena::Image* borders = _borders.Get()) borders->SetColor(Configuration::Data().GetPlayerSelectionColor(isOn));
    // A tile going off must not overwrite the side another tile has chosen.
    if (!isOn) return;
    if (MenuWindow* menu = Interface::Windows().Menu.Get()) menu->SelectedPlayer = _player;
}
