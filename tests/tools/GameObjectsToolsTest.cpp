/*
 * Checks that destroying a transform's children returns the number of direct children, three here
 * and not six, and that they stay attached until the frame ends.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "tools/GameObjectsTools.h"

namespace {

using Velkaro::Tools::GameObjects::GameObjectsTools;

TEST(GameObjectsTools, DestroyChildsCountsThemAndRemovesThemAtTheEndOfTheFrame) {
    arena::Engine engine;
    arena::Scene& scene = engine.GetScene();
    arena::GameObject* parent = scene.CreateObject("Parent");
    arena::GameObject* grandChild = nullptr;
    for (int i = 0; i < 3; ++i) {
        arena::GameObject* child = scene.CreateObject("Child", &parent->GetTransform());
        grandChild = scene.CreateObject("GrandChild", &child->GetTransform());
    }
    // The Ref turns false once its object is destroyed, so it can be tested after the frame, where
    // the raw grandChild pointer would dangle.
    arena::Ref<arena::GameObject> kept(grandChild);
    EXPECT_EQ(GameObjectsTools::DestroyChilds(parent->GetTransform()), 3);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 3u) << "still there until the frame ends";
    engine.Frame(0.016f);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);
    EXPECT_FALSE(kept) << "with their own children";
    // With no children left the call returns 0, and the parent itself outlives both calls.
    EXPECT_EQ(GameObjectsTools::DestroyChilds(parent->GetTransform()), 0);
    engine.Frame(0.016f);
    EXPECT_FALSE(parent->IsDestroyed());
}

} // namespace
