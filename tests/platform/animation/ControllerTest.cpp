/*
 * Checks that controllers built from JSON, from a file or in code play as described, and that
 * mistakes in them are refused with an exception. The playback tests move time with Step and then
 * read states, parameters and recorded events, so each expected number follows from the state's
 * length and the seconds stepped so far. State times are fractions of the length, not seconds. One
 * test swaps controllers under a running animator to see what carries over.
 */
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

#include "AnimatorFixture.h"
#include "platform/animation/AnimatorControllerJson.h"

namespace arena::test {
namespace {

// An arms set: an actions layer whose Reload state ends with an event and
// returns to Empty by exit time, with a curve driving "Alpha Action Offset".
const char* kArmsJson = R"({
  "name": "Arms",
  "parameters": [
    { "name": "Reloading", "type": "bool" },
    { "name": "Aiming", "type": "float", "default": 0.5 },
    { "name": "Alpha Action Offset", "type": "float" },
    { "name": "WeaponType", "type": "int", "default": -1 }
  ],
  "layers": [
    { "name": "Base", "states": [ { "name": "Idle", "length": 1, "loop": true } ] },
    { "name": "Layer Actions", "weight": 1, "defaultState": "Empty",
      "states": [
        { "name": "Reload", "length": 2,
          "events": [ { "time": 0.5, "name": "FillAmmunition", "int": 30 },
                      { "time": 0.95, "name": "AnimationEndedReload" } ],
          "curves": [ { "parameter": "Alpha Action Offset", "keys": [ [0, 0], [0.5, 1], [1, 0] ] } ] },
        { "name": "Empty", "length": 1, "loop": true }
      ],
      "transitions": [
        { "from": "Reload", "to": "Empty", "exitTime": 0.95, "duration": 0.1 },
        { "from": "*", "to": "Reload", "conditions": [ { "parameter": "WeaponType", "mode": "equals", "threshold": 9 } ] }
      ] }
  ]
})";

class ControllerTest : public AnimatorTest {};

TEST_F(ControllerTest, JsonControllerPlaysAReloadToItsEnd) {
    auto controller = AnimatorControllerFromJson(nlohmann::json::parse(kArmsJson));
    EXPECT_EQ(controller->Name(), "Arms");
    Animator& a = Make(controller);
    EXPECT_FLOAT_EQ(a.GetFloat("Aiming"), 0.5f);
    // Reload is listed first, so this shows that defaultState decides where the layer starts, not
    // the order of the states.
    EXPECT_TRUE(a.GetCurrentStateInfo(1).IsName("Empty"));

    const int actions = a.GetLayerIndex("Layer Actions");
    a.Play("Reload", actions, 0);
    Step(0.5f); // a quarter in: the curve is half way up
    EXPECT_NEAR(a.GetFloat("Alpha Action Offset"), 0.5f, 1e-5f);
    // 1.1 s of 2 s is 0.55, just past the event at 0.5. The curve is falling from 1 at 0.5 to 0 at
    // 1, so it gives 1 - 0.05 / 0.5 = 0.9.
    Step(0.6f);
    ASSERT_EQ(receiver->heard.size(), 1u);
    EXPECT_EQ(receiver->heard[0].name, "FillAmmunition");
    EXPECT_EQ(receiver->heard[0].intParameter, 30);
    EXPECT_NEAR(a.GetFloat("Alpha Action Offset"), 0.9f, 1e-5f);
    Step(0.8f); // 0.95: the end event, then the exit-time fade to Empty
    // 1.9 s of 2 s reaches the event and the exit time in the same step; the event must still be
    // heard although the state is already being left.
    ASSERT_EQ(receiver->heard.size(), 2u);
    EXPECT_EQ(receiver->heard[1].name, "AnimationEndedReload");
    EXPECT_TRUE(a.IsInTransition(actions));
    EXPECT_TRUE(a.GetNextStateInfo(actions).IsName("Empty"));
    // As long as the fade itself, so Empty becomes the current state.
    Step(0.1f);
    EXPECT_TRUE(a.GetCurrentStateInfo(actions).IsName("Empty"));
    EXPECT_NEAR(a.GetFloat("Alpha Action Offset"), 0.0f, 1e-6f) << "no state drives it: back to its default";

    // Integer condition from any state.
    a.SetInteger("WeaponType", 9);
    // The default of -1 kept this condition false until now. The transition gives no duration, and
    // one step is enough to complete it.
    Step(0.1f);
    EXPECT_TRUE(a.GetCurrentStateInfo(actions).IsName("Reload"));
}

TEST_F(ControllerTest, CurveFollowsTheLayerWeight) {
    Animator& a = Make(AnimatorControllerFromJson(nlohmann::json::parse(kArmsJson)));
    a.SetLayerWeight(1, 0.5f);
    a.Play("Reload", 1, 0.5f);
    // A step of zero applies the curve without moving time. At 0.5 the curve is 1, and the layer's
    // weight of 0.5 takes the parameter half way there from its default of 0.
    Step(0);
    EXPECT_NEAR(a.GetFloat("Alpha Action Offset"), 0.5f, 1e-6f);
}

TEST_F(ControllerTest, LoadsFromAFile) {
    const std::string path = std::string(ARENA_TEST_BINARY_DIR) + "/animation_test_arms.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << kArmsJson;
    auto controller = LoadAnimatorController(path);
    EXPECT_EQ(controller->LayerCount(), 2);
    EXPECT_EQ(controller->Layer(1).states.size(), 2u);
    // A file that can't be opened gives a runtime_error, while bad content gives an
    // invalid_argument.
    EXPECT_THROW(LoadAnimatorController(path + ".missing"), std::runtime_error);
}

// Every case is well-formed JSON, so the refusal has to come from building the controller and not
// from the parser.
TEST_F(ControllerTest, BadDocumentsAreRejectedWithThePlaceNamed) {
    struct Case {
        const char* json;
        // Text the error message must contain, so that whoever wrote the document can find the
        // mistake.
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "lenght": 1}]}]})", "lenght"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 0}]}]})", "length"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "A", "to": "B"}]}]})", "'B'"},
        {R"({"parameters": [{"name": "P", "type": "double"}]})", "double"},
        {R"({"parameters": [{"name": "P", "type": "bool"}],
             "layers": [{"name": "L", "states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P", "mode": "greater"}]}]}]})",
         "kind"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "*", "to": "A", "exitTime": 0.5}]}]})", "exit time"},
    };
    for (const Case& c : cases) {
        // Caught by hand because the message is checked as well as the type. ADD_FAILURE doesn't
        // end the test, so the remaining cases still run.
        try {
            AnimatorControllerFromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST_F(ControllerTest, SwitchingControllersKeepsSharedParametersAndStates) {
    auto first = std::make_shared<AnimatorController>("rifle");
    first->AddParameter("Aiming", ParameterKind::Float);
    first->AddParameter("Bolt Action", ParameterKind::Bool);
    first->AddLayer("Base");
    first->AddState(0, {.name = "Idle", .length = 1, .loop = true});
    first->AddLayer("Layer Holster", 0.5f);
    first->AddState(1, {.name = "Default", .length = 1, .loop = true});
    first->AddState(1, {.name = "Unholster", .length = 1});

    auto second = std::make_shared<AnimatorController>("pistol");
    // Declared in the opposite order to the first controller, so values can only carry over
    // correctly by name, not by position.
    second->AddParameter("Bolt Action", ParameterKind::Float); // same name, other kind
    second->AddParameter("Aiming", ParameterKind::Float);
    second->AddLayer("Base");
    second->AddState(0, {.name = "Idle", .length = 1, .loop = true});
    second->AddState(0, {.name = "Inspect", .length = 3});
    second->AddLayer("Layer Holster", 1);
    second->AddState(1, {.name = "Default", .length = 1, .loop = true});
    // Half the length of the first controller's Unholster, to tell a kept fraction from kept
    // seconds.
    second->AddState(1, {.name = "Unholster", .length = 0.5f});

    Animator& a = Make(first);
    a.SetFloat("Aiming", 0.7f);
    a.SetBool("Bolt Action", true);
    a.SetLayerWeight(1, 0.2f);
    a.Play("Unholster", 1, 0);
    Step(0.25f);

    a.SetController(second);
    EXPECT_EQ(a.Controller(), second.get());
    EXPECT_FLOAT_EQ(a.GetFloat("Aiming"), 0.7f);
    // The kind changed from bool to float, so the old value is dropped and the parameter starts at
    // its default.
    EXPECT_FLOAT_EQ(a.GetFloat("Bolt Action"), 0.0f);
    // The weight set on the animator wins over the 1 that the second controller gives this layer.
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.2f);
    EXPECT_TRUE(a.GetCurrentStateInfo(1).IsName("Unholster"));
    // The fraction is kept: 0.25 s carried over as seconds would be 0.5 of the shorter state.
    EXPECT_NEAR(a.GetCurrentStateInfo(1).normalizedTime, 0.25, 1e-6);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));
    a.Play("Inspect");
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Inspect"));

    a.SetController(first);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle")) << "no Inspect in the first set: default state";
    EXPECT_NEAR(Time(0), 0.0, 1e-9);
}

// One controller is used throughout, so each refused call runs against what the earlier accepted
// ones left: the trigger Fire, one layer and the state A.
TEST(AnimatorControllerBuild, MistakesThrowAtBuildTime) {
    AnimatorController c("bad");
    c.AddParameter("Fire", ParameterKind::Trigger);
    // A name can't be used twice, even with another kind.
    EXPECT_THROW(c.AddParameter("Fire", ParameterKind::Float), std::invalid_argument);
    const int layer = c.AddLayer("Base");
    EXPECT_THROW(c.AddLayer("Base"), std::invalid_argument);
    c.AddState(layer, {.name = "A"});
    EXPECT_THROW(c.AddState(layer, {.name = "A"}), std::invalid_argument);
    EXPECT_THROW(c.AddState(layer, {.name = "B", .length = -1}), std::invalid_argument);
    // Fire is a trigger and has no number to use as a speed; the curve further down is refused on
    // the same parameter.
    EXPECT_THROW(c.AddState(layer, {.name = "C", .speedParameter = "Fire"}), std::invalid_argument);
    // Event times are fractions of the state, so 1.5 lies beyond its end.
    EXPECT_THROW(c.AddEvent(layer, "A", 1.5f, "Late"), std::invalid_argument);
    EXPECT_THROW(c.AddEvent(layer, "Nope", 0.5f, "E"), std::invalid_argument);
    EXPECT_THROW(c.AddCurve(layer, "A", "Fire", {{0, 1}}), std::invalid_argument);
    // A trigger can be a condition only when set; waiting for one to be unset is refused.
    EXPECT_THROW(c.AddTransition(layer, {.from = "A", .to = "A", .conditions = {{"Fire", ConditionMode::IfNot}}}),
                 std::invalid_argument);
    // Only layer 0 exists. A bad index gives invalid_argument like the other mistakes, not
    // out_of_range.
    EXPECT_THROW(c.AddTransition(3, {.from = "A", .to = "A"}), std::invalid_argument);
}

} // namespace
} // namespace arena::test
