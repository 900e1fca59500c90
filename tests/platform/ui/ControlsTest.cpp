/*
 * Drives the UI controls the way a device would, by feeding pointer and text events to the event
 * system at screen positions, and checks the resulting state and the notifications sent. Panels
 * are placed relative to the root, whose centre is at (500, 250), so each test's coordinates
 * follow from the offsets in its setup. Subscribers record clicks, values or text, which lets the
 * tests check the order and number of reports as well as the final state.
 */
#include <functional>

#include "UiFixture.h"

namespace arena::test {
namespace {

// Two panels side by side, with a button only on the first, so a gesture can begin or end on
// something that is not the button.
class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        a = Panel("a", *root, {0.5f, 0.5f}, {-150, 0}, {100, 100}); // 300..400 x 200..300
        b = Panel("b", *root, {0.5f, 0.5f}, {150, 0}, {100, 100});  // 600..700
        button = Add<Button>(a);
        button->OnClick.Subscribe([this] { ++clicks; });
    }
    RectTransform* a = nullptr;
    RectTransform* b = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, AClickNeedsDownAndUpOnTheSameButtonWithoutWandering) {
    struct Case {
        const char* name;
        std::function<void(UiEventSystem&)> gesture;
        int clicks;
    };
    const Case cases[] = {
        {"tap", [](UiEventSystem& e) { e.PointerDown(0, {350, 250}); e.PointerUp(0, {350, 250}); }, 1},
        {"small wobble", [](UiEventSystem& e) {
             // Stays within about 6 units of the press, which still counts as a tap.
             e.PointerDown(0, {350, 250});
             e.PointerMove(0, {355, 248});
             e.PointerUp(0, {356, 250});
         }, 1},
        {"released on another widget", [](UiEventSystem& e) { e.PointerDown(0, {350, 250}); e.PointerUp(0, {650, 250}); }, 0},
        {"pressed elsewhere, released on it", [](UiEventSystem& e) { e.PointerDown(0, {650, 250}); e.PointerUp(0, {350, 250}); }, 0},
        {"wandered off and came back", [](UiEventSystem& e) {
             e.PointerDown(0, {350, 250});
             // (390, 290) is still inside the button, so it is the distance from the press, about
             // 57 units, that cancels the click. Coming back does not restore it.
             e.PointerMove(0, {390, 290});
             e.PointerMove(0, {350, 250});
             e.PointerUp(0, {350, 250});
         }, 0},
        {"other pointer released", [](UiEventSystem& e) { e.PointerDown(0, {350, 250}); e.PointerUp(1, {350, 250}); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        // Releases any pointer still held, so an unfinished gesture cannot affect the next case.
        events.CancelAll();
        c.gesture(events);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonTest, ANonInteractableButtonDoesNotClick) {
    button->SetInteractable(false);
    events.PointerDown(0, {350, 250});
    events.PointerUp(0, {350, 250});
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(true);
    auto* group = Add<CanvasGroup>(root);
    // The button itself is interactable again, so only the group above it can block this click.
    group->SetInteractable(false);
    events.PointerDown(0, {350, 250});
    events.PointerUp(0, {350, 250});
    EXPECT_EQ(clicks, 0);
    // The disabled colour shows through the group.
    EXPECT_EQ(a->Owner()->GetComponent<Image>()->Tint(), button->Colors().disabled);

    group->SetInteractable(true);
    events.PointerDown(0, {350, 250});
    // The tint follows the press at once and returns to normal on release.
    EXPECT_EQ(a->Owner()->GetComponent<Image>()->Tint(), button->Colors().pressed);
    events.PointerUp(0, {350, 250});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(a->Owner()->GetComponent<Image>()->Tint(), button->Colors().normal);
}

TEST_F(UiTest, SliderValuesAreClampedAndRounded) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    } cases[] = {
        {0, 1, false, 1.5f, 1},     {0, 1, false, -0.2f, 0},   {0, 1, false, 0.25f, 0.25f},
        {0, 10, true, 3.4f, 3},     {0, 10, true, 3.6f, 4},    {0, 10, true, 12, 10},
        {0.5f, 2.5f, true, 2.4f, 2}, {0.5f, 2.5f, true, 0.6f, 1}, {5, 1, false, 0, 1}, // reversed range is swapped
    };
    auto* slider = Add<Slider>(Panel("slider", *root, {0.5f, 0.5f}, {0, 0}, {200, 20}));
    for (const Case& c : cases) {
        // The value is set last, after range and rounding are in place, so what the previous case
        // left in the shared slider does not matter. With whole numbers in 0.5..2.5, 2.4 becomes 2
        // and 0.6 becomes 1; the range 5..1 acts as 1..5, so 0 is raised to 1.
        slider->SetRange(c.min, c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.min << ".." << c.max << " whole " << c.whole << " set " << c.set;
    }
}

TEST_F(UiTest, SliderFollowsThePointerAndReportsOnlyChanges) {
    RectTransform* rt = Panel("slider", *root, {0.5f, 0.5f}, {0, 0}, {200, 20}); // 400..600
    auto* slider = Add<Slider>(rt);
    auto* fill = Add<Image>(Box("fill", *rt, {0.5f, 0.5f}, {0, 0}, {200, 20}));
    // The fill covers the whole slider, so it is kept out of hit testing and presses land on the
    // slider's panel.
    fill->SetRaycastTarget(false);
    slider->SetFillImage(fill);
    std::vector<float> reported;
    slider->OnValueChanged.Subscribe([&](float v) { reported.push_back(v); });

    // 50 of 200 units from the left edge is 0.25.
    events.PointerDown(0, {450, 250});
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
    // The drag keeps control of the slider outside its rectangle, clamped to the maximum.
    events.PointerMove(0, {700, 260}); // beyond the end
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    events.PointerMove(0, {720, 260}); // still beyond: no change, no report
    events.PointerUp(0, {720, 260});
    EXPECT_EQ(reported, (std::vector<float>{0.25f, 1}));

    slider->SetRange(0, 4);
    slider->SetWholeNumbers(true);
    // Moves the value away from 1, so the press below has to change it.
    slider->SetValue(3);
    events.PointerDown(0, {460, 250}); // 0.3 of the way: 1.2 rounds to 1
    EXPECT_FLOAT_EQ(slider->Value(), 1);
}

// Three toggles in one group, centred at x = 300, 500 and 700, with the first on. Each change is
// logged as the toggle's index and a sign.
class ToggleGroupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        group = Add<ToggleGroup>(root);
        for (int i = 0; i < 3; ++i) {
            toggles[i] = Add<Toggle>(Panel(std::string("t").append(std::to_string(i)), *root, {0.5f, 0.5f}, {-200.0f + 200 * i, 0}, {100, 100}));
            toggles[i]->SetGroup(group);
            toggles[i]->OnValueChanged.Subscribe([this, i](bool on) { log += std::to_string(i) + (on ? "+" : "-") + " "; });
        }
        toggles[0]->SetIsOn(true);
        // Drops the entries made by the setup, so a test sees only its own changes.
        log.clear();
    }
    void Tap(int i) {
        const Vec2 p(300.0f + 200 * i, 250);
        events.PointerDown(0, p);
        events.PointerUp(0, p);
    }
    // One digit per toggle in index order, so "100" means that only the first is on.
    std::string States() const {
        std::string s;
        for (const Toggle* t : toggles) s += t->IsOn() ? '1' : '0';
        return s;
    }
    ToggleGroup* group = nullptr;
    Toggle* toggles[3] = {};
    std::string log;
};

TEST_F(ToggleGroupTest, OneToggleStaysOn) {
    Tap(0); // the one that is on cannot be switched off
    EXPECT_EQ(States(), "100");
    EXPECT_EQ(log, "");
    Tap(2);
    EXPECT_EQ(States(), "001");
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(log, "0- 2+ ");
    // The rule holds for changes made from code as well as for taps.
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(States(), "001");
}

TEST_F(ToggleGroupTest, AllowSwitchOffLetsAllBeOff) {
    group->SetAllowSwitchOff(true);
    Tap(0);
    EXPECT_EQ(States(), "000");
    Tap(1);
    // Allowing none still does not allow two: turning on the third turns off the second.
    Tap(2);
    EXPECT_EQ(States(), "001");
}

TEST_F(ToggleGroupTest, AGroupWithNoneOnSwitchesTheFirstOnAtItsFirstFrame) {
    // Switching off is allowed just long enough to clear the toggles. Restoring the rule does not
    // turn one on by itself, as the check before the frame shows.
    group->SetAllowSwitchOff(true);
    group->SetAllTogglesOff();
    group->SetAllowSwitchOff(false);
    EXPECT_EQ(States(), "000");
    // The group was made in this frame, so its first frame is the next one.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(States(), "100");
}

TEST_F(UiTest, ToggleCheckmarkFollowsTheState) {
    RectTransform* rt = Panel("toggle", *root, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* toggle = Add<Toggle>(rt);
    auto* check = Add<Image>(Box("check", *rt, {0.5f, 0.5f}, {0, 0}, {50, 50}));
    toggle->SetCheckmark(check);
    // The image already matches the off state here, before any tap.
    EXPECT_FALSE(check->Enabled());
    // The tap lands where the check image lies over the toggle, and still reaches the toggle.
    events.PointerDown(0, {500, 250});
    events.PointerUp(0, {500, 250});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
}

// A field whose text is shown by a label of the same size, plus a separate panel to press when
// focus should leave the field.
class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RectTransform* rt = Panel("field", *root, {0.5f, 0.5f}, {0, 0}, {300, 60});
        field = Add<InputField>(rt);
        label = Add<Text>(Box("label", *rt, {0.5f, 0.5f}, {0, 0}, {300, 60}));
        label->SetRaycastTarget(false);
        field->SetTextComponent(label);
        other = Panel("other", *root, {0, 0}, {50, 50}, {50, 50});
        field->OnEndEdit.Subscribe([this](const std::string& s) { ended.push_back(s); });
        field->OnValueChanged.Subscribe([this](const std::string&) { ++changes; });
    }
    void Tap(Vec2 p) {
        events.PointerDown(0, p);
        events.PointerUp(0, p);
    }
    InputField* field = nullptr;
    Text* label = nullptr;
    RectTransform* other = nullptr;
    std::vector<std::string> ended;
    int changes = 0;
};

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
    field->SetCharacterLimit(4);
    // Each of these characters takes three bytes in UTF-8, so a limit counted in bytes would cut
    // inside the second one.
    field->SetText("玩家名字很长");
    EXPECT_EQ(field->GetText(), "玩家名字");
    EXPECT_EQ(label->GetText(), "玩家名字");
    field->SetCharacterLimit(5);
    field->SetText("héllo wörld");
    EXPECT_EQ(field->GetText(), "héllo");
}

TEST_F(InputFieldTest, TypingGoesToTheFocusedFieldUntilAPressElsewhere) {
    // Nothing has focus yet, so this text goes nowhere.
    events.TextInput("ignored");
    EXPECT_EQ(field->GetText(), "");
    Tap({500, 250});
    EXPECT_TRUE(field->IsFocused());
    field->SetCharacterLimit(6);
    // The six characters kept are B, o, t, the space and the two Chinese ones; the dropped line
    // break does not use up the limit.
    events.TextInput("Bot 玩\n家!!");
    EXPECT_EQ(field->GetText(), "Bot 玩家"); // the line break is dropped, the limit cuts the rest
    // Removes a whole character, not its last byte.
    events.Backspace();
    EXPECT_EQ(field->GetText(), "Bot 玩");
    Tap({50, 50});
    EXPECT_FALSE(field->IsFocused());
    // Losing focus ends the edit once, with the final text.
    EXPECT_EQ(ended, std::vector<std::string>{"Bot 玩"});
    events.TextInput("x");
    EXPECT_EQ(field->GetText(), "Bot 玩");
    // One change for the typed text and one for the backspace; input without focus reports
    // nothing.
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace arena::test
