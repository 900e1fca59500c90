/*
 * Builds the game's windows as widget trees in code and ties their buttons to the window
 * components. BuildWindows makes one canvas under the hub and calls a builder for each window; the
 * larger builders collect widget pointers in a Widgets struct and pass it to the component's
 * Configure once it is filled. Button handlers capture the window pointer, so the component has to
 * exist before they are subscribed. The order of creation matters throughout, since later siblings
 * are drawn over earlier ones. BuildLobby is separate: it sets up the scenery and the camera
 * behind the menu.
 */
#include "content/InterfaceScreens.h"

#include <type_traits>

#include <array>
#include <string>

#include "config/ConfigurationNames.h"
#include "content/HeadlessMatch.h"
#include "content/MapTemplates.h"
#include "content/TouchControlsBuild.h"
#include "content/MenuScreens.h"
#include "content/NextbotScreens.h"
#include "content/UiBuild.h"
#include "content/maps/MapLayout.h"
#include "match/DesktopControls.h"
#include "match/GameWindow.h"
#include "match/Interface.h"
#include "match/LeaderboardItem.h"
#include "player/ImageWeapon.h"
#include "player/TextAmmunitionTotal.h"
#include "match/LoadingWindow.h"
#include "match/Map.h"
#include "match/RespawnWindow.h"
#include "match/ScoreboardWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/PressArea.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "player/ImageWeapon.h"
#include "player/LookZone.h"
#include "player/Player.h"
#include "ui/MoneyHolder.h"
#include "ui/CompleteWindow.h"
#include "ui/FailWindow.h"
#include "ui/LeaderboardWindow.h"
#include "ui/MenuWindow.h"
#include "ui/Settings.h"
#include "ui/SettingsWindow.h"

namespace Content {

namespace {

using arena::Color;
using arena::Vec2;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPanel{0.05f, 0.06f, 0.09f, 0.6f};
constexpr Color kShade{0.02f, 0.02f, 0.04f, 0.78f};
constexpr Color kRow{0.08f, 0.09f, 0.13f, 0.72f};
constexpr Color kOutline{1.0f, 0.84f, 0.2f, 1};
constexpr Color kJump{0.5f, 0.93f, 0.6f, 0.85f};
constexpr Color kRun{1.0f, 0.78f, 0.24f, 0.95f};
constexpr Color kAction{0.16f, 0.55f, 0.95f, 0.95f};
constexpr Color kQuiet{0.35f, 0.38f, 0.45f, 0.95f};
constexpr Color kChoice{1.0f, 0.84f, 0.2f, 0.9f};
constexpr Color kCrosshairEdge{0, 0, 0, 0.6f};

constexpr float kRowHeight = 46;

template <typename W> W* Window(arena::GameObject* canvas, const char* name, bool active) {
    arena::GameObject* go = Ui::Panel(canvas, name, Ui::Stretch(), active);
    return go->AddComponent<W>();
}

// The given name is the last part of the texture path: "Gear" becomes "Textures/Interface/Gear".
std::string Picture(const char* name) { return std::string("Textures/Interface/") + name; }

// A HUD button: the painted face on a widget that reports down, drag and up.
arena::PressArea* HudButton(arena::GameObject* parent, const char* name, const Ui::Place& place, const char* icon) {
    // The press area is added to the picture's own object, so callers can go through Owner() to
    // move or hide the whole button.
    arena::Image* face = Ui::ImageWidget(parent, name, place, kWhite, Picture(icon));
    return face->Owner()->AddComponent<arena::PressArea>();
}

// Builds one row: outline, back, name and score, in that order, so that the back covers the middle
// of the outline and the labels stand on top. LeaderboardItem gets the parts that change from row
// to row.
void BuildLeaderboardItem(arena::GameObject& root) {
    auto* rect = root.AddComponent<arena::RectTransform>();
    rect->SetSizeDelta({400, kRowHeight});
    // The lists that hold these rows control their children's size, so there the height comes from
    // this preferred height and not from the size set on the rectangle.
    root.AddComponent<arena::LayoutElement>()->SetPreferredHeight(kRowHeight);
    arena::GameObject* outline = Ui::ImageWidget(&root, "PlayerOutline", Ui::Stretch(), kOutline)->Owner();
    // On a stretched rectangle the size is added to the parent's: 6 more units each way leave a
    // rim of 3 showing on every side of the row.
    outline->GetComponent<arena::RectTransform>()->SetSizeDelta({6, 6});
    outline->SetActive(false);
    arena::Image* back = Ui::ImageWidget(&root, "Back", Ui::Stretch(), kRow);
    back->SetRaycastTarget(false);
    // Stretched across the row, less 110 units that leave room for the score: in a row 400 wide
    // the name gets 290, starting 14 from the left edge.
    Ui::Place name{{0, 0}, {1, 1}, {14, 0}, {-110, 0}, {0, 0.5f}};
    arena::Text* nameLabel = Ui::Label(&root, "Name", name, "", 32, kWhite);
    nameLabel->SetAlignment(arena::Alignment::MiddleLeft);
    // Anchor and pivot both lie on the right edge, so the score keeps its distance of 14 from that
    // edge whatever the row's width.
    Ui::Place score{{1, 0}, {1, 1}, {-14, 0}, {90, 0}, {1, 0.5f}};
    arena::Text* scoreLabel = Ui::Label(&root, "Score", score, "0", 34, kWhite);
    scoreLabel->SetAlignment(arena::Alignment::MiddleRight);
    root.AddComponent<LeaderboardItem>()->Configure(nameLabel, scoreLabel, outline);
}

// Four short white strokes round the screen's centre, each on a dark edge so
// that it reads on sand and on sky alike; it takes no touches.
arena::GameObject* BuildCrosshair(arena::GameObject* hudRoot) {
    // The numbers give a square of 2 * (10 + 22) = 64 units. Each stroke is centred 10 + 11 = 21
    // units from the middle and so runs from 10 to 32. The crosshair starts hidden.
    constexpr float kGap = 10, kLength = 22, kWidth = 4, kEdge = 2;
    arena::GameObject* root = Ui::Panel(hudRoot, "Crosshair", Ui::At({0.5f, 0.5f}, {0, 0}, {2 * (kGap + kLength), 2 * (kGap + kLength)}), false);
    const Vec2 directions[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const Vec2& d : directions) {
        const Vec2 centre = d * (kGap + kLength * 0.5f);
        // The long side follows the direction: 22 by 4 for left and right, 4 by 22 for up and
        // down.
        const Vec2 size = d.x != 0 ? Vec2(kLength, kWidth) : Vec2(kWidth, kLength);
        // The dark edge is made first so that the white stroke lies over it. It is 2 units larger
        // on every side, 26 by 8 under a stroke of 22 by 4.
        Ui::ImageWidget(root, "Edge", Ui::At({0.5f, 0.5f}, centre, size + Vec2(2 * kEdge)), kCrosshairEdge)->SetRaycastTarget(false);
        Ui::ImageWidget(root, "Stroke", Ui::At({0.5f, 0.5f}, centre, size), kWhite)->SetRaycastTarget(false);
    }
    return root;
}

// The HUD's actions: attack (inside the look area: its touch drives the look
// zone too), aim, jump with the remaining jump time around it, short jump.
GameWindow* BuildGameWindow(arena::GameObject* canvas) {
    arena::GameObject* root = Ui::Panel(canvas, "GameWindow", Ui::Stretch());
    // Filled in step by step below; every field has to be set before the Configure call near the
    // end.
    GameWindow::Widgets w;

    w.startTimerPanel = Ui::Panel(root, "StartTimerPanel", Ui::At({0.5f, 0.62f}, {0, 0}, {260, 260}), false);
    Ui::ImageWidget(w.startTimerPanel, "Backdrop", Ui::Stretch(), kPanel);
    w.startTimerLabel = Ui::Label(w.startTimerPanel, "StartTimer", Ui::Stretch(), "5", 160, kWhite);

    w.roundTimerPanel = Ui::Panel(root, "RoundTimerPanel", Ui::At({0.5f, 1.0f}, {0, -60}, {240, 80}), false);
    Ui::ImageWidget(w.roundTimerPanel, "Backdrop", Ui::Stretch(), kPanel);
    w.roundTimer = Ui::Label(w.roundTimerPanel, "RoundTimer", Ui::Stretch(), "00:00", 56, kWhite);

    w.hudRoot = Ui::Panel(root, "Hud", Ui::Stretch(), false);
    // Comes before the HUD's own buttons, so that those are later siblings and lie over whatever
    // it creates.
    BuildTouchControls(w.hudRoot);
    arena::GameObject* weaponPanel = Ui::Panel(w.hudRoot, "WeaponPanel", Ui::At({1, 1}, {-230, -100}, {400, 150}));
    w.weaponPanel = weaponPanel->AddComponent<arena::CanvasGroup>();
    // The weapon panel only shows things. Its pictures take no touches, so a finger landing on
    // them reaches what lies beneath.
    Ui::ImageWidget(weaponPanel, "Backdrop", Ui::Stretch(), kPanel)->SetRaycastTarget(false);
    arena::Image* picture = Ui::ImageWidget(weaponPanel, "WeaponPicture", Ui::At({0, 0.5f}, {150, 0}, {260, 130}), kWhite);
    picture->SetRaycastTarget(false);
    Ui::ImageWidget(weaponPanel, "ReserveIcon", Ui::At({1, 0.5f}, {-95, 0}, {56, 56}), kWhite, Picture("Ammo"))->SetRaycastTarget(false);
    arena::Text* reserve = Ui::Label(weaponPanel, "ReserveCount", Ui::At({1, 0.5f}, {-36, 0}, {64, 60}), "", 40, kWhite);
    reserve->SetAlignment(arena::Alignment::MiddleLeft);
    picture->Owner()->AddComponent<ImageWeapon>()->Configure(picture);
    reserve->Owner()->AddComponent<TextAmmunitionTotal>();

    w.crosshair = BuildCrosshair(w.hudRoot);
    arena::Image* gear = Ui::ImageWidget(w.hudRoot, "SettingsButton", Ui::At({1, 1}, {-520, -100}, {130, 130}), kPanel);
    // The icon is stretched and then cut by 24 units: 106 by 106 inside the button's 130, a margin
    // of 12 all round.
    Ui::ImageWidget(gear->Owner(), "Icon", Ui::Stretch(), kWhite, Picture("Gear"))->GetRect()->SetSizeDelta({-24, -24});
    auto* gearButton = gear->Owner()->AddComponent<arena::Button>();
    gearButton->SetTargetGraphic(gear);
    gearButton->OnClick.Subscribe([] {
        // The settings are looked up at each click and not captured, so the button works with
        // whichever instance exists then and does nothing when there is none.
        if (Settings* settings = Settings::Instance()) settings->Show();
    });

    // Attack and aim stand above the gun, which fills the lower right of the
    // first-person view, still in reach of the right thumb.
    arena::PressArea* attack = HudButton(w.hudRoot, "AttackButton", Ui::At({1, 0}, {-170, 600}, {250, 250}), "Attack");
    w.attackButton = attack->Owner()->GetComponent<arena::RectTransform>();
    arena::PressArea* aim = HudButton(w.hudRoot, "AimButton", Ui::At({1, 0}, {-400, 640}, {180, 180}), "Aim");
    w.aimButton = aim->Owner();

    // The jump button is an empty panel holding a ring and an icon. Showing or hiding the panel
    // therefore switches both, together with the press area that sits on the icon.
    w.jumpButton = Ui::Panel(w.hudRoot, "JumpButton", Ui::At({1, 0}, {-200, 150}, {220, 220}), false);
    w.jumpTimeValue = Ui::ImageWidget(w.jumpButton, "JumpTime", Ui::Stretch(), kJump, Picture("Ring"));
    // The ring is 56 units larger than the icon, 276 against 220, so 28 units of it show on every
    // side. Being the earlier sibling, it lies under the icon.
    w.jumpTimeValue->GetRect()->SetSizeDelta({56, 56});
    // A filled picture draws only a part of itself: starting at the top, a fill amount of 0.25
    // would show a quarter of the circle.
    w.jumpTimeValue->SetType(arena::ImageType::Filled);
    w.jumpTimeValue->SetFillMethod(arena::FillMethod::Radial360);
    w.jumpTimeValue->SetFillOrigin(arena::FillOrigin::Top);
    // The ring reaches past the icon; without this it would catch touches that were not meant for
    // the jump button.
    w.jumpTimeValue->SetRaycastTarget(false);
    arena::PressArea* jump = HudButton(w.jumpButton, "Icon", Ui::Stretch(), "Jump");

    arena::PressArea* shortJump = HudButton(w.hudRoot, "ShortJumpButton", Ui::At({1, 0}, {-500, 170}, {200, 200}), "ShortJump");
    w.shortJumpButton = shortJump->Owner();
    w.shortJumpButton->SetActive(false); // the Nextbot side's player shows it

    w.runBarRoot = Ui::Panel(w.hudRoot, "RunBar", Ui::At({0.5f, 0}, {0, 70}, {520, 34}), false);
    Ui::ImageWidget(w.runBarRoot, "Back", Ui::Stretch(), kPanel);
    w.runBarValue = Ui::ImageWidget(w.runBarRoot, "Value", Ui::Stretch(), kRun);
    // The bar shortens by its fill amount and not by its width: at 0.5 it covers 260 of the 520
    // units. It starts full.
    w.runBarValue->SetType(arena::ImageType::Filled);
    w.runBarValue->SetFillMethod(arena::FillMethod::Horizontal);
    w.runBarValue->SetFillAmount(1);
    Ui::ImageWidget(w.runBarRoot, "Icon", Ui::At({0, 0.5f}, {-40, 0}, {64, 64}), kWhite, Picture("Run"));

    GameWindow* window = root->AddComponent<GameWindow>();
    window->Configure(w);
    // DesktopControls is handed the same window as the touch buttons below, so both work on one
    // GameWindow.
    root->AddComponent<DesktopControls>()->Configure(window);

    // The press goes to the look zone first and then attacks, so one finger can fire and turn the
    // view. Down, drag and up all have to be passed on: without the up, the look zone would be
    // left with a touch that never ends. The window pointer can be captured as it is, since the
    // buttons are children of the object that owns the window.
    attack->OnDown.Subscribe([window](const arena::PointerEventData& e) {
        if (LookZone* look = LookZone::Instance()) look->OnTouchDown(e);
        window->PlayerAttack();
    });
    attack->OnDragged.Subscribe([](const arena::PointerEventData& e) {
        if (LookZone* look = LookZone::Instance()) look->OnTouchContinue(e);
    });
    attack->OnUp.Subscribe([](const arena::PointerEventData& e) {
        if (LookZone* look = LookZone::Instance()) look->OnTouchUp(e);
    });
    aim->OnDown.Subscribe([window](const arena::PointerEventData&) { window->DoAim(); });
    // Jump reports both press and release, so the window can tell how long it is held. Aim and
    // short jump act on the press alone.
    jump->OnDown.Subscribe([window](const arena::PointerEventData&) { window->PlayerJump(true); });
    jump->OnUp.Subscribe([window](const arena::PointerEventData&) { window->PlayerJump(false); });
    shortJump->OnDown.Subscribe([window](const arena::PointerEventData&) { window->DoShortJump(); });
    return window;
}

// A scrolling list of rows under a header with the side's picture and total.
arena::RectTransform* SideList(arena::GameObject* parent, const char* name, const char* title, const char* side, float x,
                               arena::Text*& total) {
    // The caller gets two things back: the returned rectangle, under which the rows belong, and
    // the label for the side's total through the reference parameter.
    arena::GameObject* column = Ui::Panel(parent, name, Ui::At({0.5f, 0.5f}, {x, 0}, {520, 660}));
    Ui::ImageWidget(column, "Backdrop", Ui::Stretch(), kPanel)->SetRaycastTarget(false);
    Ui::ImageWidget(column, "SideIcon", Ui::At({0, 1}, {54, -50}, {80, 80}), kWhite, std::string("Textures/Sides/") + side);
    arena::Text* header = Ui::Label(column, "Title", Ui::At({0, 1}, {220, -50}, {240, 70}), title, 44, kWhite);
    header->SetAlignment(arena::Alignment::MiddleLeft);
    total = Ui::Label(column, "Total", Ui::At({1, 1}, {-70, -50}, {120, 70}), "0", 56, kChoice);
    total->SetAlignment(arena::Alignment::MiddleRight);

    // The view is 20 narrower and 120 lower than the 520 by 660 column, so 500 by 540. Shifting it
    // down by 50 leaves 110 units above for the header and 10 below.
    Ui::Place viewPlace{{0, 0}, {1, 1}, {0, -50}, {-20, -120}, {0.5f, 0.5f}};
    arena::GameObject* view = Ui::Panel(column, "Scroll", viewPlace);
    // An almost clear picture over the whole view gives a drag something to land on, also between
    // and below the rows. The backs of the rows take no touches themselves.
    Ui::ImageWidget(view, "Hit", Ui::Stretch(), Color{0, 0, 0, 0.01f});
    view->AddComponent<arena::RectMask>();
    // Anchored and pivoted at the top, so the list grows downward as rows are added and the first
    // row stays at the head.
    Ui::Place contentPlace{{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}};
    arena::GameObject* content = Ui::Panel(view, "Items", contentPlace);
    auto* layout = content->AddComponent<arena::VerticalLayoutGroup>();
    layout->SetSpacing(6);
    layout->SetControlChildSize(true, true);
    // The content takes its height from its rows. Ten rows need 10 * 46 + 9 * 6 = 514 units and
    // fit the view's 540; an eleventh makes 566, and the list has to scroll.
    layout->SetFitContent(true);
    auto* scroll = view->AddComponent<arena::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetContent(content->GetComponent<arena::RectTransform>());
    return content->GetComponent<arena::RectTransform>();
}

ScoreboardWindow* BuildScoreboardWindow(arena::GameObject* canvas) {
    // The window starts hidden. It has no shade of its own, so what was drawn before it stays
    // visible around the board.
    arena::GameObject* root = Ui::Panel(canvas, "ScoreboardWindow", Ui::Stretch(), false);
    ScoreboardWindow::Widgets w;
    arena::GameObject* board = Ui::Panel(root, "Board", Ui::At({0.5f, 0.5f}, {0, 20}, {1100, 660}));
    // The columns are 520 wide and centred at -280 and 280, which leaves a gap of 40 between them
    // and keeps both within the board's 1100. SideList writes the total labels straight into the
    // widgets struct.
    w.humansItemsRoot = SideList(board, "Humans", "Humans", "Human", -280, w.humansScoreLabel);
    w.nextbotsItemsRoot = SideList(board, "Nextbots", "Nextbots", "Nextbot", 280, w.nextbotsScoreLabel);
    w.verdictLabel = Ui::Label(root, "Verdict", Ui::At({0.5f, 1}, {0, -150}, {900, 60}), "", 44, kChoice);
    auto* window = root->AddComponent<ScoreboardWindow>();
    window->Configure(w);
    return window;
}

// The death view and the end-of-round view. The scoreboard is drawn over
// its middle; the title above, the side choice, the choices and the reward
// below.
RespawnWindow* BuildRespawnWindow(arena::GameObject* canvas) {
    arena::GameObject* root = Ui::Panel(canvas, "RespawnWindow", Ui::Stretch(), false);
    RespawnWindow::Widgets w;
    // The shade is a picture on the window's own object and not a child, so it lies beneath all
    // that is built below.
    w.background = root->AddComponent<arena::Image>();
    w.background->SetColor(kShade);
    // The title stands on a band of the shade's colour made opaque: the
    // round timer under this window would show through the shade behind it.
    Ui::ImageWidget(root, "TitleBand", Ui::At({0.5f, 1}, {0, -70}, {1000, 130}), Color{kShade.r, kShade.g, kShade.b, 1})
        ->SetRaycastTarget(false);
    w.titleLabel = Ui::Label(root, "Title", Ui::At({0.5f, 1}, {0, -70}, {1400, 110}), "", 80, kWhite);

    // Added before the buttons because their handlers capture it. Configure has to wait until the
    // end of the function, when the last of the widgets exists.
    auto* window = root->AddComponent<RespawnWindow>();
    Ui::TextButton(root, "MenuButton", Ui::At({0.5f, 0}, {-200, 110}, {340, 120}), "Menu", kQuiet)
        ->OnClick.Subscribe([window] { window->Menu(); });
    Ui::TextButton(root, "RespawnButton", Ui::At({0.5f, 0}, {200, 110}, {340, 120}), "Respawn", kAction)
        ->OnClick.Subscribe([window] { window->Respawn(); });

    w.selectSidePanel = Ui::Panel(root, "SelectSidePanel", Ui::At({0, 0}, {290, 150}, {440, 240}));
    Ui::ImageWidget(w.selectSidePanel, "Backdrop", Ui::Stretch(), kPanel);
    Ui::Label(w.selectSidePanel, "Title", Ui::At({0.5f, 1}, {0, -26}, {420, 44}), "Next round", 34, kWhite);
    auto* group = w.selectSidePanel->AddComponent<arena::ToggleGroup>();
    // The order counts: the index picks the place on screen and the slot in playersItems, 0 for
    // Human and 1 for Nextbot, and the name picks the picture. Code that reads playersItems
    // depends on the same order.
    const std::array<const char*, 2> sides{"Human", "Nextbot"};
    for (std::size_t i = 0; i < sides.size(); ++i) {
        // Centres at -105 and 105 with a width of 170 leave 40 units between the two choices.
        arena::Image* back = Ui::ImageWidget(w.selectSidePanel, std::string(sides[i]) + "Toggle",
                                             Ui::At({0.5f, 0}, {i == 0 ? -105.0f : 105.0f, 95}, {170, 170}), Color{0, 0, 0, 0.25f});
        arena::Image* mark = Ui::ImageWidget(back->Owner(), "Checkmark", Ui::Stretch(), kChoice);
        // The mark is 12 units larger than the face and so stands out by 6 on each side. It is
        // made before the icon, which stays readable on top of it.
        mark->GetRect()->SetSizeDelta({12, 12});
        // Mark and icon let touches through, so that they land on the face, the graphic the toggle
        // is given.
        mark->SetRaycastTarget(false);
        Ui::ImageWidget(back->Owner(), "Icon", Ui::Stretch(), kWhite, std::string("Textures/Sides/") + sides[i])->SetRaycastTarget(false);
        auto* toggle = back->Owner()->AddComponent<arena::Toggle>();
        toggle->SetTargetGraphic(back);
        toggle->SetCheckmark(mark);
        // Sharing one group is what makes the two sides exclude each other: switching one on
        // switches the other off.
        toggle->SetGroup(group);
        w.playersItems[i] = toggle;
    }

    w.rewardPanel = Ui::Panel(root, "RewardPanel", Ui::At({1, 0}, {-290, 150}, {440, 180}), false);
    arena::Image* rewardBack = Ui::ImageWidget(w.rewardPanel, "Backdrop", Ui::Stretch(), kPanel);
    Ui::ImageWidget(w.rewardPanel, "Coin", Ui::At({0, 0.5f}, {100, 0}, {130, 130}), kWhite, Picture("Coin"))->SetRaycastTarget(false);
    w.rewardValueLabel = Ui::Label(w.rewardPanel, "Value", Ui::At({1, 0.5f}, {-140, 0}, {240, 120}), "+100", 84, kChoice);
    // The whole panel is the button, with the backdrop as its graphic; the coin takes no touches
    // so that it does not get in the way. A click anywhere on the panel hides the reward.
    auto* rewardButton = w.rewardPanel->AddComponent<arena::Button>();
    rewardButton->SetTargetGraphic(rewardBack);
    rewardButton->OnClick.Subscribe([window] { window->HideReward(); });

    window->Configure(w);
    return window;
}

LeaderboardWindow* BuildLeaderboardWindow(arena::GameObject* canvas) {
    arena::GameObject* root = Ui::Panel(canvas, "LeaderboardWindow", Ui::Stretch(), false);
    // The list hangs from the upper left corner, 30 units in from both edges, with its pivot at
    // the top so that it grows downward. Only the width of 400 lasts; the height of 10 is a
    // starting value that the fitted layout replaces.
    Ui::Place place{{0, 1}, {0, 1}, {30, -30}, {400, 10}, {0, 1}};
    arena::GameObject* items = Ui::Panel(root, "Items", place);
    auto* layout = items->AddComponent<arena::VerticalLayoutGroup>();
    layout->SetSpacing(4);
    layout->SetControlChildSize(true, true);
    layout->SetFitContent(true);
    auto* window = root->AddComponent<LeaderboardWindow>();
    // The window needs nothing but the rectangle that holds the rows, so no Widgets struct is used
    // here.
    window->Configure(items->GetComponent<arena::RectTransform>());
    return window;
}

// The end-of-level windows: a shade, a title and the one button.
template <typename W> W* BuildResultWindow(arena::GameObject* canvas, const char* name, const char* title, const char* action,
                                           const Color& colour) {
    arena::GameObject* root = Ui::Panel(canvas, name, Ui::Stretch(), false);
    // Made first so that the title and the button lie over it.
    Ui::ImageWidget(root, "Shade", Ui::Stretch(), kShade);
    Ui::Label(root, "Title", Ui::At({0.5f, 0.62f}, {0, 0}, {900, 120}), title, 84, colour);
    auto* window = root->AddComponent<W>();
    arena::Button* button = Ui::TextButton(root, "Button", Ui::At({0.5f, 0.4f}, {0, 0}, {360, 110}), action, kAction);
    // The choice is made at compile time because the window types differ in their methods: a plain
    // if would need both Next and Restart on every W. Any type other than CompleteWindow must
    // therefore have Restart.
    if constexpr (std::is_same_v<W, CompleteWindow>) button->OnClick.Subscribe([window] { window->Next(); });
    else button->OnClick.Subscribe([window] { window->Restart(); });
    return window;
}

} // namespace

// Has to run before a leaderboard row or one of the menu's templates is asked for by name.
void RegisterInterfaceTemplates() {
    arena::Resources::RegisterTemplate(LeaderboardItem::kTemplate, BuildLeaderboardItem);
    RegisterMenuTemplates();
}

// Creates the windows from back to front and returns pointers to those that belong to the preset.
// The objects themselves stay in the tree under the hub.
WindowsPreset BuildWindows(arena::GameObject* hub) {
    arena::GameObject* canvasObject = Ui::Panel(hub, "Canvas", Ui::Stretch());
    canvasObject->AddComponent<arena::Canvas>()->SetScaleMode(arena::CanvasScaleMode::ScaleWithScreenSize);

    WindowsPreset w;
    // BuildMenuWindow supplies this label, so the menu has to be built before the MoneyHolder is
    // configured with it.
    arena::Text* coins = nullptr;
    w.Menu = BuildMenuWindow(canvasObject, coins);
    // The holder sits beside the canvas, directly under the hub, so hiding the menu window does
    // not switch it off.
    hub->GetScene().CreateObject("MoneyHolder", &hub->GetTransform())->AddComponent<MoneyHolder>()->Configure(coins);
    w.Loading = BuildLoadingWindow(canvasObject);
    w.Game = BuildGameWindow(canvasObject);
    w.Leaderboard = BuildLeaderboardWindow(canvasObject);
    // After the game window, so that its shade covers the HUD, and before the scoreboard, which
    // has to show over its middle.
    w.Respawn = BuildRespawnWindow(canvasObject);
    w.Scoreboard = BuildScoreboardWindow(canvasObject);
    w.Settings = BuildSettingsWindow(canvasObject);
    w.Complete = BuildResultWindow<CompleteWindow>(canvasObject, "CompleteWindow", "Level complete", "Next", kOutline);
    w.Fail = BuildResultWindow<FailWindow>(canvasObject, "FailWindow", "Level failed", "Restart", Color{1, 0.35f, 0.3f, 1});
    // These two windows share the canvas but have no entry in the returned preset. Being the last
    // ones made, they lie over the others.
    BuildProfileWindow(canvasObject);
    BuildNextbotsWindow(canvasObject);
    return w;
}

// Returns the root of the lobby. Scenery and camera are both children of it, so switching it off
// or removing it takes both along.
arena::GameObject* BuildLobby(arena::GameObject* mapHolder) {
    arena::GameObject* lobby = mapHolder->GetScene().CreateObject("Lobby", &mapHolder->GetTransform());
    const Maps::MapLayout& layout = Layout("Lobby");
    // The lobby is only looked at, so its boxes get no colliders.
    BuildScenery(*lobby, layout, false);
    arena::GameObject* cameraObject = mapHolder->GetScene().CreateObject("LobbyCamera", &lobby->GetTransform());
    cameraObject->GetTransform().SetPosition(layout.camera.position);
    // The position has to be set first: LookAt works out the rotation from where the camera
    // stands.
    cameraObject->GetTransform().LookAt(layout.camera.target);
    auto* camera = cameraObject->AddComponent<arena::Camera>();
    camera->SetFieldOfView(layout.camera.fieldOfView);
    // The layout's sky colour fills whatever the scenery leaves open.
    camera->SetClearColor(layout.sky);
    return lobby;
}

} // namespace Content
