/*
 * Lays out the page that lists nextbots and the button that shows it. BuildNextbotsWindow makes
 * the fixed frame (shade, panel, masked scroll list, status line, Close button), then hands the
 * window the empty list, the status text and BuildRow, so the rows themselves are made later, by
 * calling that function. The window and its button share no pointer: they meet only through the
 * canvas.
 */
#include "content/NextbotScreens.h"

#include "content/MenuPalette.h"
#include "content/UiBuild.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/NextbotsWindow.h"

namespace Content {

namespace {

using arena::Color;
using Ui::At;
using Ui::Place;
using namespace MenuPalette;

// Used both as the row's own height and as the height the layout group asks for; the 120 high
// picture leaves 10 free above and below.
constexpr float kRowHeight = 140;

arena::Toggle* BuildRow(arena::GameObject* list, const std::string& name, const std::string& picture, bool custom) {
    arena::GameObject* row = Ui::ImageWidget(list, "Row", At({0.5f, 1}, {0, 0}, {1000, kRowHeight}), kRow)->Owner();
    // Background and picture take no pointer rays, so a press on them falls through to the list's
    // "Hit" image behind.
    row->GetComponent<arena::Image>()->SetRaycastTarget(false);
    row->AddComponent<arena::LayoutElement>()->SetPreferredHeight(kRowHeight);
    Ui::ImageWidget(row, "Picture", At({0, 0.5f}, {80, 0}, {120, 120}), kWhite, picture)->SetRaycastTarget(false);
    // The name starts 170 in and is 520 narrower than the row, so it ends 350 short of the right
    // edge; the switch fills the stretch from 280 to 30 before that edge.
    arena::Text* label = Ui::Label(row, "Name", Place{{0, 0}, {1, 1}, {170, 0}, {-520, 0}, {0, 0.5f}}, name, 52, kWhite);
    label->SetAlignment(arena::Alignment::MiddleLeft);
    label->GetRect()->SetAnchors({0, 0}, {1, 1});
    if (custom) Ui::Label(row, "Yours", At({1, 0.5f}, {-380, 0}, {160, 60}), "yours", 36, kChoice);
    return Ui::Switch(row, "Switch", Place{{1, 0.5f}, {1, 0.5f}, {-30, 0}, {250, kControl - 20}, {1, 0.5f}}, kAction, kQuiet, kDim);
}

} // namespace

NextbotsWindow* BuildNextbotsWindow(arena::GameObject* canvas) {
    arena::GameObject* root = Ui::Panel(canvas, "NextbotsWindow", Ui::Stretch(), false);
    auto* window = root->AddComponent<NextbotsWindow>();
    Ui::ImageWidget(root, "Shade", Ui::Stretch(), kShade);
    arena::GameObject* panel = Ui::ImageWidget(root, "Panel", At({0.5f, 0.5f}, {0, 0}, {1400, 1000}), Color{0.1f, 0.11f, 0.16f, 0.98f})->Owner();
    Ui::Label(panel, "Title", At({0.5f, 1}, {0, -65}, {1300, 90}), "Nextbots", 64, kWhite);

    // Stretched over the 1400 by 1000 panel and shrunk by 80 and 380, the view is 1320 by 620,
    // raised 60 to leave room for the status line and Close.
    arena::GameObject* view = Ui::Panel(panel, "List", Place{{0, 0}, {1, 1}, {0, 60}, {-80, -380}, {0.5f, 0.5f}});
    Ui::ImageWidget(view, "Hit", Ui::Stretch(), Color{0, 0, 0, 0.25f});
    view->AddComponent<arena::RectMask>();
    // Pinned by its top edge with no height of its own, so it grows downwards as rows are added
    // and the first row stays at the top.
    arena::GameObject* content = Ui::Panel(view, "Items", Place{{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
    auto* layout = content->AddComponent<arena::VerticalLayoutGroup>();
    layout->SetSpacing(8);
    layout->SetControlChildSize(true, true);
    layout->SetFitContent(true);
    auto* scroll = view->AddComponent<arena::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetContent(content->GetComponent<arena::RectTransform>());

    arena::Text* status = Ui::Label(panel, "Status", At({0.5f, 0}, {0, 200}, {1300, 60}), "", 38, kDim);
    Ui::TextButton(panel, "CloseButton", At({0.5f, 0}, {0, 95}, {400, kControl}), "Close", kAction)
        ->OnClick.Subscribe([window] { window->Hide(); });
    window->Configure(content->GetComponent<arena::RectTransform>(), status, BuildRow);
    return window;
}

void BuildNextbotsButton(arena::GameObject* topBar, arena::GameObject* canvas) {
    Ui::TextButton(topBar, "NextbotsButton", Place{{0.5f, 1}, {0.5f, 1}, {0, -10}, {420, kControl}, {0.5f, 1}}, "Nextbots", kQuiet)
        ->OnClick.Subscribe([canvas] {
            // Looked up at each click, so the button may be built before the page; a canvas
            // without the page leaves the click without effect.
            if (NextbotsWindow* page = canvas->GetComponentInChildren<NextbotsWindow>(true)) page->Show();
        });
}

} // namespace Content
