/*
 * Provides the base fixture for the widget tests, with helpers that create boxes, panels and
 * components, a rect comparison, and a component that logs pointer events. SetUp makes the canvas,
 * and tests then hang widgets under `root`. Pointer events sent through `events` reach a
 * PointerRecorder, whose log the test reads back.
 */
#pragma once
// A 1000 x 500 pixel screen with one canvas at scale 1 and an event system.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"

namespace arena::test {

inline void ExpectRect(const Rect& r, Vec2 min, Vec2 max, float tol = 1e-3f) {
    EXPECT_NEAR(r.min.x, min.x, tol);
    EXPECT_NEAR(r.min.y, min.y, tol);
    EXPECT_NEAR(r.max.x, max.x, tol);
    EXPECT_NEAR(r.max.y, max.y, tol);
}

// Records the pointer events it receives.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IDragHandler,
                        public IPointerClickHandler {
public:
    struct Entry {
        std::string kind;
        PointerEventData data;
    };
    void OnPointerDown(const PointerEventData& d) override { Record("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Record("up", d); }
    void OnDrag(const PointerEventData& d) override { Record("drag", d); }
    void OnPointerClick(const PointerEventData& d) override { Record("click", d); }
    void Record(const char* kind, const PointerEventData& d) {
        // The entry holds its own copy of the event data, so a test can still inspect it after
        // later events.
        log.push_back({kind, d});
        if (sink) sink->push_back(kind);
    }
    // Joins the kinds in order with single spaces, such as "down drag up", so a test can compare
    // the whole sequence at once. An empty log gives an empty string.
    std::string Kinds() const {
        std::string s;
        for (const Entry& e : log) s += (s.empty() ? "" : " ") + e.kind;
        return s;
    }
    std::vector<Entry> log;
    // Outlives the recorder, for tests that destroy it.
    std::vector<std::string>* sink = nullptr;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is static and some tests change it, so it is set again before the canvas
        // is made.
        Canvas::SetScreenSize(Vec2(1000, 500));
        canvas = Ui::CreateCanvas(engine.GetScene(), "Canvas");
        canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        root = canvas->GetRect();
    }

    // A fixed-size box at an anchor point of `parent`.
    RectTransform* Box(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                       Vec2 pivot = Vec2(0.5f, 0.5f)) {
        RectTransform* rt = Ui::CreateElement(name, parent);
        rt->Place(anchor, position, size, pivot);
        return rt;
    }
    // A box with an Image, so pointers can hit it.
    RectTransform* Panel(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
        RectTransform* rt = Box(name, parent, anchor, position, size);
        // Box adds no graphic; the Image is what a raycast finds.
        rt->Owner()->AddComponent<Image>();
        return rt;
    }
    // Static, so lambdas that capture nothing can call it too.
    template <typename T> static T* Add(RectTransform* rt) { return rt->Owner()->AddComponent<T>(); }

    Engine engine;
    // Initialised from `engine`, so it has to stay declared after it.
    UiEventSystem& events = engine.AddSystem<UiEventSystem>();
    Canvas* canvas = nullptr;
    // Null until SetUp has run, so a derived fixture calls UiTest::SetUp before it adds widgets.
    RectTransform* root = nullptr;
};

} // namespace arena::test
