/*
 * Draws small widget trees through the real renderer and checks the pixels read back, together
 * with the renderer's counts of images, texts and skipped widgets. Each test builds its widgets
 * under the fixture's root, calls Draw and then samples points or counts bright pixels; several
 * change a widget and draw again to compare. Positions are pixels from the bottom-left, relative
 * to the parent's corner, so the expected places can be worked out by hand. Pixels are refreshed
 * only by Draw, so a change to a widget shows in the checks only after another call.
 */
#include "DrawFixture.h"

#include "platform/render/TextureCache.h"

namespace arena::test {
namespace {

const Rgb kBack = ToRgb(DrawTest::kBackground);

TEST_F(DrawTest, AButtonShowsItsColourAndItsLabelInsideItsRect) {
    const Color orange{0.9f, 0.45f, 0.1f, 1};
    Image* image = Panel("button", *root, {60, 50}, {160, 70}, orange);
    image->Owner()->AddComponent<Button>();
    Label("PLAY", *image->GetRect(), {0, 0}, {160, 70}, 32);
    Draw();

    // The button covers x 60 to 220 and y 50 to 120. These points lie 3 to 5 pixels inside its
    // corners, clear of the label, and the next set lies 2 or 3 pixels outside its edges.
    for (const Vec2 p : {Vec2(63, 53), Vec2(216, 116), Vec2(64, 115), Vec2(215, 54)})
        EXPECT_TRUE(At(int(p.x), int(p.y)).Near(ToRgb(orange), 2)) << "at " << p.x << "," << p.y << ": " << At(int(p.x), int(p.y));
    for (const Vec2 p : {Vec2(58, 85), Vec2(222, 85), Vec2(140, 47), Vec2(140, 123)})
        EXPECT_EQ(At(int(p.x), int(p.y)), kBack) << "at " << p.x << "," << p.y;

    Rect box;
    const int text = Count({60, 50}, {220, 120}, Whitish, &box);
    EXPECT_GT(text, 100);
    // Equal counts for the button and the whole frame mean that no letter spills over the edge.
    EXPECT_EQ(Count({0, 0}, {float(kWidth), float(kHeight)}, Whitish), text); // none outside the button
    // Centred: the ink's middle near the rect's middle.
    EXPECT_NEAR(box.Center().x, 140, 4);
    EXPECT_NEAR(box.Center().y, 85, 6);
    EXPECT_GT(box.Height(), 16); // drawn at about its 32-pixel size, not the atlas's
    EXPECT_EQ(ui->Stats().images, 1);
    EXPECT_EQ(ui->Stats().texts, 1);
}

struct AlignCase {
    Alignment alignment;
    float x;   // where the ink's middle should be, 0 left .. 1 right of the rect
    float y;   // 0 bottom .. 1 top
};

TEST_F(DrawTest, TextSitsInItsRectAsAligned) {
    const AlignCase cases[] = {
        {Alignment::UpperLeft, 0, 1},   {Alignment::MiddleCenter, 0.5f, 0.5f}, {Alignment::LowerRight, 1, 0},
        {Alignment::UpperRight, 1, 1}, {Alignment::LowerLeft, 0, 0},
    };
    const Rect area{Vec2(20, 20), Vec2(300, 220)};
    Text* label = Label("Ab", *root, area.min, area.Size(), 24, Alignment::UpperLeft);
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        label->SetAlignment(c.alignment);
        Draw();
        Rect ink;
        // Without ink there is no box to measure, so the test stops here rather than comparing an
        // empty one.
        ASSERT_GT(Count(area.min, area.max, Whitish, &ink), 20);
        // The ink of two 24-pixel letters is about 30 x 18 pixels.
        const Vec2 expected = area.min + Vec2(c.x, c.y) * area.Size() + Vec2(15 - 30 * c.x, 12 - 24 * c.y);
        // LowerLeft, for example, expects the ink's middle at (20 + 15, 20 + 12) = (35, 32). At
        // the right or upper edge the offset changes sign, and for the centre it is zero.
        EXPECT_NEAR(ink.Center().x, expected.x, 8);
        EXPECT_NEAR(ink.Center().y, expected.y, 8);
    }
}

TEST_F(DrawTest, LaterSiblingsAndHigherCanvasesDrawOnTopAndInactiveOnesNot) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1};
    Panel("under", *root, {40, 40}, {100, 100}, red);
    Image* over = Panel("over", *root, {90, 90}, {100, 100}, green);
    Canvas* top = Ui::CreateCanvas(engine->GetScene(), "Top", 5);
    // Keeps one canvas unit equal to one pixel, so that this canvas shares coordinates with the
    // fixture's.
    top->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    Panel("topmost", *top->GetRect(), {120, 120}, {100, 100}, white);
    Draw();
    // The squares span 40 to 140, 90 to 190 and 120 to 220 on both axes. So 60 lies in red alone,
    // 100 in red and green, and 130 in all three, where the topmost must win.
    EXPECT_EQ(At(60, 60), ToRgb(red));
    EXPECT_EQ(At(100, 100), ToRgb(green));
    EXPECT_EQ(At(130, 130), ToRgb(white));

    over->Owner()->SetActive(false);
    top->SetEnabled(false);
    Draw();
    // With green inactive the red below it shows again; 160 was covered by green and white only,
    // so it falls back to the background.
    EXPECT_EQ(At(100, 100), ToRgb(red));
    EXPECT_EQ(At(160, 160), kBack);
}

TEST_F(DrawTest, GroupOpacityBlendsAndAMaskClips) {
    RectTransform* group = Box("group", *root, {20, 20}, {120, 120});
    group->Owner()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Panel("faded", *group, {0, 0}, {120, 120}, {1, 1, 1, 1});
    Image* view = Panel("view", *root, {180, 60}, {100, 100}, {0, 0, 0, 1});
    view->Owner()->AddComponent<RectMask>();
    // Relative to the view, the row covers x 130 to 330 and y 110 to 210 of the frame. The view
    // covers x 180 to 280 and y 60 to 160, so only x 180 to 280 and y 110 to 160 may show yellow.
    Panel("row", *view->GetRect(), {-50, 50}, {200, 100}, {1, 1, 0, 1}); // sticks out left, right and up
    Draw();

    const Rgb half = At(80, 80);
    // White at half opacity over the background (51, 102, 153) gives about (153, 178, 204). The
    // panel itself is opaque, so the fading comes from its group.
    EXPECT_TRUE(half.Near({(kBack.r + 255) / 2, (kBack.g + 255) / 2, (kBack.b + 255) / 2}, 3)) << half;
    EXPECT_EQ(At(200, 140), (Rgb{255, 255, 0}));  // the row inside the view
    EXPECT_EQ(At(200, 80), (Rgb{0, 0, 0}));       // the view below the row
    EXPECT_EQ(At(170, 140), kBack);               // the row left of the view: clipped
    EXPECT_EQ(At(290, 140), kBack);
    EXPECT_EQ(At(200, 170), kBack);
}

struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    // Sample points as fractions of the rect, and whether each is filled.
    std::vector<std::pair<Vec2, bool>> samples;
};

TEST_F(DrawTest, FilledImagesShowOnlyTheirFilledPart) {
    // Samples keep clear of the fill's edge: 0.3 from the right fills x above 0.7, so 0.9 is
    // filled and 0.5 is not. The radial cases fix the direction too: from the top, a quarter fills
    // the upper right and three quarters leave only the upper left empty, which is clockwise.
    const FillCase cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, FillOrigin::Left, 0.5f, {{{0.2f, 0.5f}, true}, {{0.8f, 0.5f}, false}}},
        {"horizontal from the right", FillMethod::Horizontal, FillOrigin::Right, 0.3f, {{{0.9f, 0.5f}, true}, {{0.5f, 0.5f}, false}}},
        {"vertical from the top", FillMethod::Vertical, FillOrigin::Top, 0.25f, {{{0.5f, 0.9f}, true}, {{0.5f, 0.6f}, false}}},
        {"radial quarter from the top", FillMethod::Radial360, FillOrigin::Top, 0.25f,
         {{{0.75f, 0.75f}, true}, {{0.25f, 0.75f}, false}, {{0.75f, 0.25f}, false}, {{0.25f, 0.25f}, false}}},
        {"radial three quarters from the top", FillMethod::Radial360, FillOrigin::Top, 0.75f,
         {{{0.75f, 0.75f}, true}, {{0.75f, 0.25f}, true}, {{0.25f, 0.25f}, true}, {{0.25f, 0.75f}, false}}},
        {"empty", FillMethod::Radial360, FillOrigin::Bottom, 0, {{{0.5f, 0.2f}, false}, {{0.8f, 0.8f}, false}}},
    };
    const Rect r{Vec2(80, 40), Vec2(240, 200)};
    Image* image = Panel("fill", *root, r.min, r.Size(), {0, 1, 0, 1});
    image->SetType(ImageType::Filled);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One image serves all the cases, so method, origin and amount are each set every time and
        // nothing carries over.
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        Draw();
        for (const auto& [f, filled] : c.samples) {
            const Vec2 p = r.min + f * r.Size();
            EXPECT_EQ(At(int(p.x), int(p.y)), filled ? (Rgb{0, 255, 0}) : kBack) << "at " << f.x << "," << f.y;
        }
    }
}

TEST_F(DrawTest, APictureIsDrawnUprightAndTintedByItsColour) {
    WritePicture("Textures/UI/Split", {255, 0, 0}, {0, 0, 255});
    Image* image = Panel("picture", *root, {100, 60}, {120, 120}, {1, 1, 1, 1});
    image->SetPicture("Textures/UI/Split");
    Draw();
    // The picture covers y 60 to 180 and its halves meet at 120, so 160 and 80 fall well inside
    // one colour each.
    EXPECT_EQ(At(160, 160), (Rgb{255, 0, 0})); // the picture's top half at the top
    EXPECT_EQ(At(160, 80), (Rgb{0, 0, 255}));
    EXPECT_EQ(render->Textures().MissingCount(), 0);

    image->SetColor({0.5f, 1, 1, 1});
    Draw();
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_TRUE(At(160, 160).Near({128, 0, 0}, 1)) << At(160, 160);
}

// A picture of the atlas comes from its own cell only: upright, whole, and
// filled in part as its own texture would be, beside another cell's picture.
TEST_F(DrawTest, AnAtlasPictureIsDrawnFromItsOwnCellAlone) {
    TextureCache::SetAtlasFolders({"Textures/Atlas/"});
    struct Restore {
        // The folder list is shared by the whole class; it is emptied when the test ends so that
        // later tests load their pictures as usual.
        ~Restore() { TextureCache::SetAtlasFolders({}); }
    } restore;
    WritePicture("Textures/Atlas/Green", {0, 255, 0}, {0, 255, 0});
    WritePicture("Textures/Atlas/Split", {255, 0, 0}, {0, 0, 255});
    Image* green = Panel("green", *root, {20, 60}, {60, 60}, {1, 1, 1, 1});
    green->SetPicture("Textures/Atlas/Green");
    Image* split = Panel("split", *root, {100, 60}, {120, 120}, {1, 1, 1, 1});
    split->SetPicture("Textures/Atlas/Split");
    Draw();
    EXPECT_EQ(At(50, 90), (Rgb{0, 255, 0}));
    // The outer points lie 3 pixels inside the picture's corners, where wrong cell bounds would
    // first let in a neighbour or empty texels.
    for (const Vec2 p : {Vec2(103, 177), Vec2(160, 160), Vec2(217, 177)}) EXPECT_EQ(At(int(p.x), int(p.y)), (Rgb{255, 0, 0})) << p.x << "," << p.y;
    for (const Vec2 p : {Vec2(103, 63), Vec2(160, 80), Vec2(217, 63)}) EXPECT_EQ(At(int(p.x), int(p.y)), (Rgb{0, 0, 255})) << p.x << "," << p.y;
    const TextureCache& cache = render->Textures();
    EXPECT_EQ(cache.AtlasPages(), 1u);

    split->SetType(ImageType::Filled);
    split->SetFillMethod(FillMethod::Horizontal);
    split->SetFillOrigin(FillOrigin::Left);
    split->SetFillAmount(0.5f);
    Draw();
    // Half of the 120-pixel width reaches x = 160, so 130 is filled and 190 is not. The colours at
    // 130 stay as before, so the fill cuts the picture off rather than squeezing it.
    EXPECT_EQ(At(130, 160), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(130, 80), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(190, 160), kBack);
}

TEST_F(DrawTest, OverlaysDrawOverTheWidgets) {
    Panel("panel", *root, {0, 0}, {float(kWidth), float(kHeight)}, {1, 0, 0, 1});
    ui->AddOverlay([] { ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(10, 10), ImVec2(50, 50), IM_COL32(0, 0, 255, 255)); });
    Draw();
    // The rectangle spans 10 to 50 from the top, which is y 190 to 230 from the bottom; kHeight -
    // 30 = 210 is its middle.
    EXPECT_EQ(At(30, kHeight - 30), (Rgb{0, 0, 255})); // ImGui counts from the top
    EXPECT_EQ(At(100, 100), (Rgb{255, 0, 0}));
}

TEST_F(DrawTest, RowsScrolledOutOfAMaskAreNotDrawn) {
    Image* view = Panel("view", *root, {20, 20}, {200, 100}, {0, 0, 0, 1});
    view->Owner()->AddComponent<RectMask>();
    // Row i starts at 100 - 25 * (i + 1): rows 0 to 3 at 75, 50, 25 and 0, inside the view. Row 4
    // covers -25 to -1 and is wholly below it, as are all that follow.
    for (int i = 0; i < 40; ++i) Panel("row", *view->GetRect(), {0, 100.0f - 25.0f * float(i + 1)}, {200, 24}, {1, 1, 1, 1});
    Draw();
    EXPECT_EQ(ui->Stats().images, 1 + 4);  // the view and the four rows inside it
    // 40 rows less the 4 visible ones. Rows outside the mask are left out before drawing, not
    // merely clipped, so a long list costs no more images than it shows.
    EXPECT_EQ(ui->Stats().skipped, 36);
    EXPECT_EQ(At(100, 110), (Rgb{255, 255, 255}));
}

} // namespace
} // namespace arena::test
