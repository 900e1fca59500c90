#pragma once
// The holder of the playing field: the lobby scenery behind the menu, and the
// level of the loaded map (a child of this object).
#include "config/Configuration.h"
#include "match/Singleton.h"
#include "platform/base/Ref.h"

class Level;

class Map : public Singleton<Map> {
public:
    // Replaces the loaded map with the template "Maps/Map_{type}", after
    // setting the configuration's nextbot lineup from the switches.
    void LoadMap(Configuration::MapType map);
    // Destroys the current level's object, if the level is alive.
    void DestroyMap();
    void ShowLobby(bool active);

    // The level of the loaded map; may refer to a destroyed level.
    arena::Ref<Level> CurrentLevel;

    void SetLobbyObject(arena::GameObject* lobby) { _lobbyObject = lobby; }
    arena::GameObject* LobbyObject() const { return _lobbyObject.Get(); }

    void OnFirstFrame() override;

private:
    arena::Ref<arena::GameObject> _lobbyObject;
};
