/*
 * Checks that redrawing an interface in which nothing changes makes no heap allocation. It builds
 * a scene mixing masked rows, labels, pictures and a radial fill, draws it until first-use work is
 * done, then counts operator new calls over ten more frames.
 */
#include "DrawFixture.h"

#include "support/AllocationCounter.h"

namespace arena::test {

namespace {

TEST_F(DrawTest, DrawingAnUnchangedInterfaceAgainAllocatesNothing) {
    if (!AllocationCountingWorks()) GTEST_SKIP() << "operator new belongs to the sanitizer in this build";
    WritePicture("Textures/UI/Icon", {255, 0, 0}, {0, 0, 255});
    Image* view = Panel("view", *root, {10, 10}, {200, 120}, {0, 0, 0, 0.5f});
    view->Owner()->AddComponent<RectMask>();
    // Rows 0 to 5 fit the 120-pixel view and rows 6 to 11 fall below it, so clipped-out content is
    // part of the measurement.
    for (int i = 0; i < 12; ++i) {
        Image* row = Panel("row", *view->GetRect(), {0, 120.0f - 20.0f * float(i + 1)}, {200, 18}, {1, 1, 1, 0.2f});
        Label("Row " + std::to_string(i), *row->GetRect(), {0, 0}, {200, 18}, 14, Alignment::MiddleLeft);
        Panel("icon", *row->GetRect(), {180, 0}, {18, 18}, {1, 1, 1, 1})->SetPicture("Textures/UI/Icon");
    }
    Image* pie = Panel("pie", *root, {230, 150}, {80, 80}, {0, 1, 0, 1});
    pie->SetType(ImageType::Filled);
    pie->SetFillMethod(FillMethod::Radial360);
    pie->SetFillAmount(0.4f);
    Label("02:35\n12 - 9", *root, {220, 20}, {100, 100}, 24);
    for (int i = 0; i < 3; ++i) Draw(); // atlas, textures, buffers

    // The counter runs on and is never reset, so only the difference counts.
    const long before = AllocationCount();
    SetAllocationCounting(true);
    for (int i = 0; i < 10; ++i) engine->Frame(1.0f / 60);
    SetAllocationCounting(false);
    EXPECT_EQ(AllocationCount() - before, 0);
    // Guards against passing because nothing was drawn.
    EXPECT_GT(ui->Stats().images, 10); // it did draw
    EXPECT_GT(ui->Stats().texts, 5);
}

} // namespace
} // namespace arena::test
