#pragma once
// The main menu: owns the selection of map and side, and starts a match.
#include "config/Configuration.h"
#include "match/WindowCore.h"

class MenuWindow : public WindowCore {
public:
    // The chosen map and side; None until a tile reports its selection.
    Configuration::MapType SelectedMap = Configuration::MapType::None;
    Configuration::PlayerType SelectedPlayer = Configuration::PlayerType::None;

    void Show() override;
    void Hide() override;
    // Bound to the play control: loads the selected map and opens the loading window.
    void StartGame();
};
