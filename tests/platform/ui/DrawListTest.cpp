/*
 * Builds small widget trees and checks the flat list CollectDrawList makes from them: its order,
 * the colours after group opacity, and the clip rectangles. UiTest supplies the screen, the canvas
 * and the box helpers. No frame is run before collecting, so the list has to reflect the tree as
 * it stands, and a reused vector has to lose its old items.
 */
#include "UiFixture.h"

namespace arena::test {
namespace {

using DrawListTest = UiTest;

TEST_F(DrawListTest, ItemsComeInDrawOrderWithGroupOpacityMultiplied) {
    RectTransform* panel = Panel("panel", *root, {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto* outer = Add<CanvasGroup>(panel);
    outer->SetAlpha(0.5f);
    RectTransform* icon = Panel("icon", *panel, {0, 0}, {0, 0}, {50, 50});
    icon->Owner()->GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
    RectTransform* inner = Box("inner", *panel, {1, 1}, {0, 0}, {50, 50});
    Add<CanvasGroup>(inner)->SetAlpha(0.5f);
    auto* label = Add<Text>(Box("label", *inner, {0.5f, 0.5f}, {0, 0}, {50, 50}));
    Canvas* overlay = Ui::CreateCanvas(engine.GetScene(), "Overlay", 3);
    overlay->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    RectTransform* top = Panel("top", *overlay->GetRect(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    // Created after `top` but on the lower canvas, so canvas order has to outrank creation order.
    RectTransform* early = Panel("early", *root, {0, 0}, {20, 20}, {10, 10});

    std::vector<UiDrawItem> items;
    CollectDrawList(items);
    // `inner` has no graphic and adds no item; it still halves the opacity of `label`: 1 * 0.5 *
    // 0.5 = 0.25.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].graphic->Owner(), panel->Owner());
    EXPECT_EQ(items[1].graphic->Owner(), icon->Owner());
    EXPECT_EQ(items[2].graphic, label);
    EXPECT_EQ(items[3].graphic->Owner(), early->Owner());
    EXPECT_EQ(items[4].graphic->Owner(), top->Owner()); // the higher canvas last
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.4f);
    EXPECT_FLOAT_EQ(items[2].color.a, 0.25f);
    EXPECT_FLOAT_EQ(items[1].color.r, 1);
    EXPECT_FLOAT_EQ(label->EffectiveColor().a, 0.25f);

    outer->SetAlpha(0);
    CollectDrawList(items);
    ASSERT_EQ(items.size(), 2u); // the transparent subtree is left out
    EXPECT_EQ(items[0].graphic->Owner(), early->Owner());
}

TEST_F(DrawListTest, MasksClipTheirChildren) {
    RectTransform* view = Panel("view", *root, {0.5f, 0.5f}, {0, 0}, {200, 100});
    Add<RectMask>(view);
    Panel("row", *view, {0.5f, 0.5f}, {0, 80}, {200, 100});
    std::vector<UiDrawItem> items;
    CollectDrawList(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].clipped);
    EXPECT_TRUE(items[1].clipped);
    // The clip is the rect of `view`, while screenRect stays uncut: the row's centre is at y 250 +
    // 80 = 330, so it spans 280 to 380.
    ExpectRect(items[1].clip, {400, 200}, {600, 300});
    ExpectRect(items[1].screenRect, {400, 280}, {600, 380});
}

} // namespace
} // namespace arena::test
