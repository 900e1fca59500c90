/*
 * Swaps the level under the map object, switches the lobby scenery and opens the menu on the first
 * frame.
 */
#include "match/Map.h"

#include <string>

#include "config/ConfigurationNames.h"
#include "match/Interface.h"
#include "match/Level.h"
#include "match/WindowCore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "ui/MenuWindow.h"
#include "ui/NextbotSwitches.h"

void Map::LoadMap(Configuration::MapType map) {
    DestroyMap();
    NextbotSwitches::Apply(Configuration::Data()); // the level reads the lineup on its first frame
    arena::Prefab* prefab = arena::Resources::LoadTemplate("Maps/Map_" + std::string(ToString(map)));
    if (!prefab) return;
    // CurrentLevel is not set here: the new level enters itself in OnCreated.
    prefab->Instantiate(&GetTransform());
}

// CurrentLevel keeps its reference; once the level is gone it reads as null and a further call
// does nothing.
void Map::DestroyMap() {
    if (Level* level = CurrentLevel.Get()) GetScene().Destroy(level->Owner());
}

void Map::ShowLobby(bool active) {
    if (arena::GameObject* lobby = _lobbyObject.Get()) lobby->SetActive(active);
}

void Map::OnFirstFrame() {
    if (MenuWindow* menu = Interface::Windows().Menu.Get()) menu->Show();
}
