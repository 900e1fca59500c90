/*
 * Builds the menu, loading, settings and profile windows, along with the templates for the rank
 * rows and the creative hand. A builder creates a tree of objects under the given canvas or root,
 * adds the window or item component, and passes it the widgets it works on through Configure.
 * Buttons and toggles reach the windows and items through lambdas that capture raw pointers, so
 * the component has to exist before its buttons are wired. The player panel holds just an empty
 * list for the rank rows; the rows themselves are registered by name for later instantiation.
 * Siblings made later are drawn over earlier ones, so creation order matters.
 */
#include "content/MenuScreens.h"

#include <array>
#include <string>
#include <vector>

#include "content/MenuPalette.h"
#include "config/ConfigurationNames.h"
#include "content/PracticeRangeScene.h"
#include "content/TemplateTuning.h"
#include "content/NextbotScreens.h"
#include "content/UiBuild.h"
#include "match/Interface.h"
#include "match/LoadingWindow.h"
#include "match/Map.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/CreativeHand.h"
#include "ui/MapItem.h"
#include "ui/MenuWindow.h"
#include "ui/PlayerItem.h"
#include "ui/PlayerNameRules.h"
#include "ui/ProfileWindow.h"
#include "ui/RankTableItems.h"
#include "ui/Settings.h"
#include "ui/SettingsWindow.h"

namespace Content {

namespace {

using arena::Color;
using arena::Vec2;
using Ui::At;
using Ui::Place;
using namespace MenuPalette;

// Black at 62 percent: it is laid over a map tile's whole face, so the thumbnail and title still
// show through.
constexpr Color kLocked{0, 0, 0, 0.62f};

// Kept free along the long edges for rounded corners and camera cut-outs
// (SDL 2 reports no safe area).
constexpr float kSideInset = 56;

// Gives a resource name without an extension: "Gear" becomes "Textures/Interface/Gear".
std::string Picture(const char* name) { return std::string("Textures/Interface/") + name; }

// Anchors are fractions of the parent and the size delta is added to the area between them, so a
// negative delta insets the widget. A delta of -40 on a stretched axis leaves 20 units free at
// both ends, because the pivot is in the middle.
Place Fill(Vec2 min, Vec2 max, Vec2 position = {0, 0}, Vec2 sizeDelta = {0, 0}) {
    return Place{min, max, position, sizeDelta, {0.5f, 0.5f}};
}

// A selection tile: the frame (coloured by the selection), the face, and a toggle.
arena::Toggle* Tile(arena::GameObject* parent, const std::string& name, const Place& place, arena::ToggleGroup* group,
                    arena::Image*& borders, arena::GameObject*& face) {
    // The border image is the tile's root and takes the touches. The face is 14 units smaller both
    // ways, so a frame 7 units wide stays visible around it, and it ignores raycasts so that a
    // touch on it still reaches the toggle on the root.
    borders = Ui::ImageWidget(parent, name, place, Color{1, 1, 1, 0.25f});
    arena::Image* back = Ui::ImageWidget(borders->Owner(), "Back", Ui::Stretch(), kPanel);
    back->GetRect()->SetSizeDelta({-14, -14});
    back->SetRaycastTarget(false);
    // Callers put their pictures and captions on the face, not on the borders, which keeps the
    // frame uncovered.
    face = back->Owner();
    auto* toggle = borders->Owner()->AddComponent<arena::Toggle>();
    toggle->SetTargetGraphic(back);
    // Sharing one group is what makes the tiles exclude each other: switching one on switches the
    // previous one off.
    toggle->SetGroup(group);
    return toggle;
}

// An icon button with an optional caption beside the icon.
arena::Button* IconButton(arena::GameObject* parent, const char* name, const Place& place, const char* icon) {
    arena::Image* back = Ui::ImageWidget(parent, name, place, kPanel);
    auto* button = back->Owner()->AddComponent<arena::Button>();
    button->SetTargetGraphic(back);
    // The icon is inset by 12 units on each side, so a button of 130 units shows an icon of 106.
    Ui::ImageWidget(back->Owner(), "Icon", Ui::Stretch(), kWhite, Picture(icon))->GetRect()->SetSizeDelta({-24, -24});
    return button;
}

// An on/off switch: a track with a knob that shows the state.
arena::Toggle* Switch(arena::GameObject* parent, const char* name, const Place& place) {
    // Fixes the menu's colours for the shared switch, so the callers choose just its name and
    // place.
    return Ui::Switch(parent, name, place, kAction, kQuiet, kDim);
}

// A full-screen dim layer with a centred panel; returns the panel.
arena::GameObject* Modal(arena::GameObject* root, Vec2 size, const char* title) {
    // Made before the panel, so it lies behind it. Unlike the decorative images it is left open to
    // raycasts, so a touch beside the panel stops here and does not reach the screen underneath.
    Ui::ImageWidget(root, "Shade", Ui::Stretch(), kShade);
    arena::GameObject* panel = Ui::ImageWidget(root, "Panel", At({0.5f, 0.5f}, {0, 0}, size), Color{0.1f, 0.11f, 0.16f, 0.98f})->Owner();
    // The title is 80 units narrower than the panel: 1020 for the settings panel of 1100.
    Ui::Label(panel, "Title", At({0.5f, 1}, {0, -70}, {size.x - 80, 90}), title, 64, kWhite);
    return panel;
}

// --- rank milestones ------------------------------------------------------

constexpr float kMilestoneHeight = 150;

// Builds what the four kinds of row share, stores the widgets in w and adds the Item component
// last. The returned item is not configured yet: the caller adds the widgets of its reward and
// must then call Configure with w.
template <typename Item> Item* MilestoneBase(arena::GameObject& root, RankTableItemCore::Widgets& w) {
    auto* rect = root.AddComponent<arena::RectTransform>();
    rect->SetSizeDelta({1000, kMilestoneHeight});
    // The rank table's layout group controls the size of its children, so in the list the row's
    // height comes from this preferred height rather than from the size delta above.
    root.AddComponent<arena::LayoutElement>()->SetPreferredHeight(kMilestoneHeight);
    Ui::ImageWidget(&root, "Back", Ui::Stretch(), kRow)->SetRaycastTarget(false);

    // The widgets in the row sit 8 units above the middle or are otherwise kept clear of the
    // bottom, where the progress bar takes the strip from 7 to 21 units.
    arena::Image* mark = Ui::ImageWidget(&root, "Rewarded", At({0, 0.5f}, {56, 8}, {64, 64}), Color{1, 1, 1, 0.35f}, Picture("Ring"));
    mark->SetRaycastTarget(false);
    arena::Image* check = Ui::ImageWidget(mark->Owner(), "Check", Ui::Stretch(), kChoice, Picture("Ring"));
    check->GetRect()->SetSizeDelta({-18, -18});
    check->SetRaycastTarget(false);
    w.rewardedToggle = mark->Owner()->AddComponent<arena::Toggle>();
    // The toggle serves as a picture with two states: the faint ring stays, and the golden ring
    // inside it shows when the toggle is on.
    w.rewardedToggle->SetCheckmark(check);
    w.rewardedToggle->SetInteractable(false); // it shows progress; nobody switches it

    w.rankIcon = Ui::ImageWidget(&root, "RankIcon", At({0, 0.5f}, {170, 8}, {112, 112}), kWhite);
    w.rankIcon->SetRaycastTarget(false);
    // The pivot is on the left edge, so x is where the text begins: 240, just right of the rank
    // icon, which is centred on 170 with a width of 112 and so ends at 226.
    Place title{{0, 0.5f}, {0, 0.5f}, {240, 30}, {330, 62}, {0, 0.5f}};
    w.rankTitleLabel = Ui::Label(&root, "RankTitle", title, "", 46, kWhite);
    w.rankTitleLabel->SetAlignment(arena::Alignment::MiddleLeft);
    Place score{{0, 0.5f}, {0, 0.5f}, {240, -26}, {330, 48}, {0, 0.5f}};
    w.scoreValueLabel = Ui::Label(&root, "ScoreValue", score, "0", 38, kDim);
    w.scoreValueLabel->SetAlignment(arena::Alignment::MiddleLeft);

    // Spans the row's bottom edge with 20 units free at both ends. Track and value fill the same
    // rectangle, the value on top.
    arena::GameObject* bar = Ui::Panel(&root, "ProgressBar", Fill({0, 0}, {1, 0}, {0, 14}, {-40, 14}));
    Ui::ImageWidget(bar, "Track", Ui::Stretch(), Color{1, 1, 1, 0.15f})->SetRaycastTarget(false);
    w.progressBarValue = Ui::ImageWidget(bar, "Value", Ui::Stretch(), kChoice);
    // A filled image shows progress through its fill amount, so its rectangle never needs
    // resizing.
    w.progressBarValue->SetType(arena::ImageType::Filled);
    w.progressBarValue->SetFillMethod(arena::FillMethod::Horizontal);
    w.progressBarValue->SetRaycastTarget(false);
    return root.AddComponent<Item>();
}

// A milestone without a reward has the shared widgets and nothing else.
void BuildMilestoneNone(arena::GameObject& root) {
    RankTableItemCore::Widgets w;
    MilestoneBase<RankTableItem_None>(root, w)->Configure(w);
}

void BuildMilestoneGold(arena::GameObject& root) {
    RankTableItemCore::Widgets w;
    auto* item = MilestoneBase<RankTableItem_Gold>(root, w);
    // Coins and amount stand side by side: measured from the row's right edge, the picture covers
    // 300 to 200 units and the number 190 to 10.
    Ui::ImageWidget(&root, "Coins", At({1, 0.5f}, {-250, 8}, {100, 100}), kWhite, "Textures/Rewards/Coins")->SetRaycastTarget(false);
    arena::Text* value = Ui::Label(&root, "RewardValue", At({1, 0.5f}, {-100, 8}, {180, 80}), "", 56, kChoice);
    item->Configure(w, value);
}

void BuildMilestoneMap(arena::GameObject& root) {
    RankTableItemCore::Widgets w;
    auto* item = MilestoneBase<RankTableItem_Map>(root, w);
    // Raised to make room for the title below it: the preview's lower edge is 26 - 42 = -16 from
    // the middle, and the title's upper edge is -38 + 20 = -18.
    arena::Image* preview = Ui::ImageWidget(&root, "MapPreview", At({1, 0.5f}, {-150, 26}, {180, 84}), kWhite);
    preview->SetRaycastTarget(false);
    arena::Text* title = Ui::Label(&root, "MapTitle", At({1, 0.5f}, {-150, -38}, {260, 40}), "", 32, kWhite);
    item->Configure(w, title, preview);
}

void BuildMilestoneSkin(arena::GameObject& root) {
    RankTableItemCore::Widgets w;
    auto* item = MilestoneBase<RankTableItem_NewSkin>(root, w);
    // Starts as a plain white image; the item receives it together with the shared widgets.
    arena::Image* preview = Ui::ImageWidget(&root, "SkinPreview", At({1, 0.5f}, {-130, 8}, {120, 120}), kWhite);
    preview->SetRaycastTarget(false);
    item->Configure(w, preview);
}

void BuildCreativeHand(arena::GameObject& root) {
    auto* rect = root.AddComponent<arena::RectTransform>();
    // Both anchors are the parent's lower left corner, so the hand's position is counted from
    // there.
    rect->SetAnchors({0, 0}, {0, 0});
    // In the 150-unit square this is the point 30 from the left and 135 from the bottom; setting
    // the root's position puts that point on the target.
    rect->SetPivot({0.2f, 0.9f}); // the fingertip
    rect->SetSizeDelta({150, 150});
    arena::Image* hand = Ui::ImageWidget(&root, "Tilt", Ui::Stretch(), kWhite, Picture("Hand"));
    hand->SetRaycastTarget(false);
    // The tilt is on the child, which leaves the root's own rotation untouched.
    hand->Owner()->GetTransform().SetLocalRotation(arena::EulerToQuat({0, 0, 35}));
    root.AddComponent<Orvik::Creative::CreativeHand>();
}

// Enables the lobby's camera whenever the menu opens (a match view may have
// switched it off).
class LobbyCameraOnShow : public arena::Component {
public:
    // The component sits on the menu window's root, so it is enabled together with the window.
    // Without a map, or with a map that has no lobby object, it does nothing.
    void OnEnabled() override {
        const Map* map = Map::Instance();
        arena::GameObject* lobby = map ? map->LobbyObject() : nullptr;
        if (!lobby) return;
        std::vector<arena::Camera*> cameras;
        // The flag also finds cameras on inactive objects, so a camera is enabled even if its
        // object is switched off at that moment.
        lobby->GetComponentsInChildren(cameras, true);
        for (arena::Camera* c : cameras) c->SetEnabled(true);
    }
};

// The order here is the order on screen, left to right. The tile positions in BuildLobbyPanel
// assume five entries, so another length needs a new middle index there and a new width for the
// "Maps" panel.
constexpr std::array<Configuration::MapType, 5> kMaps{Configuration::MapType::Labyrinth, Configuration::MapType::BigCity,
                                                      Configuration::MapType::DeDust2, Configuration::MapType::Lloydminster,
                                                      Configuration::MapType::Backrooms};
// The first entry gets the left tile, the second the right one.
constexpr std::array<Configuration::PlayerType, 2> kSides{Configuration::PlayerType::Human, Configuration::PlayerType::Nextbot};

// Fills the lobby with the map tiles, the side tiles and the three buttons. Tiles report a
// selection to their own MapItem or PlayerItem, while the buttons act on the window. Nothing is
// stored in the window's widgets here, which is why the function does not take them.
void BuildLobbyPanel(arena::GameObject* lobby, MenuWindow* window) {
    Ui::Label(lobby, "MapsTitle", At({0.5f, 1}, {0, -200}, {600, 60}), "Choose a map", 44, kDim);
    arena::GameObject* maps = Ui::Panel(lobby, "Maps", At({0.5f, 0.5f}, {0, 70}, {1560, 300}));
    auto* mapGroup = maps->AddComponent<arena::ToggleGroup>();
    for (std::size_t i = 0; i < kMaps.size(); ++i) {
        arena::Image* borders = nullptr;
        arena::GameObject* face = nullptr;
        // Index 2 is the middle tile. The centres run from (0 - 2) * 312 = -624 to (4 - 2) * 312 =
        // 624, and a width of 296 leaves 16 units between neighbours.
        const Place place = At({0.5f, 0.5f}, {(static_cast<float>(i) - 2) * 312, 0}, {296, 290});
        arena::Toggle* toggle = Tile(maps, std::string(ToString(kMaps[i])), place, mapGroup, borders, face);
        MapItem::Widgets w;
        // The thumbnail has no picture and the title no text at this point; the item gets these
        // widgets along with its map type in Configure.
        w.borders = borders;
        w.preview = Ui::ImageWidget(face, "Thumbnail", At({0.5f, 1}, {0, -98}, {272, 180}), kWhite);
        w.preview->SetRaycastTarget(false);
        w.titleLabel = Ui::Label(face, "Title", At({0.5f, 0}, {0, 44}, {272, 64}), "", 40, kWhite);
        // Made after the thumbnail and the title so that it covers both. It ignores raycasts, as
        // does the lock picture on it, so a touch on a locked tile still reaches the toggle and
        // the item hears of it.
        w.lockedPanel = Ui::ImageWidget(face, "Locked", Ui::Stretch(), kLocked)->Owner();
        w.lockedPanel->GetComponent<arena::Image>()->SetRaycastTarget(false);
        Ui::ImageWidget(w.lockedPanel, "Lock", At({0.5f, 0.5f}, {0, 30}, {110, 110}), kWhite, Picture("Lock"))->SetRaycastTarget(false);
        auto* item = borders->Owner()->AddComponent<MapItem>();
        item->Configure(kMaps[i], w);
        // Subscribed after Configure, so the item has its map and widgets before a change can
        // arrive. The item is on the same object as the toggle, so the captured pointer is good
        // for as long as the toggle exists.
        toggle->OnValueChanged.Subscribe([item](bool on) { item->OnSelectionChange(on); });
    }

    // Background, title and tiles are separate children of the lobby that share the centre x =
    // -510; moving the block means changing all three.
    Ui::ImageWidget(lobby, "SidesBack", At({0.5f, 0}, {-510, 160}, {450, 300}), kPanel)->SetRaycastTarget(false);
    Ui::Label(lobby, "SidesTitle", At({0.5f, 0}, {-510, 275}, {420, 50}), "Play as", 40, kDim);
    arena::GameObject* sides = Ui::Panel(lobby, "Sides", At({0.5f, 0}, {-510, 125}, {420, 200}));
    auto* sideGroup = sides->AddComponent<arena::ToggleGroup>();
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        arena::Image* borders = nullptr;
        arena::GameObject* face = nullptr;
        // The centres are 208 units apart and the tiles 196 wide, which leaves a gap of 12.
        const Place place = At({0.5f, 0.5f}, {i == 0 ? -104.0f : 104.0f, 0}, {196, 196});
        arena::Toggle* toggle = Tile(sides, std::string(ToString(kSides[i])), place, sideGroup, borders, face);
        arena::Image* icon = Ui::ImageWidget(face, "Icon", Ui::Stretch(), kWhite);
        icon->GetRect()->SetSizeDelta({-20, -20});
        icon->SetRaycastTarget(false);
        auto* item = borders->Owner()->AddComponent<PlayerItem>();
        item->Configure(kSides[i], borders, icon);
        toggle->OnValueChanged.Subscribe([item](bool on) { item->OnSelectionChange(on); });
    }

    // The practice range: a scene of its own, its portal leads back here.
    Ui::TextButton(lobby, "RangeButton", At({0.5f, 0}, {30, 305}, {340, kControl}), "Practice", kQuiet)->OnClick.Subscribe([window] {
        window->GetScene().LoadScene(kPracticeRangeScene);
    });
    // Stacked under the Practice button at the same x: this one covers the heights 60 to 200, the
    // other 240 to 370.
    Ui::TextButton(lobby, "RanksButton", At({0.5f, 0}, {30, 130}, {340, kControl + 10}), "Ranks", kQuiet)
        ->OnClick.Subscribe([window] { window->OpenPlayerPanel(); });
    Ui::TextButton(lobby, "PlayButton", At({0.5f, 0}, {520, 130}, {460, kControl + 30}), "Play", kAction)
        ->OnClick.Subscribe([window] { window->StartGame(); });
}

// Fills the player panel and records its widgets in w. It has to run before BuildMenuWindow passes
// w to the window's Configure.
void BuildPlayerPanel(arena::GameObject* panel, MenuWindow::Widgets& w, MenuWindow* window) {
    w.playerPanel = panel;
    // The group gives the whole panel one common alpha, so it can be faded without touching its
    // widgets one by one.
    w.playerPanelAlpha = panel->AddComponent<arena::CanvasGroup>();
    Ui::TextButton(panel, "BackButton", At({0, 1}, {130, -220}, {260, kControl}), "Back", kQuiet)
        ->OnClick.Subscribe([window] { window->OpenLobbyPanel(); });

    // The left column: the side's skin, the current rank and the kills towards the next.
    arena::GameObject* column = Ui::ImageWidget(panel, "Rank", Fill({0, 0}, {0.4f, 1}, {-10, -135}, {-20, -310}), kPanel)->Owner();
    w.playerSkinPreview = Ui::ImageWidget(column, "SkinPreview", At({0.3f, 0.5f}, {0, 40}, {300, 300}), kWhite);
    w.playerSkinPreview->SetRaycastTarget(false);
    // Made before the rank icon and at the same spot, so it shows behind it as a rim: 250 units
    // against 190 leaves 30 on each side.
    arena::GameObject* effect = Ui::ImageWidget(column, "NewRankGlow", At({0.78f, 0.5f}, {0, 70}, {250, 250}), kChoice, Picture("Ring"))->Owner();
    // The glow and the "New rank!" label start hidden; both go into newRankEffects, so the window
    // can switch them together.
    effect->SetActive(false);
    w.newRankEffects.push_back(effect);
    arena::GameObject* newLabel = Ui::Label(column, "NewRank", At({0.78f, 0.5f}, {0, 225}, {320, 60}), "New rank!", 48, kChoice)->Owner();
    newLabel->SetActive(false);
    w.newRankEffects.push_back(newLabel);
    w.rankIconHolder = Ui::ImageWidget(column, "RankIcon", At({0.78f, 0.5f}, {0, 70}, {190, 190}), kWhite);
    w.rankIconHolder->SetRaycastTarget(false);
    Ui::Label(column, "ScoreTitle", At({0.5f, 0}, {0, 150}, {560, 50}), "Kills to the next milestone", 34, kDim);
    w.scoreLabel = Ui::Label(column, "Score", At({0.5f, 0}, {0, 70}, {400, 90}), "0/0", 72, kChoice);

    // The right column: the milestones, highest on top.
    arena::GameObject* view = Ui::Panel(panel, "RankTable", Fill({0.4f, 0}, {1, 1}, {0, -80}, {-20, -200}));
    // Gives the scroll view a surface that catches drags across its whole area. The row backs
    // ignore raycasts, so a drag that begins on a row falls through to this image.
    Ui::ImageWidget(view, "Hit", Ui::Stretch(), Color{0, 0, 0, 0.25f});
    // Cuts off the rows that are scrolled beyond the view.
    view->AddComponent<arena::RectMask>();
    // Anchored and pivoted at the top edge, so the list grows downwards as rows are added. Its
    // height starts at 0 and comes from the layout group's content fitting.
    arena::GameObject* content = Ui::Panel(view, "Items", Place{{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
    auto* layout = content->AddComponent<arena::VerticalLayoutGroup>();
    layout->SetSpacing(10);
    // The layout sets both the width and the height of the rows. With ten rows of 150 and a
    // spacing of 10 the content becomes 10 * 150 + 9 * 10 = 1590 units high.
    layout->SetControlChildSize(true, true);
    layout->SetFitContent(true);
    w.rankTableScroll = view->AddComponent<arena::ScrollRect>();
    w.rankTableScroll->SetHorizontal(false);
    w.rankTableItemsRoot = content->GetComponent<arena::RectTransform>();
    // The window and the scroll view must share this rectangle: rows put under any other object
    // would not scroll.
    w.rankTableScroll->SetContent(w.rankTableItemsRoot);
    // These are resource names for the two sides; no picture is loaded here.
    w.humanSkin = "Textures/Sides/Human";
    w.nextbotSkin = "Textures/Sides/Nextbot";
}

} // namespace

// Has to run before a rank row or the hand is instantiated by name. The suffixes are half of the
// lookup key: whoever creates a row must append the same word to kTemplate, so renaming one means
// renaming both. The suffix for RankTableItem_NewSkin is plain "Skin".
void RegisterMenuTemplates() {
    const std::string base = RankTableItemCore::kTemplate;
    arena::Resources::RegisterTemplate(base + "None", BuildMilestoneNone);
    arena::Resources::RegisterTemplate(base + "Gold", BuildMilestoneGold);
    arena::Resources::RegisterTemplate(base + "Map", BuildMilestoneMap);
    arena::Resources::RegisterTemplate(base + "Skin", BuildMilestoneSkin);
    arena::Resources::RegisterTemplate(Orvik::Creative::CreativeHand::kTemplate, BuildCreativeHand);
}

// Creates the window component first so that the buttons can capture it, then gathers the widgets
// in w, and configures the window at the end. The coin label is not among the widgets: it goes out
// through `coins`, and the caller is the one to keep it updated.
MenuWindow* BuildMenuWindow(arena::GameObject* canvas, arena::Text*& coins) {
    arena::GameObject* root = Ui::Panel(canvas, "MenuWindow", Ui::Stretch(), false);
    auto* window = root->AddComponent<MenuWindow>();
    // On the window's root, so that showing the window is what triggers it.
    root->AddComponent<LobbyCameraOnShow>();
    // Takes 2 * 56 = 112 units off the width and 40 off the height, which leaves 56 free at the
    // sides and 20 at the top and bottom.
    arena::GameObject* safe = Ui::Panel(root, "SafeArea", Fill({0, 0}, {1, 1}, {0, 0}, {-2 * kSideInset, -40}));
    MenuWindow::Widgets w;

    // The top bar: the profile (name) on the left, the coins and the settings on the right.
    arena::Image* profileBack = Ui::ImageWidget(safe, "ProfileButton", Place{{0, 1}, {0, 1}, {0, -10}, {600, kControl}, {0, 1}}, kPanel);
    auto* profileButton = profileBack->Owner()->AddComponent<arena::Button>();
    profileButton->SetTargetGraphic(profileBack);
    Ui::ImageWidget(profileBack->Owner(), "Icon", At({0, 0.5f}, {70, 0}, {100, 100}), kWhite, Picture("Person"))->SetRaycastTarget(false);
    // Stretched over the button but shifted by 70 and narrowed by 170, so the text starts 70 + 85
    // = 155 units from the left, past the icon that ends at 120, and stops 15 before the right
    // edge.
    w.playerNameTitle = Ui::Label(profileBack->Owner(), "Name", Place{{0, 0}, {1, 1}, {70, 0}, {-170, 0}, {0.5f, 0.5f}}, "", 52, kWhite);
    w.playerNameTitle->SetAlignment(arena::Alignment::MiddleLeft);
    profileButton->OnClick.Subscribe([canvas] {
        // The profile window is looked up at the click, so it may be built after the menu. The
        // flag finds it while it is hidden; without one the click does nothing.
        if (ProfileWindow* profile = canvas->GetComponentInChildren<ProfileWindow>(true)) profile->Show();
    });

    // Its right edge is 160 units in: the settings button takes 130, and 30 stay free between
    // them.
    arena::GameObject* wallet = Ui::ImageWidget(safe, "Coins", Place{{1, 1}, {1, 1}, {-160, -10}, {340, kControl}, {1, 1}}, kPanel)->Owner();
    Ui::ImageWidget(wallet, "Coin", At({0, 0.5f}, {70, 0}, {96, 96}), kWhite, Picture("Coin"))->SetRaycastTarget(false);
    coins = Ui::Label(wallet, "Value", Place{{0, 0}, {1, 1}, {64, 0}, {-150, 0}, {0.5f, 0.5f}}, "0", 60, kChoice);
    coins->SetAlignment(arena::Alignment::MiddleRight);
    IconButton(safe, "SettingsButton", Place{{1, 1}, {1, 1}, {0, -10}, {kControl, kControl}, {1, 1}}, "Gear")->OnClick.Subscribe([] {
        // Asked for at the click rather than captured, so the settings may be created later or be
        // absent.
        if (Settings* settings = Settings::Instance()) settings->Show();
    });

    arena::GameObject* lobby = Ui::Panel(safe, "LobbyPanel", Ui::Stretch());
    w.lobbyPanel = lobby;
    BuildLobbyPanel(lobby, window);
    BuildPlayerPanel(Ui::Panel(safe, "PlayerPanel", Ui::Stretch(), false), w, window);
    BuildNextbotsButton(safe, canvas);
    // Comes after the panels are built because BuildPlayerPanel fills part of w; called earlier,
    // it would hand over widgets that are not set.
    window->Configure(w);
    return window;
}

// Builds a backdrop with a caption and a progress bar. The root has an opaque image of its own,
// left open to raycasts, so touches during loading stop there; the background above it lets them
// through.
LoadingWindow* BuildLoadingWindow(arena::GameObject* canvas) {
    arena::GameObject* root = Ui::Panel(canvas, "LoadingWindow", Ui::Stretch(), false);
    root->AddComponent<arena::Image>()->SetColor(Color{0.03f, 0.03f, 0.05f, 1});
    arena::Image* background = Ui::ImageWidget(root, "Background", Ui::Stretch(), kWhite);
    background->SetRaycastTarget(false);
    // Centred 130 above the bottom edge with a height of 260, so it covers the lowest 260 units
    // across the full width.
    arena::GameObject* band = Ui::ImageWidget(root, "Band", Fill({0, 0}, {1, 0}, {0, 130}, {0, 260}), kShade)->Owner();
    arena::Text* title = Ui::Label(band, "Title", At({0.5f, 0.5f}, {0, 40}, {1400, 110}), "", 84, kWhite);
    arena::GameObject* bar = Ui::Panel(band, "Progress", At({0.5f, 0.5f}, {0, -60}, {1200, 44}));
    Ui::ImageWidget(bar, "Track", Ui::Stretch(), Color{1, 1, 1, 0.18f})->SetRaycastTarget(false);
    // Lies exactly over the track; the window shows progress by its fill amount.
    arena::Image* value = Ui::ImageWidget(bar, "Value", Ui::Stretch(), kChoice);
    value->SetType(arena::ImageType::Filled);
    value->SetFillMethod(arena::FillMethod::Horizontal);
    value->SetRaycastTarget(false);
    auto* window = root->AddComponent<LoadingWindow>();
    window->Configure(value, background, title);
    return window;
}

// Builds the dialog with two switches and the camera slider. The window receives the controls in
// Configure, while the two buttons call it directly.
SettingsWindow* BuildSettingsWindow(arena::GameObject* canvas) {
    arena::GameObject* root = Ui::Panel(canvas, "SettingsWindow", Ui::Stretch(), false);
    auto* window = root->AddComponent<SettingsWindow>();
    arena::GameObject* panel = Modal(root, {1100, 820}, "Settings");
    // The name is both the caption and the start of the object's name: "Sound" gives "SoundLabel".
    // The pivot is at mid-height, so y is the row's centre, and the control on the right must be
    // given the same y.
    auto row = [panel](const char* name, float y) {
        arena::Text* label = Ui::Label(panel, std::string(name) + "Label", Place{{0, 1}, {0, 1}, {70, y}, {420, 80}, {0, 0.5f}}, name, 50, kWhite);
        label->SetAlignment(arena::Alignment::MiddleLeft);
    };
    row("Sound", -200);
    // The pivot on the right edge lines the controls up 70 units from the panel's side. They are
    // 120 high in rows 150 apart, so 30 units stay free between them.
    arena::Toggle* sounds = Switch(panel, "SoundToggle", Place{{1, 1}, {1, 1}, {-70, -200}, {250, kControl - 10}, {1, 0.5f}});
    row("Vibration", -350);
    arena::Toggle* vibro = Switch(panel, "VibrationToggle", Place{{1, 1}, {1, 1}, {-70, -350}, {250, kControl - 10}, {1, 0.5f}});
    row("Camera", -500);
    // The track's object becomes the slider. Fill and handle ignore raycasts, so a drag that
    // starts on either of them still reaches it.
    arena::Image* track = Ui::ImageWidget(panel, "Sensitivity", Place{{1, 1}, {1, 1}, {-70, -500}, {560, kControl - 10}, {1, 0.5f}}, kQuiet);
    arena::Image* fill = Ui::ImageWidget(track->Owner(), "Fill", Ui::Stretch(), kAction);
    fill->SetType(arena::ImageType::Filled);
    fill->SetFillMethod(arena::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    // Anchored to the track's full height plus 20, so the handle sticks out by 10 units above and
    // below; its width is fixed at 44.
    arena::Image* handle = Ui::ImageWidget(track->Owner(), "Handle", Place{{0, 0}, {0, 1}, {0, 0}, {44, 20}, {0.5f, 0.5f}}, kWhite);
    handle->SetRaycastTarget(false);
    auto* slider = track->Owner()->AddComponent<arena::Slider>();
    const TemplateTuning::Settings& tuning = TemplateTuning::Get().settings;
    // Set before the window gets the slider, so a sensitivity applied by the window meets the
    // tuned limits.
    slider->SetRange(tuning.sensitivityMin, tuning.sensitivityMax);
    slider->SetTargetGraphic(track);
    slider->SetFillImage(fill);
    slider->SetHandle(handle->GetRect());
    Ui::TextButton(panel, "MenuButton", At({0.5f, 0}, {-230, 110}, {400, kControl}), "Menu", kQuiet)
        ->OnClick.Subscribe([window] { window->GoToMenu(); });
    Ui::TextButton(panel, "CloseButton", At({0.5f, 0}, {230, 110}, {400, kControl}), "Close", kAction)
        ->OnClick.Subscribe([window] { window->Hide(); });
    window->Configure(sounds, vibro, slider);
    return window;
}

// Builds the dialog for editing the name: an input field, a line for hints and the buttons. The
// save button is passed to the window as well as subscribed to it, so the window can change the
// button's state.
ProfileWindow* BuildProfileWindow(arena::GameObject* canvas) {
    arena::GameObject* root = Ui::Panel(canvas, "ProfileWindow", Ui::Stretch(), false);
    auto* window = root->AddComponent<ProfileWindow>();
    arena::GameObject* panel = Modal(root, {1200, 700}, "Your name");
    arena::Image* fieldBack = Ui::ImageWidget(panel, "NameField", At({0.5f, 1}, {0, -250}, {1000, kControl + 10}), Color{0, 0, 0, 0.5f});
    // Text and placeholder share one rectangle with 30 units free at the sides, so typed text
    // begins exactly where the placeholder did.
    arena::Text* text = Ui::Label(fieldBack->Owner(), "Text", Fill({0, 0}, {1, 1}, {0, 0}, {-60, 0}), "", 60, kWhite);
    text->SetAlignment(arena::Alignment::MiddleLeft);
    arena::Text* placeholder = Ui::Label(fieldBack->Owner(), "Placeholder", Fill({0, 0}, {1, 1}, {0, 0}, {-60, 0}), "Type a name", 60, kDim);
    placeholder->SetAlignment(arena::Alignment::MiddleLeft);
    auto* field = fieldBack->Owner()->AddComponent<arena::InputField>();
    field->SetTargetGraphic(fieldBack);
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    // Takes the limit from the name rules, so the field and the rules cannot drift apart.
    field->SetCharacterLimit(PlayerNameRules::kMaxCharacters);
    // Starts empty, in a light red; the window is given it to fill.
    arena::Text* hint = Ui::Label(panel, "Hint", At({0.5f, 1}, {0, -370}, {1000, 60}), "", 40, Color{1, 0.55f, 0.45f, 1});
    arena::Button* save = Ui::TextButton(panel, "SaveButton", At({0.5f, 0}, {230, 110}, {400, kControl}), "Save", kAction);
    save->OnClick.Subscribe([window] { window->Save(); });
    Ui::TextButton(panel, "CloseButton", At({0.5f, 0}, {-230, 110}, {400, kControl}), "Close", kQuiet)
        ->OnClick.Subscribe([window] { window->Hide(); });
    window->Configure(field, save, hint);
    return window;
}

} // namespace Content
