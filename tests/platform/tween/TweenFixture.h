/*
 * Supplies a fresh engine with a tween service for each test; the engine must stay declared before
 * the reference, whose initializer adds the service to it.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Ui.h"

namespace arena::test {

class TweenTest : public ::testing::Test {
protected:
    // Frames of 0.1 s game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.1f);
    }
    GameObject* Object(const char* name) { return engine.GetScene().CreateObject(name); }

    Engine engine;
    TweenService& tweens = engine.AddSystem<TweenService>();
};

} // namespace arena::test
