// What the map's atmosphere data builds: surface kinds become textured,
// world-mapped, occlusion-baked materials (water see-through, the ceiling
// casting no shadow), and ceiling panels hang only under a ceiling.
#include <gtest/gtest.h>

#include "content/TemplateTuning.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "content/MapTemplates.h"
#include "content/maps/MapLayoutLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Every object under `root`, depth first.
void Collect(arena::Transform& t, std::vector<arena::GameObject*>& out) {
    out.push_back(t.Owner());
    for (arena::Transform* c : t.Children()) Collect(*c, out);
}

// Gathers the roots' trees into one new list on each call, every parent ahead of its children, so
// objects created after the call are not in it.
std::vector<arena::GameObject*> Objects(arena::Scene& scene) {
    std::vector<arena::GameObject*> out;
    for (arena::GameObject* root : scene.Roots()) Collect(root->GetTransform(), out);
    return out;
}

// Counts only objects that carry both the name and a MeshRenderer. The count is reset first, so
// the caller's old value does not matter; the result is the last match in Objects order, or null
// when the count is 0.
const arena::MeshRenderer* RendererNamed(arena::Scene& scene, const char* name, int& count) {
    const arena::MeshRenderer* last = nullptr;
    count = 0;
    for (arena::GameObject* go : Objects(scene))
        if (go->Name() == name)
            if (const auto* r = go->GetComponent<arena::MeshRenderer>()) {
                ++count;
                last = r;
            }
    return last;
}

// Takes one small layout from JSON through ParseMapLayout and BuildScenery, then finds the results
// in the scene by object name: first the ceiling panels and their mesh, then the four boxes.
TEST(SceneryLook, SurfaceKindsAndCeilingPanelsBecomeTheirMaterials) {
    // The ceiling box spans x -10 to 0 and its underside is at 3.15 - 0.15 = 3.0, just above the
    // panel height of 2.96. The "plain" material has no entry under "surfaces" and is expected to
    // stay untextured, although "defaults" names a surface.
    const nlohmann::json j = nlohmann::json::parse(R"({
      "kind": "lobby",
      "materials": { "stone": { "color": "#808080" }, "water": { "color": "#3d6e8f" }, "ceiling": { "color": "#e0e0d0" },
                     "plain": { "color": "#ff0000" } },
      "defaults": { "surface": "Concrete" },
      "camera": { "position": [0, 2, -8], "target": [0, 0, 0] },
      "surfaces": { "stone": "Concrete", "water": "Water", "ceiling": "CeilingTiles" },
      "ceilingLights": [ { "min": [-9, -9], "max": [9, 9], "height": 2.96, "spacing": [2, 2], "size": [1.2, 0.6], "color": "#fffbe6" } ],
      "boxes": [
        { "center": [0, -0.5, 0], "size": [20, 1, 20], "material": "stone" },
        { "center": [5, 0.5, 5], "size": [2, 1, 2], "material": "water" },
        { "center": [5, 0.5, -5], "size": [2, 1, 2], "material": "plain" },
        { "center": [-5, 3.15, 0], "size": [10, 0.3, 20], "material": "ceiling" }
      ]
    })");
    const Content::Maps::MapLayout layout = Content::Maps::ParseMapLayout(j, "maps/Look.json");
    arena::Engine engine;
    arena::GameObject* root = engine.GetScene().CreateObject("Map");
    Content::BuildScenery(*root, layout, false);

    // Panels every 2 m from -9 to 9 both ways, but only the five columns under the ceiling (x < 0).
    int panels = 0;
    const arena::MeshRenderer* panel = RendererNamed(engine.GetScene(), "CeilingLight", panels);
    // Each axis has ten positions, -9, -7 and so on to 9. The five with x from -9 to -1 lie under
    // the ceiling, and 5 x 10 rows gives 50.
    EXPECT_EQ(panels, 50);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetMaterial().unlit);
    EXPECT_FALSE(panel->GetMaterial().castsShadows);
    // The top lies against the ceiling: the panel is its underside and four
    // rims, every triangle turned down or sideways, enclosing the unit box.
    const arena::MeshData& shape = panel->Mesh();
    // Five faces of two triangles each; a closed box would have 12.
    EXPECT_EQ(shape.TriangleCount(), 10u);
    EXPECT_EQ(shape.boundsMin, arena::Vec3(-0.5f));
    EXPECT_EQ(shape.boundsMax, arena::Vec3(0.5f));
    int down = 0;
    for (std::size_t t = 0; t + 2 < shape.indices.size(); t += 3) {
        const arena::Vec3 a = shape.vertices[shape.indices[t]].position, b = shape.vertices[shape.indices[t + 1]].position,
                          c = shape.vertices[shape.indices[t + 2]].position;
        // The normal follows from the winding order. A triangle with no area would give NaN here
        // and fail both comparisons below.
        const arena::Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const arena::Vec3 centre = (a + b + c) / 3.0f;
        EXPECT_LE(n.y, 1e-4f) << "a triangle faces the ceiling";
        // The box is centred on the origin, so an outward normal agrees with the direction of the
        // triangle's centre: on the underside (0, -1, 0) against y = -0.5 gives 0.5.
        EXPECT_GT(glm::dot(n, centre), 0) << "a triangle faces inwards";
        if (n.y < -0.99f) ++down;
    }
    EXPECT_EQ(down, 2);
    for (arena::GameObject* go : Objects(engine.GetScene()))
        if (go->Name() == "CeilingLight") EXPECT_LT(go->GetTransform().Position().x, 0) << "a panel in the open air";

    int boxes = 0;
    RendererNamed(engine.GetScene(), "Box", boxes);
    ASSERT_EQ(boxes, 4);
    int seen = 0;
    for (arena::GameObject* go : Objects(engine.GetScene())) {
        if (go->Name() != "Box") continue;
        const arena::Material& m = go->GetComponent<arena::MeshRenderer>()->GetMaterial();
        EXPECT_TRUE(m.isStatic);
        EXPECT_EQ(m.bakeOcclusion, TemplateTuning::Get().render.bakedOcclusion) << "as the template data says";
        // All four boxes share one name, so position tells them apart: y = -0.5 is the floor, 3.15
        // the ceiling, and the two at y = 0.5 differ in the sign of z.
        const float y = go->GetTransform().Position().y, x = go->GetTransform().Position().x, z = go->GetTransform().Position().z;
        if (y < 0) { // the floor
            EXPECT_EQ(m.texture, "Textures/Surfaces/Concrete");
            EXPECT_GT(m.uvTiling, 0);
            EXPECT_TRUE(m.castsShadows);
            EXPECT_EQ(m.color.a, 1);
            ++seen;
        } else if (y > 3) { // the ceiling
            EXPECT_EQ(m.texture, "Textures/Surfaces/CeilingTiles");
            EXPECT_FALSE(m.castsShadows);
            ++seen;
        } else if (x > 0 && z > 0) { // the water
            EXPECT_EQ(m.texture, "Textures/Surfaces/Water");
            // The layout's water colour has no alpha digits, so the transparency has to come from
            // the surface kind.
            EXPECT_LT(m.color.a, 1);
            ++seen;
        } else { // no surface kind: a flat colour
            EXPECT_TRUE(m.texture.empty());
            EXPECT_EQ(m.uvTiling, 0);
            ++seen;
        }
    }
    // Every branch adds one, so the total is the number of boxes visited.
    EXPECT_EQ(seen, 4);
}

} // namespace
