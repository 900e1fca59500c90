/*
 * Tests build a controller and hand it to Make, which puts an animator and a receiver on one
 * object in the fixture's own engine. Time then moves either through Step, which updates the
 * animator alone, or through engine.Frame for a whole engine frame. Events raised on the way are
 * kept by the receiver in order of arrival, to be compared afterwards.
 */
#pragma once
// A scene with one animated object, and a receiver that records events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

namespace arena::test {

struct Heard {
    std::string name;
    NameHash state = 0;
    int layer = 0;
    int intParameter = 0;
};

class RecordingReceiver : public Component, public IAnimationEventReceiver {
public:
    // Recorded before the hook runs, so onEvent finds its own event at the back of heard.
    void OnAnimationEvent(const AnimationEvent& e) override {
        heard.push_back({std::string(e.name), e.stateHash, e.layer, e.intParameter});
        if (onEvent) onEvent(e);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Heard& h : heard) out.push_back(h.name);
        return out;
    }
    std::vector<Heard> heard;
    std::function<void(const AnimationEvent&)> onEvent;
};

class AnimatorTest : public ::testing::Test {
protected:
    // Attaches an animator playing `controller` and a recording receiver.
    Animator& Make(std::shared_ptr<const AnimatorController> controller) {
        object = engine.GetScene().CreateObject("animated");
        animator = object->AddComponent<Animator>(std::move(controller));
        receiver = object->AddComponent<RecordingReceiver>();
        return *animator;
    }
    // `count` updates of `dt` seconds each.
    void Step(float dt, int count = 1) {
        for (int i = 0; i < count; ++i) animator->Update(dt);
    }
    double Time(int layer = 0) const { return animator->GetCurrentStateInfo(layer).normalizedTime; }

    Engine engine;
    // Null until Make runs, so Step and Time need it first. The fixture never deletes these; a
    // second Make only points them at a new object.
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    RecordingReceiver* receiver = nullptr;
};

} // namespace arena::test
