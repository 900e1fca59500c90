// The overview camera of a screenshot or a spectated match: high above an
// outdoor map whatever stands on the spawn point, inside an indoor one.
#include <gtest/gtest.h>

#include "config/ConfigurationNames.h"
#include "content/Viewer.h"
#include "content/maps/MapLayout.h"
#include "match/Layers.h"
#include "MatchWorld.h"
#include "content/MapTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace {

struct OverviewCase {
    Configuration::MapType map;
    bool indoor;
};

class OverviewCamera : public ::testing::TestWithParam<OverviewCase> {};

TEST_P(OverviewCamera, CombatantsOverTheSpawnPointAreNoCeiling) {
    MatchWorld world(7);
    world.Load(GetParam().map, Configuration::PlayerType::Nextbot);
    world.Frames(2);
    const auto& layout = Content::Layout(std::string(ToString(GetParam().map)));
    // A nextbot's body and a human's capsule right over the spawn point, as
    // a nextbot standing there in a running match puts them.
    for (int layer : {Layers::Nextbot, Layers::Human, Layers::Player}) {
        arena::GameObject* body = world.engine->GetScene().CreateObject("Body");
        body->SetLayer(layer);
        body->GetTransform().SetPosition(layout.spawnCenter + arena::Vec3(0, 1 + layer * 0.1f, 0));
        body->AddComponent<arena::BoxCollider>()->SetSize(arena::Vec3(1.2f, 0.3f, 1.2f));
    }
    world.Frames(2);
    Viewer::UseCamera(*world.engine, Viewer::CameraView::Overview);
    arena::GameObject* camera = world.engine->GetScene().Find("OverviewCamera");
    ASSERT_NE(camera, nullptr);
    const float height = camera->GetTransform().Position().y;
    if (GetParam().indoor) {
        EXPECT_LT(height, layout.spawnCenter.y + 2.5f);
    } else {
        EXPECT_GT(height, layout.walkableMax.y + 10) << "an overview, not a view from the ground";
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, OverviewCamera,
                         ::testing::Values(OverviewCase{Configuration::MapType::DeDust2, false},
                                           OverviewCase{Configuration::MapType::BigCity, false},
                                           OverviewCase{Configuration::MapType::Backrooms, true}));

} // namespace
