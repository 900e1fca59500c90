// The portal on a bare engine: two registered scenes, the portal in the
// first (under another object, as a scene may place it), its panel under it,
// and contacts handed to it as the physics world would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "player/PortalTeleport.h"

namespace {

using arena::GameObject;
using arena::Ref;

// Sixty frames a second, so a fade of 0.5 s takes 30 frames.
constexpr float kFrame = 1.0f / 60.0f;

// Notes the panel's opacity when the portal switches itself off.
class AlphaAtSwitchOff : public arena::Component {
public:
    // -1 lies outside the range of an opacity and means that no switch-off has been noted yet.
    static inline float seen = -1;
    void OnDisabled() override {
        if (const auto* group = GetComponent<arena::CanvasGroup>()) seen = group->Alpha();
    }
};

// Owns an engine with both scenes registered and the first one loaded and started, and gives
// access to the portal and its panel. The counters are static because the scene builders capture
// nothing and run later, when the engine loads a scene.
struct PortalStage {
    static inline int arrivals = 0;
    static inline float fade = 1;

    arena::Engine engine;
    arena::Scene& scene = engine.GetScene();

    explicit PortalStage(float fadeDuration) {
        // Statics outlive a stage, so both are set anew here, before a builder can read them.
        arrivals = 0;
        fade = fadeDuration;
        arena::Scene::RegisterScene("PortalFrom", [](arena::Scene& s) {
            GameObject* stage = s.CreateObject("Stage");
            GameObject* portal = s.CreateObject("Portal", &stage->GetTransform());
            GameObject* screen = s.CreateObject("LoadingScreen", &portal->GetTransform());
            screen->SetActive(false);
            auto* group = screen->AddComponent<arena::CanvasGroup>();
            // Neither 0 nor 1, so the tests can tell that the portal itself cleared the panel in
            // its first frame.
            group->SetAlpha(0.7f);
            screen->AddComponent<AlphaAtSwitchOff>();
            auto* text = s.CreateObject("SceneText", &screen->GetTransform())->AddComponent<arena::Text>();
            portal->AddComponent<PortalTeleport>()->Configure({"Far away", "PortalTo", screen, group, text, fade});
            // Walker and Rock both carry a box collider and differ in the tag, which is what the
            // portal goes by.
            GameObject* walker = s.CreateObject("Walker");
            walker->SetTag("Player");
            walker->AddComponent<arena::BoxCollider>();
            s.CreateObject("Rock")->AddComponent<arena::BoxCollider>();
        });
        arena::Scene::RegisterScene("PortalTo", [](arena::Scene& s) {
            ++arrivals;
            s.CreateObject("Arrived");
        });
        scene.LoadScene("PortalFrom");
        engine.Frame(kFrame); // built
        engine.Frame(kFrame); // first frame
    }

    PortalTeleport* Portal() const { return scene.FindFirstObjectOfType<PortalTeleport>(); }
    // Returns null once the portal is gone, so callers that run past its end must check the
    // result.
    arena::CanvasGroup* Group() const {
        GameObject* portal = scene.Find("Portal");
        GameObject* screen = portal ? portal->GetTransform().Find("LoadingScreen")->Owner() : nullptr;
        return screen ? screen->GetComponent<arena::CanvasGroup>() : nullptr;
    }
    void Touch(const char* name) { Portal()->OnTriggerContact(*scene.Find(name)->GetComponent<arena::Collider>()); }
};

TEST(PortalTeleport, WithNoFadeTimeTheOpacityJumpsAndTheLoadTakesTheScene) {
    PortalStage stage(0);
    ASSERT_NE(stage.Portal(), nullptr);
    EXPECT_EQ(stage.Group()->Alpha(), 0) << "the first frame clears the panel";
    stage.Touch("Rock");
    EXPECT_EQ(stage.Portal()->LoadsRunning(), 0) << "only a collider tagged Player starts a load";

    stage.Touch("Walker");
    arena::CanvasGroup* group = stage.Group();
    EXPECT_EQ(group->Alpha(), 1) << "a fade of 0 s sets the final opacity at once";
    EXPECT_TRUE(group->Owner()->ActiveSelf());
    EXPECT_EQ(group->Owner()->GetTransform().Find("SceneText")->Owner()->GetComponent<arena::Text>()->GetText(), "Far away");

    // A Ref turns false when its object is destroyed, which lets the test watch both objects
    // across the scene change without touching freed memory.
    Ref<GameObject> portal(stage.Portal()->Owner());
    Ref<GameObject> rest(stage.scene.Find("Stage"));
    stage.engine.Frame(kFrame);
    EXPECT_FALSE(rest) << "the old scene went";
    ASSERT_TRUE(portal) << "the portal stays through its own scene's unloading";
    // The portal was created under Stage, which goes with the old scene; it has to leave that
    // parent to survive.
    EXPECT_EQ(portal->GetTransform().Parent(), nullptr) << "kept as a root of its own";
    stage.engine.Frame(kFrame);
    EXPECT_NE(stage.scene.Find("Arrived"), nullptr);
    for (int i = 0; i < 5 && portal; ++i) {
        // With no fade time there is nothing in between: the panel is fully opaque while the
        // portal is active and fully clear once it is switched off.
        EXPECT_EQ(stage.Group() ? stage.Group()->Alpha() : 0, portal->ActiveSelf() ? 1.0f : 0.0f);
        stage.engine.Frame(kFrame);
    }
    EXPECT_FALSE(portal) << "done with its fades, the portal left with the scene it came from";
    EXPECT_EQ(PortalStage::arrivals, 1);
}

TEST(PortalTeleport, ASecondContactDuringALoadLoadsAgainAndBothFadesFinish) {
    PortalStage stage(0.5f);
    stage.Touch("Walker");
    Ref<GameObject> portal(stage.Portal()->Owner());
    Ref<arena::CanvasGroup> group(stage.Group());
    for (int i = 0; i < 15; ++i) stage.engine.Frame(kFrame);
    // 15 frames are 0.25 s of the 0.5 s fade. One frame changes the opacity by about 0.033, so the
    // tolerance allows for one frame either way.
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.04f) << "half way through the fade";
    stage.Touch("Walker");
    EXPECT_EQ(stage.Portal()->LoadsRunning(), 2);

    // Cleared so that the value checked at the end comes from a switch-off within the loop below.
    AlphaAtSwitchOff::seen = -1;
    float peakAfterArrival = 0;
    bool arrived = false;
    int secondArrival = -1, gone = -1;
    // The limit of 300 frames, 5 s, ends the test even if the portal never goes away.
    for (int i = 0; i < 300 && portal; ++i) {
        stage.engine.Frame(kFrame);
        if (secondArrival < 0 && PortalStage::arrivals == 2) secondArrival = i;
        // Noted before the break below, because the panel disappears together with the portal.
        if (!portal) gone = i;
        if (!group) break;
        // Stays true once set, so the peak covers only frames from the arrival on, not the fade in
        // before it.
        arrived = arrived || stage.scene.Find("Arrived");
        if (arrived) peakAfterArrival = std::max(peakAfterArrival, group->Alpha());
    }
    EXPECT_FALSE(portal) << "gone after the last load";
    EXPECT_EQ(PortalStage::arrivals, 2) << "each contact loaded the scene";
    EXPECT_EQ(AlphaAtSwitchOff::seen, 0) << "the panel faded out before the portal switched off";
    EXPECT_GT(peakAfterArrival, 0.9f) << "the screen stayed covered into the new scene";
    // 0.5 s are 30 frames; 29 leaves one frame for rounding. A fade cut short by the end of the
    // first load would give a smaller gap.
    EXPECT_GE(gone - secondArrival, 29) << "the second load's fade out ran its 0.5 s before the portal switched off";
}

} // namespace
