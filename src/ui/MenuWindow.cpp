#include "ui/MenuWindow.h"

#include "analytics/Analytics.h"
#include "match/Interface.h"
#include "match/LoadingWindow.h"
#include "match/Map.h"

void MenuWindow::Show() {
    if (Map* map = Map::Instance()) map->ShowLobby(true);
    if (Analytics::OnMenuOpen().HasSubscribers()) Analytics::OnMenuOpen().Raise();
    WindowCore::Show();
}

void MenuWindow::Hide() { WindowCore::Hide(); }

void MenuWindow::StartGame() {
    if (Map* map = Map::Instance()) map->LoadMap(SelectedMap);
    if (Analytics::OnLevelStart().HasSubscribers()) Analytics::OnLevelStart().Raise(static_cast<int>(SelectedMap));
    if (LoadingWindow* loading = Interface::Windows().Loading.Get()) loading->Show();
    Hide();
}
