/*
 * Checks how dragging and setting the normalized position move a ScrollRect's content, and that
 * both stop at the ends. Each test calls Build with a content height, then sends whole press, move
 * and release gestures or sets the position. Position 1 is the top and 0 the bottom, and the
 * changes reported through OnValueChanged are collected in `reported`.
 */
#include "UiFixture.h"

namespace arena::test {
namespace {

// A 300-unit-high viewport (100..400 of the screen) over a list whose height
// the test chooses.
class ScrollTest : public UiTest {
protected:
    void Build(float contentHeight) {
        view = Panel("view", *root, {0.5f, 0.5f}, {0, 0}, {400, 300}); // 300..700 x 100..400
        Add<RectMask>(view);
        scroll = Add<ScrollRect>(view);
        scroll->SetHorizontal(false);
        content = Box("content", *view, {0, 1}, {0, 0}, {400, contentHeight}, {0, 1});
        Add<Image>(content);
        scroll->SetContent(content);
        // Subscribed last, so changes during the setup are not in `reported`.
        scroll->OnValueChanged.Subscribe([this](Vec2 p) { reported.push_back(p.y); });
    }
    void Drag(Vec2 from, Vec2 to) {
        events.PointerDown(0, from);
        events.PointerMove(0, to);
        events.PointerUp(0, to);
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> reported;
};

TEST_F(ScrollTest, DraggingScrollsWithinTheContent) {
    Build(1000); // 700 hidden below the viewport
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);

    Drag({500, 200}, {500, 340}); // finger up by 140: 140 of 700 scrolled
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.8f, 1e-5f);
    // The top edge of the content started at the viewport's top, 400, and moved up by the same
    // 140.
    EXPECT_NEAR(content->CanvasRect().max.y, 540, 1e-3f);

    // Three drags of 279 on top of 140 would make 977, well over the range of 700, so the position
    // has to stop at 0.
    Drag({500, 120}, {500, 399}); // up by 279 more, then far beyond the bottom
    Drag({500, 120}, {500, 399});
    Drag({500, 120}, {500, 399});
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);
    EXPECT_NEAR(content->CanvasRect().min.y, 100, 1e-3f);

    Drag({500, 399}, {500, 101});
    Drag({500, 399}, {500, 101});
    Drag({500, 399}, {500, 101});
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
    EXPECT_NEAR(content->CanvasRect().max.y, 400, 1e-3f);
    EXPECT_FLOAT_EQ(reported.back(), 1);
}

TEST_F(ScrollTest, NormalizedPositionPlacesTheContent) {
    Build(1000);
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of the 700 hidden units lie above the viewport.
    EXPECT_NEAR(content->CanvasRect().max.y, 400 + 350, 1e-3f);
    scroll->SetVerticalNormalizedPosition(-3);
    EXPECT_NEAR(content->CanvasRect().min.y, 100, 1e-3f);
    // Each of the two calls reports once, the clamped one too.
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(ScrollTest, ContentShorterThanTheViewportStaysAtTheTop) {
    Build(200);
    Drag({500, 300}, {500, 390});
    EXPECT_NEAR(content->CanvasRect().max.y, 400, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
    // With nothing hidden there is no range to scroll, so the drag changes nothing and reports
    // nothing.
    EXPECT_TRUE(reported.empty());
}

TEST_F(ScrollTest, DragsAreMeasuredInCanvasUnits) {
    canvas->SetConstantScaleFactor(0.5f); // the 1000 x 500 screen is a 2000 x 1000 canvas
    Build(1000);
    // Taken from the screen rect, because on this canvas the positions noted in Build are not
    // pixels.
    const Vec2 viewCentre = view->ScreenRect().Center();
    Drag(viewCentre, viewCentre + Vec2(0, 35)); // 35 pixels are 70 units
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1 - 70.0f / 700, 1e-5f);
}

} // namespace
} // namespace arena::test
