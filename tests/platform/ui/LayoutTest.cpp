/*
 * Checks where rects end up on the canvas and on the screen: from anchors, pivot and size, from
 * the canvas scale, from transform scale, and from vertical and horizontal layout groups. Most
 * tests set properties and query a rect straight away, without running a frame, so a query has to
 * bring the layout up to date itself. A changed sibling order is the exception and needs a rebuild
 * or a new frame.
 */
#include <cmath>

#include "UiFixture.h"

namespace arena::test {
namespace {

using LayoutTest = UiTest;

struct AnchorCase {
    const char* name;
    // sizeDelta is added to the span between the anchors. With equal anchors it is the size
    // itself; stretched over 1000, a delta of -20 gives a width of 980.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 expectedMin, expectedMax;
};

TEST_F(LayoutTest, AnchoredRectsResolveInsideTheCanvas) {
    const AnchorCase cases[] = {
        {"fixed at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225}, {550, 275}},
        {"fixed at bottom-left, offset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {"pivot top-right at top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {890, 440}, {990, 490}},
        {"stretched with an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {990, 480}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 420}, {1000, 500}},
        {"stretched, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}, {5, 5}, {995, 495}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = Ui::CreateElement(c.name, *root);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        // The earlier elements stay under the root, which has no layout group, so they don't move
        // this one.
        ExpectRect(rt->CanvasRect(), c.expectedMin, c.expectedMax);
    }
}

TEST_F(LayoutTest, NestedRectsFollowAParentThatChangesSize) {
    RectTransform* parent = Box("parent", *root, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform* child = Ui::CreateElement("child", *parent);
    child->Stretch(10, 10, 10, 10);
    // Anchor and pivot are both the bottom-right corner, so the box stays in that corner of
    // `child` when the sizes change.
    RectTransform* corner = Box("corner", *child, {1, 0}, {0, 0}, {50, 50}, {1, 0});

    ExpectRect(child->CanvasRect(), {310, 160}, {690, 340});
    ExpectRect(corner->CanvasRect(), {640, 160}, {690, 210});
    // Measured from the centre of `child` at x 500 to the corner's own pivot at x 690.
    EXPECT_NEAR(corner->LocalPosition().x, 690 - 500, 1e-3f);

    parent->SetSizeDelta({600, 300});
    // The parent now spans 200 to 800 by 100 to 400, and the inset of 10 holds on all sides.
    ExpectRect(child->CanvasRect(), {210, 110}, {790, 390});
    ExpectRect(corner->CanvasRect(), {740, 110}, {790, 160});

    // SetSize keeps the stretch anchors and solves the size delta.
    child->SetSize({100, 100});
    // The parent spans 600 by 300, so the size delta has to become (-500, -200) to leave 100 by
    // 100.
    ExpectRect(child->CanvasRect(), {450, 200}, {550, 300});
}

TEST_F(LayoutTest, CanvasScaleFactorFollowsTheScreen) {
    struct Case {
        Vec2 screen;
        float match;
        float factor;
    } cases[] = {
        {{960, 540}, 0.5f, 0.5f},   // same aspect: any match
        {{1920, 540}, 0.0f, 1.0f},  // wide screen following the width
        {{1920, 540}, 1.0f, 0.5f},  // ... or the height
        {{1920, 540}, 0.5f, std::sqrt(0.5f)},
    };
    canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1920, 1080});
    RectTransform* box = Box("box", *root, {0.5f, 0.5f}, {0, 0}, {200, 100});
    for (const Case& c : cases) {
        Canvas::SetScreenSize(c.screen);
        canvas->SetMatchWidthOrHeight(c.match);
        // For a 1920 x 540 screen the width ratio is 1 and the height ratio 0.5. A match of 0.5
        // gives their geometric mean, about 0.707, and not the average 0.75.
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-5f);
        const Rect screen = box->ScreenRect();
        // The box keeps its 200 canvas units and the factor turns them into pixels: 100 at a
        // factor of 0.5.
        EXPECT_NEAR(screen.Width(), 200 * c.factor, 1e-3f);
        EXPECT_NEAR(screen.Center().x, c.screen.x / 2, 1e-3f);
        EXPECT_NEAR(screen.Center().y, c.screen.y / 2, 1e-3f);
    }
}

TEST_F(LayoutTest, TransformScaleWorksAboutThePivotDownTheTree) {
    RectTransform* parent = Box("parent", *root, {0.5f, 0.5f}, {0, 0}, {100, 100});
    RectTransform* child = Box("child", *parent, {1, 1}, {0, 0}, {20, 20});
    parent->GetTransform().SetLocalScale(Vec3(2, 2, 1));

    ExpectRect(parent->CanvasRect(), {450, 200}, {550, 300}); // layout is unscaled
    ExpectRect(parent->ScreenRect(), {400, 150}, {600, 350});
    // The child's centre is 50 right of and above the parent's pivot. Doubled, that puts it at
    // (600, 350), and its side grows from 20 to 40.
    ExpectRect(child->ScreenRect(), {580, 330}, {620, 370});
}

TEST_F(LayoutTest, ScreenPositionRoundTripsUnderScaledCanvasAndParent) {
    canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    canvas->SetConstantScaleFactor(0.5f);
    RectTransform* parent = Box("parent", *root, {0.25f, 0.75f}, {30, -20}, {300, 200});
    parent->GetTransform().SetLocalScale(Vec3(2, 1.5f, 1));
    RectTransform* button = Box("button", *parent, {0, 0}, {10, 10}, {50, 50}, {0.2f, 0.8f});

    // The setter has to undo the canvas factor of 0.5 and the parent's uneven scale of 2 by 1.5.
    // The differing factors and the off-centre pivot would show a mix-up of the axes.
    button->SetScreenPosition({123, 321});
    EXPECT_NEAR(button->ScreenPosition().x, 123, 1e-3f);
    EXPECT_NEAR(button->ScreenPosition().y, 321, 1e-3f);
}

class LayoutGroupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Pinned by its top-left corner with no height of its own, so fitting the content makes it
        // grow downwards from y 500.
        content = Box("content", *root, {0, 1}, {0, 0}, {300, 0}, {0, 1});
        group = Add<VerticalLayoutGroup>(content);
        group->SetPadding({10, 10, 5, 5});
        group->SetSpacing(10);
        group->SetControlChildSize(true, true);
        group->SetFitContent(true);
        for (int i = 0; i < 3; ++i) rows[i] = Box(std::string("row").append(std::to_string(i)), *content, {0.5f, 0.5f}, {0, 0}, {50, 40});
        // The preferred height replaces the box's 40 for this row; the other two have no
        // LayoutElement and keep their 40.
        Add<LayoutElement>(rows[2])->SetPreferredHeight(60);
    }
    RectTransform* content = nullptr;
    VerticalLayoutGroup* group = nullptr;
    RectTransform* rows[3] = {};
};

TEST_F(LayoutGroupTest, RowsStackTopDownAndTheContentFitsThem) {
    // The height is 5 + 40 + 10 + 40 + 10 + 60 + 5 = 170, so the bottom is at 500 - 170. Rows take
    // the width less the padding of 10 on either side.
    ExpectRect(content->CanvasRect(), {0, 330}, {300, 500});
    ExpectRect(rows[0]->CanvasRect(), {10, 455}, {290, 495});
    ExpectRect(rows[1]->CanvasRect(), {10, 405}, {290, 445});
    ExpectRect(rows[2]->CanvasRect(), {10, 335}, {290, 395});
}

TEST_F(LayoutGroupTest, InactiveAndIgnoredRowsTakeNoSpace) {
    rows[0]->Owner()->SetActive(false);
    Add<LayoutElement>(rows[1])->SetIgnoreLayout(true);
    ExpectRect(rows[2]->CanvasRect(), {10, 435}, {290, 495});
    // One row counts, so there is no spacing: 5 + 60 + 5 = 70.
    ExpectRect(content->CanvasRect(), {0, 430}, {300, 500});
}

TEST_F(LayoutGroupTest, SiblingOrderIsPickedUpByRebuildOrByTheNextFrame) {
    // This query settles the layout in the old order, so the reordering below has something stale
    // to replace.
    ExpectRect(rows[2]->CanvasRect(), {10, 335}, {290, 395});
    rows[2]->GetTransform().SetAsFirstSibling();
    canvas->RebuildLayout();
    ExpectRect(rows[2]->CanvasRect(), {10, 435}, {290, 495});
    ExpectRect(rows[0]->CanvasRect(), {10, 385}, {290, 425});

    // Not signalled to the widgets: found by the first query of a later frame.
    rows[0]->GetTransform().SetAsFirstSibling();
    engine.Frame(1.0f / 60);
    ExpectRect(rows[0]->CanvasRect(), {10, 455}, {290, 495});
}

TEST_F(LayoutGroupTest, NewRowsInstantiatedUnderTheContentAreLaidOut) {
    (void)content->CanvasRect();
    // The query before this settled the layout for three rows. A new child has to invalidate it
    // without a frame: 10 of spacing and 20 of height take the content from 170 to 200.
    RectTransform* extra = Box("extra", *content, {0.5f, 0.5f}, {0, 0}, {50, 20});
    ExpectRect(extra->CanvasRect(), {10, 305}, {290, 325});
    ExpectRect(content->CanvasRect(), {0, 300}, {300, 500});
}

TEST_F(LayoutTest, HorizontalGroupCentresRowsAcross) {
    RectTransform* bar = Box("bar", *root, {0, 0}, {0, 0}, {400, 100}, {0, 0});
    auto* h = Add<HorizontalLayoutGroup>(bar);
    h->SetSpacing(20);
    // ControlChildSize is left alone here and the boxes keep their own sizes. Across the bar, a
    // height of 40 centred in 100 starts at 30, and one of 60 at 20.
    h->SetChildAlignment(Alignment::MiddleCenter);
    RectTransform* a = Box("a", *bar, {0.5f, 0.5f}, {0, 0}, {100, 40});
    RectTransform* b = Box("b", *bar, {0.5f, 0.5f}, {0, 0}, {60, 60});
    // 100 + 20 + 60 = 180 wide, centred in 400: starts at 110.
    ExpectRect(a->CanvasRect(), {110, 30}, {210, 70});
    ExpectRect(b->CanvasRect(), {230, 20}, {290, 80});
}

} // namespace
} // namespace arena::test
