/*
 * Exercises the kit's parts one by one in a bare scene, with stub weapons and a stub character in
 * the roles a game would fill. Inventory and attachment choice are called directly and judged by
 * which objects are active. HUD elements and camera look need engine frames to act, and animation
 * events need animator updates. The player character reaches the HUD and the event receiver
 * through GameModeService, which is shared by the whole process, so it must be set before they act
 * and cleared after each test.
 */
#include <gtest/gtest.h>

#include <array>

#include "KitStubs.h"
#include "platform/animation/Animator.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fpkit/ArmsEventReceiver.h"
#include "platform/fpkit/AttachmentChoice.h"
#include "platform/fpkit/Attachments.h"
#include "platform/fpkit/CameraLook.h"
#include "platform/fpkit/GameModeService.h"
#include "platform/fpkit/HudElement.h"
#include "platform/fpkit/Inventory.h"

namespace {

using namespace kit_test;

class Kit : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the service lets go of its character and fallback
    // while the engine's objects still exist, and the next test starts without them.
    ~Kit() override {
        GameModeService::ForceSet(nullptr);
        GameModeService::SetFallback(nullptr);
    }
    // An inventory with `weapons` children; child `gap` (if >= 0) has no weapon.
    Inventory* MakeInventory(int weapons, int gap = -1) {
        GameObject* root = scene.CreateObject("Arms");
        for (int i = 0; i < weapons; ++i) {
            GameObject* slot = scene.CreateObject("Slot" + std::to_string(i), &root->GetTransform());
            if (i != gap) slot->AddComponent<StubWeapon>();
        }
        // Added last, when the slots and their weapons are already in place. The caller still has
        // to call Init to choose the starting index.
        return root->AddComponent<Inventory>();
    }
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(Kit, InventoryShowsTheEquippedWeaponAndRefusesAnIndexWithoutOne) {
    Inventory* inventory = MakeInventory(4, 2);
    inventory->Init(1);
    EXPECT_EQ(inventory->GetEquippedIndex(), 1);
    const auto& slots = inventory->GetTransform().Children();
    // Slot 1 is shown because it is equipped, and 0 and 3 are hidden. Slot 2 stays active because
    // it has no weapon to manage.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(slots[static_cast<std::size_t>(i)]->Owner()->ActiveSelf(), i == 1 || i == 2) << i;
    // Index 2 holds no weapon (its object is left alone), 7 is out of range.
    for (int refused : {2, 7, -1}) {
        // A refused index yields null and changes nothing: the weapon from slot 1 stays equipped.
        EXPECT_EQ(inventory->Equip(refused), nullptr) << refused;
        EXPECT_EQ(inventory->GetEquippedIndex(), 1) << refused;
    }
    EXPECT_NE(inventory->Equip(3), nullptr);
    EXPECT_FALSE(slots[1]->Owner()->ActiveSelf());
    EXPECT_TRUE(slots[3]->Owner()->ActiveSelf());
    // Looks the weapon up by its base class, the type the inventory hands out.
    EXPECT_EQ(inventory->GetEquipped(), slots[3]->Owner()->GetComponent<WeaponBehaviour>());
}

TEST_F(Kit, AttachmentChoiceTakesTheAuthoredIndexOrARandomOneFromTheFirstAllowed) {
    std::array<ScopeBehaviour*, 4> scopes{};
    for (auto& s : scopes) s = scene.CreateObject("Scope")->AddComponent<ScopeBehaviour>();
    int index = 2;
    EXPECT_EQ(ChooseAttachment(std::span<ScopeBehaviour* const>(scopes), index, false), scopes[2]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(scopes[static_cast<std::size_t>(i)]->Owner()->ActiveSelf(), i == 2);
    // Beyond the four scopes, so nothing is chosen, and the scope shown by the previous call is
    // hidden as well.
    index = 9;
    EXPECT_EQ(ChooseAttachment(std::span<ScopeBehaviour* const>(scopes), index, false), nullptr) << "none: all hidden";
    for (ScopeBehaviour* s : scopes) EXPECT_FALSE(s->Owner()->ActiveSelf());
    // A fixed seed makes the fifty draws the same on each run.
    Random().Seed(3);
    for (int draw = 0; draw < 50; ++draw) {
        // The index is written back: it enters as 9 and must come out as 1, 2 or 3, because the
        // last argument bars the entries before 1.
        ChooseAttachment(std::span<ScopeBehaviour* const>(scopes), index, true, 1);
        EXPECT_GE(index, 1);
        EXPECT_LT(index, 4);
    }
}

TEST_F(Kit, GameModeServiceFallsBackUntilACharacterIsRegistered) {
    // Static so that the lambda can reach it without a capture. It is assigned separately because
    // a static's initializer runs once, and a repeated run would keep a pointer into a scene that
    // is gone.
    static StubCharacter* fallbackCharacter = nullptr;
    fallbackCharacter = scene.CreateObject("Fallback")->AddComponent<StubCharacter>();
    auto* registered = scene.CreateObject("Player")->AddComponent<StubCharacter>();
    EXPECT_EQ(GameModeService::GetPlayerCharacter(), nullptr);
    GameModeService::SetFallback([]() -> CharacterBehaviour* { return fallbackCharacter; });
    EXPECT_EQ(GameModeService::GetPlayerCharacter(), fallbackCharacter);
    GameModeService::ForceSet(registered);
    EXPECT_EQ(GameModeService::GetPlayerCharacter(), registered);
    scene.Destroy(registered->Owner());
    // Destroy alone only marks the object. This frame's end removes it, and then the fallback
    // takes over again.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(GameModeService::GetPlayerCharacter(), fallbackCharacter) << "a destroyed character is not handed out";
}

// Counts its ticks and makes the base class's view of the equipped weapon readable from outside.
struct ProbeElement : HudElement {
    int ticks = 0;
    void Tick() override { ++ticks; }
    WeaponBehaviour* Weapon() const { return EquippedWeapon(); }
};

TEST_F(Kit, HudElementsTickOnlyOnceTheyKnowAnInventoryAndFollowTheEquippedWeapon) {
    ProbeElement* element = scene.CreateObject("Element")->AddComponent<ProbeElement>();
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(element->ticks, 0) << "no player character yet";
    auto* character = scene.CreateObject("Player")->AddComponent<StubCharacter>();
    character->inventory = MakeInventory(3);
    character->inventory->Init(0);
    GameModeService::ForceSet(character);
    // The element was created before any character existed, so it has to be told to look again.
    // Inventory and character are set up first, as this is the moment they are looked for.
    HudElement::RefreshAll(scene);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(element->ticks, 1);
    character->inventory->Equip(2);
    // No refresh after Equip: the element has to pick up the change of weapon by itself.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(element->Weapon(), character->inventory->At(2));
}

TEST_F(Kit, CameraLookTurnsTheBodyAndTiltsTheCameraWithinThePitchLimit) {
    GameObject* body = scene.CreateObject("Body");
    GameObject* camera = scene.CreateObject("Camera", &body->GetTransform());
    auto* character = body->AddComponent<StubCharacter>();
    body->AddComponent<CameraLook>()->Configure(character, camera, 80);
    character->look = {30, 10}; // 30 degrees right, 10 up
    engine.Frame(1.0f / 60);
    // With no turn the body faces along +z, so the x part of its forward is the sine of the yaw:
    // 0.5 for 30 degrees.
    EXPECT_NEAR(body->GetTransform().Forward().x, std::sin(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(camera->GetTransform().Forward().y, std::sin(glm::radians(10.0f)), 1e-4f) << "looking up";
    character->look = {0, 200};
    engine.Frame(1.0f / 60);
    // The pitch was 10 and 200 more would give 210, whose sine is -0.5. Held at the limit of 80 it
    // is about 0.985.
    EXPECT_NEAR(camera->GetTransform().Forward().y, std::sin(glm::radians(80.0f)), 1e-3f) << "clamped";
    character->cursorLocked = false;
    character->look = {45, -50};
    // Only the body's rotation is saved, as that is what the 45 degrees to the side would have
    // turned.
    const Quat before = body->GetTransform().Rotation();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(body->GetTransform().Rotation(), before) << "no look while the cursor is free";
}

TEST_F(Kit, TheArmsEventReceiverTurnsAnimationEventsIntoTheCharactersCallbacks) {
    auto controller = std::make_shared<AnimatorController>("Arms");
    const int layer = controller->AddLayer("Base");
    // With a length of 1, an event time means the same whether read as seconds or as a share of
    // the state.
    controller->AddState(layer, {.name = "Reload Empty", .length = 1});
    controller->AddEvent(layer, "Reload Empty", 0.3f, "SetActiveMagazine", 0);
    controller->AddEvent(layer, "Reload Empty", 0.6f, "FillAmmunition", 0);
    // No callback goes by this name. It must be passed over without stopping the event at 0.9 that
    // follows it.
    controller->AddEvent(layer, "Reload Empty", 0.7f, "Unknown");
    controller->AddEvent(layer, "Reload Empty", 0.9f, "AnimationEndedReload");
    auto* character = scene.CreateObject("Player")->AddComponent<StubCharacter>();
    // The receiver sits on a separate object and is not given a character, so the service is its
    // way to find one.
    GameModeService::ForceSet(character);
    GameObject* arms = scene.CreateObject("Arms");
    auto* animator = arms->AddComponent<Animator>(controller);
    arms->AddComponent<ArmsEventReceiver>();
    animator->Play("Reload Empty", 0, 0);
    // Moves from 0 to 0.5, which passes only the event at 0.3.
    animator->Update(0.5f);
    EXPECT_EQ(character->calls, (std::vector<std::string>{"SetActiveMagazine 0"}));
    // Moves from 0.5 to 1 and passes 0.6, 0.7 and 0.9. The list keeps growing, so the first entry
    // is expected again.
    animator->Update(0.5f);
    EXPECT_EQ(character->calls,
              (std::vector<std::string>{"SetActiveMagazine 0", "FillAmmunition 0", "AnimationEndedReload"}));
}

} // namespace
