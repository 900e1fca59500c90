// Outlines and the full-screen tint.
#include "RenderFixture.h"

#include "platform/render/Outline.h"
#include "platform/render/ScreenTint.h"

namespace arena::test {
namespace {

using EffectsRender = RenderTest;

// The sky (51, 102, 204), the red box and the grey wall all fail these limits, so only outline
// pixels count.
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
        // Clearing removes the last round's camera too, so each round adds its own.
        GetScene().Clear();
        AddCamera({0, 1.5f, -6});
        // The wall stands at z = -2, between the camera at -6 and the box around 0.
        if (c.wall) AddBox({0, 1.5f, -2}, {8, 8, 0.2f}, {0.3f, 0.3f, 0.3f, 1}, true);
        // A human of two parts: the outline sits on the root, the meshes below.
        GameObject* human = GetScene().CreateObject("Human");
        human->GetTransform().SetPosition({0, 1.5f, 0});
        MeshRenderer* body = AddBox({0, 1.5f, 0}, Vec3(1), {0.9f, 0.1f, 0.1f, 1});
        // The box was placed in world space before it got its parent and must stay there: Centre()
        // is expected to find it.
        body->Owner()->GetTransform().SetParent(&human->GetTransform());
        auto* outline = human->AddComponent<Outline>();
        outline->SetOutlineColor({1, 1, 0, 1});
        outline->SetWidth(0.25f);
        outline->SetMode(c.mode);
        Draw();
        // The box's side is at x = 0.5, so 0.62 lies 0.12 outside it, within the outline's width
        // of 0.25. z = -0.5 is the front face.
        const Rgb rim = AtWorld({0.62f, 1.5f, -0.5f});
        EXPECT_EQ(IsYellow(rim), c.rimVisible) << rim;
        EXPECT_FALSE(IsYellow(Centre())) << Centre();
        // Behind the wall the centre shows the wall, so red is expected only in the open.
        if (!c.wall) {
            EXPECT_TRUE(Centre().RedDominant()) << Centre();
        }
        // Cleared: nothing is outlined until refreshed.
        outline->Clear();
        Draw();
        EXPECT_EQ(CountPixels(IsYellow), 0);
        // Colour, width and mode are not set again: they must survive Clear().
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
    // Without this check, a scene that never showed an outline would pass the zero count below.
    ASSERT_GT(CountPixels(IsYellow), 50);
    outline->SetEnabled(false);
    Draw();
    EXPECT_EQ(CountPixels(IsYellow), 0);
    // The outline must drop out of the renderer's count as well, not just be invisible.
    EXPECT_EQ(Renderer().Stats().outlines, 0);
}

struct TintCase {
    const char* name;
    Color filter;
    Color expected; // multiplier of the untinted sky
};

// Alpha blends the filter from white, no change, to its full colour. Half-faded red has green 1 +
// (0 - 1) * 0.5 = 0.5, so the sky's green of 102 becomes about 51.
TEST_F(EffectsRender, ScreenTintMultipliesTheWholeFrame) {
    const TintCase cases[] = {
        {"neutral", {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"death red", {1, 0, 0, 1}, {1, 0, 0, 1}},
        {"half-faded red", {1, 0, 0, 0.5f}, {1, 0.5f, 0.5f, 1}},
        {"transparent", {0, 0, 0, 0}, {1, 1, 1, 1}},
    };
    AddCamera({0, 1.5f, -6});
    AddBox({0, 1.5f, 0}, Vec3(1.5f), {0.9f, 0.9f, 0.9f, 1});
    Draw();
    // Both samples are taken before the tint exists, one of the background and one of a mesh, to
    // show that the tint reaches both.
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
    // The last case left a transparent filter, which changes nothing. Full red makes sure that
    // only disabling can explain the plain sky.
    tint->SetFilter({1, 0, 0, 1});
    tint->SetEnabled(false);
    Draw();
    EXPECT_TRUE(At(5, 5).Near(sky, 1));
}

} // namespace
} // namespace arena::test
