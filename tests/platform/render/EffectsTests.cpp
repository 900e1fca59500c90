// Outlines and the full-screen tint.
#include "RenderFixture.h"

#include <functional>

#include "platform/render/Outline.h"
#include "platform/render/ScreenTint.h"

namespace arena::test {
namespace {

using EffectsRender = RenderTest;

// Draws outlined or tinted scenes and judges them by the pixels that come back. Every outline here
// is yellow while the bodies are red and the walls grey, so a pixel with strong red and green and
// little blue is taken as part of a rim. The tests sample such pixels at chosen world points,
// count them over the whole frame, or join them into connected groups to tell a closed line from
// loose dots. The tint test instead compares each frame with colours read before the tint was
// added.
bool IsYellow(const Rgb& p) { return p.r > 200 && p.g > 200 && p.b < 60; }

struct OutlineCase {
    const char* name;
    OutlineMode mode;
    bool wall;
    bool rimVisible;
};

TEST_F(EffectsRender, OutlineRimsItsMeshesInItsColourButNeverCoversThem) {
    const OutlineCase cases[] = {
        {"visible, in the open", OutlineMode::Visible, false, true},
        {"through walls, in the open", OutlineMode::ThroughWalls, false, true},
        {"visible, behind a wall", OutlineMode::Visible, true, false},
        {"through walls, behind a wall", OutlineMode::ThroughWalls, true, true},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the camera, wall and body of the case before would still be in the picture.
        GetScene().Clear();
        AddCamera({0, 1.5f, -6});
        if (c.wall) AddBox({0, 1.5f, -2}, {8, 8, 0.2f}, {0.3f, 0.3f, 0.3f, 1}, true);
        // A human of two parts: the outline sits on the root, the meshes below.
        GameObject* human = GetScene().CreateObject("Human");
        human->GetTransform().SetPosition({0, 1.5f, 0});
        MeshRenderer* body = AddBox({0, 1.5f, 0}, Vec3(1), {0.9f, 0.1f, 0.1f, 1});
        // The samples below are taken at height 1.5, so they rely on the body staying in place in
        // the world when it gets its parent.
        body->Owner()->GetTransform().SetParent(&human->GetTransform());
        auto* outline = human->AddComponent<Outline>();
        outline->SetOutlineColor({1, 1, 0, 1});
        outline->SetWidth(0.25f);
        outline->SetMode(c.mode);
        Draw();
        // The box ends at x = 0.5 and a 0.25 m rim reaches 0.75, so 0.62 falls about the middle of
        // the rim, at the depth of the front face.
        const Rgb rim = AtWorld({0.62f, 1.5f, -0.5f});
        EXPECT_EQ(IsYellow(rim), c.rimVisible) << rim;
        EXPECT_FALSE(IsYellow(Centre())) << Centre();
        // Behind the wall the centre shows grey, so red is expected only in the open.
        if (!c.wall) {
            EXPECT_TRUE(Centre().RedDominant()) << Centre();
        }
        // Cleared: nothing is outlined until refreshed.
        outline->Clear();
        Draw();
        // Counting the whole frame also catches a rim left somewhere other than the sampled point.
        EXPECT_EQ(CountPixels(IsYellow), 0);
        outline->Refresh();
        Draw();
        EXPECT_EQ(IsYellow(AtWorld({0.62f, 1.5f, -0.5f})), c.rimVisible);
    }
}

TEST_F(EffectsRender, DisabledOutlineDrawsNothing) {
    AddCamera({0, 1.5f, -6});
    MeshRenderer* body = AddBox({0, 1.5f, 0}, Vec3(1), {0.9f, 0.1f, 0.1f, 1});
    auto* outline = body->Owner()->AddComponent<Outline>();
    outline->SetOutlineColor({1, 1, 0, 1});
    outline->SetWidth(0.25f);
    Draw();
    // Proves that the outline was drawn at first; otherwise the zero below would mean nothing.
    ASSERT_GT(CountPixels(IsYellow), 50);
    outline->SetEnabled(false);
    Draw();
    EXPECT_EQ(CountPixels(IsYellow), 0);
    EXPECT_EQ(Renderer().Stats().outlines, 0);
}

// A body of two stacked boxes, `gap` metres apart, outlined through a wall.
Outline* AddOutlinedBody(Scene& scene, const Vec3& feet, float gap) {
    GameObject* body = scene.CreateObject("Body");
    body->GetTransform().SetPosition(feet);
    for (int i = 0; i < 2; ++i) {
        GameObject* part = scene.CreateObject(i == 0 ? "Legs" : "Chest", &body->GetTransform());
        // With a gap of 0.03 the legs span 0 to 0.8 and the chest, centred at 0.4 + 0.83 = 1.23,
        // spans 0.83 to 1.63. The tests derive their sample heights from these numbers.
        part->GetTransform().SetLocalPosition({0, 0.4f + i * (0.8f + gap), 0});
        part->GetTransform().SetLocalScale({0.5f, 0.8f, 0.3f});
        Material m;
        m.color = {0.9f, 0.1f, 0.1f, 1};
        part->AddComponent<MeshRenderer>(MeshKind::Box, m);
    }
    auto* outline = body->AddComponent<Outline>();
    outline->SetOutlineColor({1, 1, 0, 1});
    outline->SetMode(OutlineMode::ThroughWalls);
    return outline;
}

// 8-connected groups of pixels that pass `pred`.
template <typename Pred> int Groups(Pred pred, int w, int h, const std::function<Rgb(int, int)>& at) {
    std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
    std::vector<std::pair<int, int>> stack;
    int groups = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[static_cast<std::size_t>(y * w + x)] || !pred(at(x, y))) continue;
            // A passing pixel not seen yet starts a new group; the loop below marks everything
            // connected to it, so the scan does not count that group again.
            ++groups;
            stack.push_back({x, y});
            // Pixels are marked when pushed, not when popped, so each enters the stack at most
            // once.
            seen[static_cast<std::size_t>(y * w + x)] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = cx + dx, ny = cy + dy;
                        // The bounds are tested before seen is indexed. The pixel itself (dx = dy
                        // = 0) drops out here, being marked already.
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[static_cast<std::size_t>(ny * w + nx)]) continue;
                        if (!pred(at(nx, ny))) continue;
                        seen[static_cast<std::size_t>(ny * w + nx)] = 1;
                        stack.push_back({nx, ny});
                    }
            }
        }
    return groups;
}

TEST_F(EffectsRender, FarBodyBehindAWallKeepsAnUnbrokenSilhouetteLine) {
    // 40 m away the body is a few pixels wide: a rim in metres alone would
    // fall between the pixels and show as scattered dots.
    AddCamera({0, 1.5f, -6});
    AddBox({0, 1.5f, -2}, {30, 30, 0.2f}, {0.3f, 0.3f, 0.3f, 1}, true);
    Outline* outline = AddOutlinedBody(GetScene(), {0, 0, 34}, 0.03f);
    // No width in metres, so the line rests on the pixel width alone.
    outline->SetWidth(0);
    outline->SetPixelWidth(6); // 2 pixels in this 240-pixel-high picture
    outline->SetGrow(0.03f);
    Draw();
    const int rim = CountPixels(IsYellow);
    const auto at = [this](int x, int y) { return At(x, y); };
    EXPECT_GT(rim, 40) << "a line all around the body";
    EXPECT_EQ(Groups(IsYellow, kWidth, kHeight, at), 1) << "one closed line, not dots";
    // Every row the body covers has the line on both sides of it.
    const Vec3 top = Camera::Main()->WorldToViewportPoint({0, 1.6f, 34}, float(kWidth) / kHeight);
    // Both heights lie just inside the body, which spans 0 to 1.63, so the rows between them are
    // rows it covers.
    const Vec3 bottom = Camera::Main()->WorldToViewportPoint({0, 0.05f, 34}, float(kWidth) / kHeight);
    const int cx = int(top.x * kWidth);
    // One row is left out at each end, where rounding could land on the body's edge.
    for (int y = int((1 - top.y) * kHeight) + 1; y < int((1 - bottom.y) * kHeight) - 1; ++y) {
        bool left = false, right = false;
        for (int x = cx - 8; x < cx; ++x) left = left || IsYellow(At(x, y));
        for (int x = cx; x <= cx + 8; ++x) right = right || IsYellow(At(x, y));
        EXPECT_TRUE(left && right) << "row " << y;
    }
}

TEST_F(EffectsRender, GrownPartsCloseTheGapsBetweenThemSoOnlyTheOuterSilhouetteIsLined) {
    struct GapCase {
        const char* name;
        float grow;
        bool lineInGap;
    };
    const GapCase cases[] = {{"parts kept apart", 0, true}, {"parts grown together", 0.03f, false}};
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.name);
        GetScene().Clear();
        AddCamera({0, 0.815f, -3}); // level with the gap, which shows the sky
        Outline* outline = AddOutlinedBody(GetScene(), {0, 0, 0}, 0.03f); // 2 pixels wide
        outline->SetPixelWidth(6);
        // Each part grows 0.03 towards the other, 0.06 together, which more than covers the 0.03
        // gap; with 0 the gap stays open and gets its own line.
        outline->SetGrow(c.grow);
        Draw();
        // The middle of the gap between 0.8 and 0.83, at the depth of the parts' front faces.
        const Rgb gap = AtWorld({0, 0.815f, -0.15f});
        EXPECT_EQ(IsYellow(gap), c.lineInGap) << gap;
        // The sample moves out with the grown edge: 0.25 + 0 + 0.02 = 0.27, or 0.25 + 0.03 + 0.02
        // = 0.30.
        EXPECT_TRUE(IsYellow(AtWorld({0.25f + c.grow + 0.02f, 0.4f, -0.15f}))) << "the outer line stays";
        EXPECT_FALSE(IsYellow(AtWorld({0, 0.4f, -0.15f}))) << "never over the body";
    }
}

struct TintCase {
    const char* name;
    Color filter;
    Color expected; // multiplier of the untinted sky
};

TEST_F(EffectsRender, ScreenTintMultipliesTheWholeFrame) {
    // Alpha fades the filter towards white: red at 0.5 gives green 1 + (0 - 1) * 0.5 = 0.5, and
    // alpha 0 leaves the frame alone whatever the colour.
    const TintCase cases[] = {
        {"neutral", {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"death red", {1, 0, 0, 1}, {1, 0, 0, 1}},
        {"half-faded red", {1, 0, 0, 0.5f}, {1, 0.5f, 0.5f, 1}},
        {"transparent", {0, 0, 0, 0}, {1, 1, 1, 1}},
    };
    AddCamera({0, 1.5f, -6});
    AddBox({0, 1.5f, 0}, Vec3(1.5f), {0.9f, 0.9f, 0.9f, 1});
    Draw();
    // These must be read before the tint exists, as every case is measured against them.
    const Rgb sky = At(5, 5), box = Centre();
    GameObject* fx = GetScene().CreateObject("ScreenEffects");
    auto* tint = fx->AddComponent<ScreenTint>();
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.name);
        tint->SetFilter(c.filter);
        Draw();
        for (auto [before, after] : {std::pair{sky, At(5, 5)}, std::pair{box, Centre()}}) {
            EXPECT_NEAR(after.r, before.r * c.expected.r, 3);
            EXPECT_NEAR(after.g, before.g * c.expected.g, 3);
            EXPECT_NEAR(after.b, before.b * c.expected.b, 3);
        }
    }
    // The last case left a transparent filter, which changes nothing; a full red one makes it
    // plain whether disabling works.
    tint->SetFilter({1, 0, 0, 1});
    tint->SetEnabled(false);
    Draw();
    EXPECT_TRUE(At(5, 5).Near(sky, 1));
}

} // namespace
} // namespace arena::test
