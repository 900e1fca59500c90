#include "content/InterfaceScreens.h"

#include "content/MapTemplates.h"
#include "content/UiBuild.h"
#include "content/maps/MapLayout.h"
#include "platform/render/Camera.h"
#include "match/GameWindow.h"
#include "player/ImageWeapon.h"
#include "player/TextAmmunitionTotal.h"
#include "match/LoadingWindow.h"
#include "match/RespawnWindow.h"
#include "match/ScoreboardWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CompleteWindow.h"
#include "ui/FailWindow.h"
#include "ui/LeaderboardWindow.h"
#include "ui/MenuWindow.h"
#include "ui/SettingsWindow.h"

namespace Content {

namespace {

using arena::Color;
using arena::Vec2;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPanel{0.05f, 0.06f, 0.09f, 0.6f};
constexpr Color kButton{1, 1, 1, 0.35f};
constexpr Color kJump{0.35f, 0.85f, 1.0f, 0.9f};
constexpr Color kRun{1.0f, 0.78f, 0.24f, 0.95f};

template <typename W> W* Window(arena::GameObject* canvas, const char* name, bool active) {
    arena::GameObject* go = Ui::Panel(canvas, name, Ui::Stretch(), active);
    return go->AddComponent<W>();
}

GameWindow* BuildGameWindow(arena::GameObject* canvas) {
    arena::GameObject* root = Ui::Panel(canvas, "GameWindow", Ui::Stretch());
    GameWindow::Widgets w;

    w.startTimerPanel = Ui::Panel(root, "StartTimerPanel", Ui::At({0.5f, 0.62f}, {0, 0}, {260, 260}), false);
    Ui::ImageWidget(w.startTimerPanel, "Backdrop", Ui::Stretch(), kPanel);
    w.startTimerLabel = Ui::Label(w.startTimerPanel, "StartTimer", Ui::Stretch(), "5", 160, kWhite);

    w.roundTimerPanel = Ui::Panel(root, "RoundTimerPanel", Ui::At({0.5f, 1.0f}, {0, -60}, {240, 80}), false);
    Ui::ImageWidget(w.roundTimerPanel, "Backdrop", Ui::Stretch(), kPanel);
    w.roundTimer = Ui::Label(w.roundTimerPanel, "RoundTimer", Ui::Stretch(), "00:00", 56, kWhite);

    w.hudRoot = Ui::Panel(root, "Hud", Ui::Stretch(), false);
    arena::GameObject* weaponPanel = Ui::Panel(w.hudRoot, "WeaponPanel", Ui::At({1, 1}, {-200, -90}, {300, 120}));
    w.weaponPanel = weaponPanel->AddComponent<arena::CanvasGroup>();
    arena::Image* weaponPicture = Ui::ImageWidget(weaponPanel, "WeaponPicture", Ui::Stretch(), kWhite);
    weaponPicture->Owner()->AddComponent<ImageWeapon>()->Configure(weaponPicture);
    arena::Text* reserve = Ui::Label(weaponPanel, "AmmunitionTotal", Ui::At({1, 0}, {-40, 20}, {80, 40}), "0", 30, kWhite);
    reserve->Owner()->AddComponent<TextAmmunitionTotal>();

    w.attackButton = Ui::ImageWidget(w.hudRoot, "AttackButton", Ui::At({1, 0}, {-220, 300}, {200, 200}), kButton)
                         ->GetRect();
    w.aimButton = Ui::ImageWidget(w.hudRoot, "AimButton", Ui::At({1, 0}, {-420, 180}, {140, 140}), kButton)
                      ->Owner();
    w.jumpButton = Ui::ImageWidget(w.hudRoot, "JumpButton", Ui::At({1, 0}, {-160, 110}, {170, 170}), kButton)
                       ->Owner();
    w.jumpTimeValue = Ui::ImageWidget(w.jumpButton, "JumpTime", Ui::Stretch(), kJump);
    w.jumpTimeValue->SetType(arena::ImageType::Filled);
    w.jumpTimeValue->SetFillMethod(arena::FillMethod::Radial360);
    w.shortJumpButton = Ui::ImageWidget(w.hudRoot, "ShortJumpButton", Ui::At({1, 0}, {-380, 90}, {130, 130}), kButton)
                            ->Owner();

    w.runBarRoot = Ui::Panel(w.hudRoot, "RunBar", Ui::At({0.5f, 0}, {0, 60}, {420, 24}), false);
    Ui::ImageWidget(w.runBarRoot, "Back", Ui::Stretch(), kPanel);
    w.runBarValue = Ui::ImageWidget(w.runBarRoot, "Value", Ui::Stretch(), kRun);
    w.runBarValue->SetType(arena::ImageType::Filled);
    w.runBarValue->SetFillMethod(arena::FillMethod::Horizontal);
    w.runBarValue->SetFillAmount(1);

    GameWindow* window = root->AddComponent<GameWindow>();
    window->Configure(w);
    return window;
}

} // namespace

WindowsPreset BuildWindows(arena::GameObject* hub) {
    arena::GameObject* canvasObject = Ui::Panel(hub, "Canvas", Ui::Stretch());
    canvasObject->AddComponent<arena::Canvas>()->SetScaleMode(arena::CanvasScaleMode::ScaleWithScreenSize);

    WindowsPreset w;
    w.Menu = Window<MenuWindow>(canvasObject, "MenuWindow", false);
    w.Loading = Window<LoadingWindow>(canvasObject, "LoadingWindow", false);
    w.Leaderboard = Window<LeaderboardWindow>(canvasObject, "LeaderboardWindow", false);
    w.Game = BuildGameWindow(canvasObject);
    w.Respawn = Window<RespawnWindow>(canvasObject, "RespawnWindow", false);
    w.Scoreboard = Window<ScoreboardWindow>(canvasObject, "ScoreboardWindow", false);
    w.Settings = Window<SettingsWindow>(canvasObject, "SettingsWindow", false);
    w.Complete = Window<CompleteWindow>(canvasObject, "CompleteWindow", false);
    w.Fail = Window<FailWindow>(canvasObject, "FailWindow", false);
    return w;
}

arena::GameObject* BuildLobby(arena::GameObject* mapHolder) {
    arena::GameObject* lobby = mapHolder->GetScene().CreateObject("Lobby", &mapHolder->GetTransform());
    const Maps::MapLayout& layout = Layout("Lobby");
    BuildScenery(*lobby, layout, false);
    arena::GameObject* cameraObject = mapHolder->GetScene().CreateObject("LobbyCamera", &lobby->GetTransform());
    cameraObject->GetTransform().SetPosition(layout.camera.position);
    cameraObject->GetTransform().LookAt(layout.camera.target);
    auto* camera = cameraObject->AddComponent<arena::Camera>();
    camera->SetFieldOfView(layout.camera.fieldOfView);
    camera->SetClearColor(layout.sky);
    return lobby;
}

} // namespace Content
