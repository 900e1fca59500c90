/*
 * Checks which widget a screen point hits and where the pointer events that follow are delivered.
 * The fixture lays out three overlapping panels, and the tests probe points chosen to lie in known
 * combinations of them. Raycast tests cover drawing order, canvases, groups, masks and scale; the
 * later tests send down, move and up through the event system and read what a PointerRecorder on a
 * panel received.
 */
#include <functional>

#include "UiFixture.h"

namespace arena::test {
namespace {

// Two overlapping panels: `under` first, `over` later (drawn on top), and a
// child of `under` that pokes out to the left.
class HitTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        under = Panel("under", *root, {0.5f, 0.5f}, {0, 0}, {200, 200});   // 400..600 x 150..350
        underChild = Panel("underChild", *under, {0, 0.5f}, {0, 0}, {100, 40}); // 350..450 x 230..270
        over = Panel("over", *root, {0.5f, 0.5f}, {50, 0}, {200, 200});    // 450..650 x 150..350
    }
    GameObject* HitAt(Vec2 p) const { return events.Raycast(p); }

public: // reached from the table's lambdas
    RectTransform* under = nullptr;
    RectTransform* underChild = nullptr;
    RectTransform* over = nullptr;
};

TEST_F(HitTest, LaterSiblingsAndChildrenAreHitFirst) {
    EXPECT_EQ(HitAt({500, 250}), over->Owner());         // inside all three
    EXPECT_EQ(HitAt({440, 260}), underChild->Owner());   // child above its parent
    EXPECT_EQ(HitAt({420, 200}), under->Owner());
    EXPECT_EQ(HitAt({700, 250}), nullptr);

    over->GetTransform().SetAsFirstSibling();
    // A changed sibling order is not signalled to the widgets, so a frame has to pass before the
    // query. `under` then wins at x 500, because its child ends at 450.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(HitAt({500, 250}), under->Owner());
}

TEST_F(HitTest, CanvasesAreHitInDescendingSortOrder) {
    Canvas* overlay = Ui::CreateCanvas(engine.GetScene(), "Overlay", 5);
    overlay->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    RectTransform* cover = Panel("cover", *overlay->GetRect(), {0.5f, 0.5f}, {0, 0}, {1000, 500});
    EXPECT_EQ(HitAt({500, 250}), cover->Owner());
    // Now below the fixture's canvas, so `over` is hit again although `cover` fills the screen. No
    // frame is needed for a new sort order.
    overlay->SetSortOrder(-1);
    EXPECT_EQ(HitAt({500, 250}), over->Owner());
}

TEST_F(HitTest, WidgetsThatDoNotTakePointersLetThemThrough) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument, so the table can be built once while the panels are
        // made anew for each case.
        std::function<void(HitTest&)> change;
        bool overStillHit;
    };
    const Case cases[] = {
        {"object inactive", [](HitTest& t) { t.over->Owner()->SetActive(false); }, false},
        {"image disabled", [](HitTest& t) { t.over->Owner()->GetComponent<Image>()->SetEnabled(false); }, false},
        {"not a raycast target", [](HitTest& t) { t.over->Owner()->GetComponent<Image>()->SetRaycastTarget(false); }, false},
        {"group lets pointers through", [](HitTest& t) { Add<CanvasGroup>(t.over)->SetBlocksRaycasts(false); }, false},
        {"transparent group still blocks", [](HitTest& t) { Add<CanvasGroup>(t.over)->SetAlpha(0); }, true},
        {"disabled group has no effect",
         [](HitTest& t) {
             auto* g = Add<CanvasGroup>(t.over);
             g->SetBlocksRaycasts(false);
             g->SetEnabled(false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas::SetScreenSize({1000, 500});
        engine.GetScene().Clear();
        // Run again by hand for a new canvas and panels; it also resets `under` and `over`, which
        // would otherwise still point into the cleared scene.
        SetUp();
        c.change(*this);
        // The point lies in `over` and `under` but not in `underChild`, so a hit that passes
        // through `over` lands on `under`.
        EXPECT_EQ(HitAt({500, 250}), c.overStillHit ? over->Owner() : under->Owner());
    }
}

TEST_F(HitTest, ABlockingGroupAboveCutsOutTheWholeSubtree) {
    auto* group = Add<CanvasGroup>(under);
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt({440, 260}), nullptr); // the child too
}

TEST_F(HitTest, RectMaskClipsHitsOfItsChildren) {
    Add<RectMask>(under);
    EXPECT_EQ(HitAt({420, 260}), underChild->Owner()); // inside the mask
    EXPECT_EQ(HitAt({370, 260}), nullptr);              // the part outside it
}

TEST_F(HitTest, ScaledWidgetsAreHitOnTheirScaledRect) {
    over->Owner()->SetActive(false);
    // The scale works about the centre (500, 250). The child's centre sits on the parent's left
    // edge, now x 450, and its width drops to 50, giving 425 to 475. `over` is inactive because it
    // would cover two of the points.
    under->GetTransform().SetLocalScale(Vec3(0.5f, 0.5f, 1)); // 450..550 x 200..300
    EXPECT_EQ(HitAt({420, 250}), nullptr);
    EXPECT_EQ(HitAt({460, 250}), underChild->Owner()); // child shrinks with it: 425..475
    EXPECT_EQ(HitAt({540, 210}), under->Owner());
}

TEST_F(HitTest, HandlersAreFoundOnAncestorsAndKeepThePointerUntilUp) {
    auto* recorder = Add<PointerRecorder>(under);
    events.PointerDown(3, {440, 260}); // hits underChild, handled by under
    events.PointerMove(3, {460, 270});
    events.PointerMove(3, {900, 100}); // far outside: still dragging
    events.PointerUp(3, {900, 100});

    // No click follows, as the release at (900, 100) is outside the widgets. In the next test a
    // drag of 10 that ends on the same widget still clicks.
    EXPECT_EQ(recorder->Kinds(), "down drag drag up");
    const auto& log = recorder->log;
    EXPECT_EQ(log[0].data.pressTarget, underChild->Owner());
    EXPECT_EQ(log[0].data.pointerId, 3);
    EXPECT_EQ(log[1].data.delta, Vec2(20, 10));
    // The delta counts from the previous event, (900 - 460, 100 - 270), while pressPosition keeps
    // the point of the press.
    EXPECT_EQ(log[2].data.delta, Vec2(440, -170));
    EXPECT_EQ(log[2].data.pressPosition, Vec2(440, 260));
    EXPECT_FALSE(events.IsPointerDown(3));
}

TEST_F(HitTest, TwoPointersAreTrackedApart) {
    auto* a = Add<PointerRecorder>(under);
    auto* b = Add<PointerRecorder>(over);
    // Each press lies in one panel alone: x 420 is left of `over`, and x 620 is right of `under`.
    events.PointerDown(1, {420, 200});
    events.PointerDown(2, {620, 200});
    events.PointerMove(2, {630, 200});
    events.PointerUp(1, {420, 200});
    events.PointerUp(2, {630, 200});
    EXPECT_EQ(a->Kinds(), "down up click");
    EXPECT_EQ(b->Kinds(), "down drag up click");
}

TEST_F(HitTest, AHandlerDestroyedWhilePressedIsSkipped) {
    std::vector<std::string> delivered;
    auto* recorder = Add<PointerRecorder>(over);
    // The recorder's own log goes with it, so the events are read from this local vector after the
    // destroy.
    recorder->sink = &delivered;
    events.PointerDown(0, {500, 250});
    // Removes the component alone; the panel and its Image stay, so the pointer is still over a
    // widget. The move and the up reach no handler, yet the up must still end the press.
    engine.GetScene().Destroy(recorder);
    engine.Frame(1.0f / 60);
    events.PointerMove(0, {510, 250});
    events.PointerUp(0, {510, 250});
    EXPECT_EQ(delivered, std::vector<std::string>{"down"});
    EXPECT_FALSE(events.IsPointerDown(0));
}

} // namespace
} // namespace arena::test
