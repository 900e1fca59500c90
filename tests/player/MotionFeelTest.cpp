/*
 * Checks how recoil, jumps, sway, offsets, leaning and lowering move the view and the arms: first
 * the motions on stub parts, then the loading of the authored JSON, then the whole effect on the
 * real player. A stub test stores item or feel data, configures a motion, writes the state of the
 * stub character, movement or animator, calls Tick and compares the spring's end value with a
 * number worked out by hand. That end value is the target, so one Tick is enough and no settling
 * time is needed. The tests on the real player run whole frames and read the MotionApplier, where
 * the springs' lag does count, so they allow time and compare with a rest pose.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PlayerScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/core/Scene.h"
#include "content/MotionFeelData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/fpkit/Attachments.h"
#include "platform/fpkit/Feel.h"
#include "platform/fpkit/Inventory.h"
#include "platform/fpkit/Motion.h"
#include "platform/fpkit/WeaponBehaviour.h"
#include "platform/fpkit/KitStubs.h"
#include "platform/core/JsonFile.h"
#include "content/TemplateTuning.h"
#include "player/JumpMotion.h"
#include "player/LeaningMotion.h"
#include "support/AllocationCounter.h"
#include "player/LoweredMotion.h"
#include "player/OffsetMotion.h"
#include "player/RecoilMotion.h"
#include "player/SwayMotion.h"

namespace {

using namespace arena;
using namespace arena::fpkit;

// Turns the character's state into plain fields, so a test writes shots, aiming or move and the
// next Tick reads them. The look direction is set the same way, through the field inherited from
// the stub.
class FeelCharacter : public kit_test::StubCharacter {
public:
    int GetShotsFired() const override { return shots; }
    bool IsAiming() const override { return aiming; }
    Vec2 GetInputMovement() const override { return move; }
    int shots = 0;
    bool aiming = false;
    Vec2 move{0};
};

// Answers with fixed values except for the last jump time, the grounded flag and the jumping flag.
// Jump, StopJump and the crouch calls do nothing, so a test makes a jump by writing those three
// fields.
class FeelMovement : public MovementBehaviour {
public:
    // A moment in game time, not a duration: a test that wants a jump 0.2 s ago writes the current
    // game time less 0.2.
    float GetLastJumpTime() const override { return lastJump; }
    float GetMultiplierForward() const override { return 1; }
    float GetMultiplierSideways() const override { return 1; }
    float GetMultiplierBackwards() const override { return 1; }
    Vec3 GetVelocity() const override { return Vec3(0); }
    bool IsGrounded() const override { return grounded; }
    // Gives the same answer as IsGrounded, so a motion driven by this stub sees no frame of
    // takeoff or landing, just the state it is in.
    bool WasGrounded() const override { return grounded; }
    bool IsJumping() const override { return jumping; }
    bool CanCrouch(bool) const override { return true; }
    bool IsCrouching() const override { return false; }
    void Jump() override {}
    void StopJump() override {}
    void ShortJump() override {}
    void Crouch(bool) override {}
    void TryCrouch(bool) override {}
    void TryToggleCrouch() override {}
    float lastJump = 0;
    bool grounded = true, jumping = false;
};

// value = slope x time, exactly, from -20 to 20 (keys every unit).
Curve Line(float slope) {
    // The 41 keys are added in rising time order, from -20 to 20. The inputs used here, at most 10
    // shots or a few seconds, stay well inside that range, so the end values don't flatten a
    // result: Line(0.2f) at 3 gives 0.6.
    std::vector<Curve::Key> keys;
    for (int i = -20; i <= 20; ++i) keys.push_back({static_cast<float>(i), slope * static_cast<float>(i)});
    return Curve(std::move(keys));
}
// A curve whose value is its time: the curves' input shows in the target.
Curve Identity() { return Line(1); }

// The local player's parts on plain objects: stub character and movement,
// a real inventory with one weapon (scope, item data), the arms animator.
class MotionFeel : public ::testing::Test {
protected:
    // Builds the parts from the outside in, since each needs the one before: the player, the arms
    // below it, the weapon below the arms, and then the inventory that finds the weapon. No motion
    // is added here; each test adds the ones it needs to the arms and passes them this applier.
    MotionFeel() {
        Scene& scene = engine.GetScene();
        player = scene.CreateObject("Player");
        character = player->AddComponent<FeelCharacter>();
        movement = player->AddComponent<FeelMovement>();
        arms = scene.CreateObject("Arms", &player->GetTransform());
        // The motions get this animator and look parameters up by name, so the names must match
        // theirs exactly. One looping idle state is enough, because the tests use the parameters
        // and not a pose.
        auto controller = std::make_shared<AnimatorController>("arms");
        for (const char* b : {"Running", "Aim", "Crouching"}) controller->AddParameter(b, ParameterKind::Bool);
        for (const char* f : {"Leaning Input", "Alpha Action Offset"}) controller->AddParameter(f, ParameterKind::Float);
        controller->AddState(controller->AddLayer("Base"), {.name = "Idle", .length = 1, .loop = true});
        animator = arms->AddComponent<Animator>(controller);
        GameObject* weaponObject = scene.CreateObject("Rifle", &arms->GetTransform());
        auto* weapon = weaponObject->AddComponent<ScopedWeapon>();
        scope = scene.CreateObject("Scope", &weaponObject->GetTransform())->AddComponent<ScopeBehaviour>();
        weapon->manager = weaponObject->AddComponent<OneScope>();
        // The weapon, its manager and the scope are linked by hand. Through this chain a motion
        // gets from the equipped weapon to the scope's sway multiplier and aiming offset.
        weapon->manager->scope = scope;
        itemData = weaponObject->AddComponent<ItemAnimationData>();
        inventory = arms->AddComponent<Inventory>();
        // Init comes after the rifle is in place, and the rifle becomes weapon 0. A test that adds
        // another weapon has to call Init again before it can equip it.
        inventory->Init(0);
        character->inventory = inventory;
        feel = player->AddComponent<FeelManager>();
        applier = arms->AddComponent<MotionApplier>();
    }

    // Returns the same scope as the equipped and the default one, and null for the other
    // attachments, so what an attachment adds to a motion in these tests comes from that scope.
    struct OneScope : AttachmentManagerBehaviour {
        ScopeBehaviour* GetEquippedScope() const override { return scope; }
        ScopeBehaviour* GetEquippedScopeDefault() const override { return scope; }
        MagazineBehaviour* GetEquippedMagazine() const override { return nullptr; }
        MuzzleBehaviour* GetEquippedMuzzle() const override { return nullptr; }
        LaserBehaviour* GetEquippedLaser() const override { return nullptr; }
        GripBehaviour* GetEquippedGrip() const override { return nullptr; }
        bool CanChangeMagazine() const override { return false; }
        void ChangeMagazine() override {}
        void AddMagazine(MagazineBehaviour*) override {}
        int GetAllBulletCount() const override { return 0; }
        ScopeBehaviour* scope = nullptr;
    };
    // A stub weapon whose one addition is an attachment manager; the manager stays null until the
    // code that creates the weapon sets it.
    struct ScopedWeapon : kit_test::StubWeapon {
        AttachmentManagerBehaviour* GetAttachmentManager() const override { return manager; }
        OneScope* manager = nullptr;
    };

    // The data is copied into a new shared object, so changing the caller's item afterwards has no
    // effect until SetItem is called again.
    void SetItem(const ItemAnimation& item) { itemData->Configure(std::make_shared<ItemAnimation>(item)); }
    // Gives the camera and the item the same feel, so a test gets the same curves whichever motion
    // type it configures.
    void SetFeel(const Feel& f) {
        auto preset = std::make_shared<FeelPreset>();
        preset->camera = f;
        preset->item = f;
        feel->Configure(preset);
    }

    // The engine holds the scene that the pointers below lead into, so they are good for as long
    // as the fixture lives. They are set in the constructor's body, after these null defaults have
    // been applied.
    Engine engine;
    GameObject* player = nullptr;
    GameObject* arms = nullptr;
    FeelCharacter* character = nullptr;
    FeelMovement* movement = nullptr;
    Animator* animator = nullptr;
    ScopeBehaviour* scope = nullptr;
    ItemAnimationData* itemData = nullptr;
    Inventory* inventory = nullptr;
    FeelManager* feel = nullptr;
    MotionApplier* applier = nullptr;
};

// The shot count is the input of the recoil curves, so a longer burst kicks further. A location
// set that doesn't have three curves, one for each axis, gives a zero target instead of a partial
// one.
TEST_F(MotionFeel, RecoilWithATwoCurveLocationSetKicksOnlyTheRotationAndGrowsWithTheShots) {
    ACurves set;
    set.locationCurves = {Line(0.01f), Line(0.01f)}; // two, not three
    set.rotationCurves = {Line(-1), Line(0.2f), Line(0)};
    set.rotationMultiplier = 2;
    ItemAnimation item;
    // The set and its multiplier of 1.5 are for firing without aiming. The empty optional leaves
    // out the aiming set, which the last step of the test relies on.
    item.recoilItem = ItemAnimation::Recoil{set, 1.5f, std::nullopt, 1};
    SetItem(item);
    auto* recoil = arms->AddComponent<RecoilMotion>();
    recoil->Configure(applier, inventory, character, MotionType::Item);

    character->shots = 3;
    recoil->Tick();
    EXPECT_EQ(recoil->SpringLocation().EndValue(), Vec3(0));
    // The x curve gives -3 at three shots; the item's 1.5 and the set's own 2 bring that to -9.
    EXPECT_NEAR(recoil->SpringRotation().EndValue().x, -3 * 1.5f * 2, 1e-4f);
    const float threeShots = recoil->SpringRotation().EndValue().x;
    character->shots = 10;
    recoil->Tick();
    // Ten shots give -10 x 1.5 x 2 = -30, and further from rest means lower here, hence the
    // less-than.
    EXPECT_LT(recoil->SpringRotation().EndValue().x, threeShots);
    // The camera has no recoil data here: its motion keeps still.
    auto* camera = arms->AddComponent<RecoilMotion>();
    // The item has recoilItem data alone, so a motion of the camera type finds nothing to play
    // even though ten shots are counted.
    camera->Configure(applier, inventory, character, MotionType::Camera);
    camera->Tick();
    EXPECT_EQ(camera->SpringRotation().EndValue(), Vec3(0));
    // Aiming with no aiming set: both targets back to zero.
    character->aiming = true;
    // The shot count is still 10, so the zero comes from the missing aiming set and not from a
    // burst that has ended.
    recoil->Tick();
    EXPECT_EQ(recoil->SpringRotation().EndValue(), Vec3(0));
}

// The choice of curves depends on the time since the jump: up to three seconds the jumping set
// plays, and after that the falling set, whose own clock starts at the three-second mark.
TEST_F(MotionFeel, JumpPlaysThreeKeyJumpingCurvesForThreeSecondsThenTheFallingCurvesFromZero) {
    ACurves jumping, falling;
    jumping.locationCurves = {Curve(), Curve({{0, 0}, {0.2f, 1}, {0.4f, 2}}), Curve()}; // 3 keys, 0.4 s long
    falling.locationCurves = {Curve(), Identity(), Curve()};
    Feel f;
    f.standing.jumpingCurves = jumping;
    f.standing.fallingCurves = falling;
    SetFeel(f);
    auto* jump = arms->AddComponent<JumpMotion>();
    jump->Configure(applier, feel, movement, animator, MotionType::Item);
    // One frame runs before the time is read. From here on the test calls Tick directly, so game
    // time stands still and each case moves the jump's moment instead of the clock.
    engine.Frame(1.0f / 60);
    const auto now = static_cast<float>(Time::GameTime());

    movement->grounded = false;
    movement->jumping = true;
    struct Case {
        float sinceJump;
        bool playsJumping;
        float y;
    } cases[] = {{0.2f, true, 1}, {1.0f, true, 2}, {2.9f, true, 2}, {3.1f, false, 0.1f}, {4.5f, false, 1.5f}};
    for (const Case& c : cases) {
        movement->lastJump = now - c.sinceJump;
        jump->Tick();
        // Compares addresses, not contents: the motion has to hand back the preset's own curves. A
        // motion that played a copy would fail here even with equal values.
        EXPECT_EQ(jump->PlayedCurves() == &*feel->Preset()->item->standing.jumpingCurves, c.playsJumping) << c.sinceJump;
        EXPECT_NEAR(jump->SpringLocation().EndValue().y, c.y, 2e-3f) << c.sinceJump;
    }
    // Walked off an edge: the falling curves from the moment of leaving the ground.
    movement->jumping = false;
    // With the jumping flag off there is no three-second wait: half a second after leaving the
    // ground the falling curve is already read at 0.5.
    movement->lastJump = now - 0.5f;
    jump->Tick();
    EXPECT_NEAR(jump->SpringLocation().EndValue().y, 0.5f, 2e-3f);
    // On the ground: back to rest, the last curves kept for their springs.
    movement->grounded = true;
    // Landing sets the target to zero but doesn't clear the curves played last, so the way back to
    // rest still has a spring to use.
    jump->Tick();
    EXPECT_EQ(jump->SpringLocation().EndValue(), Vec3(0));
    EXPECT_NE(jump->PlayedCurves(), nullptr);
}

// Each input axis has its own set of curves, and their results add up. The identity curves make
// the normalised input readable in the target, scaled by the scope's sway multiplier of 2.
TEST_F(MotionFeel, SwayUsesTheLookDirectionNormalisedWhenLongerThanOne) {
    SwayData sway;
    // Horizontal look feeds location x and rotation y, vertical look feeds location y, and forward
    // movement feeds location z. Apart from x, which shows in both springs, no two inputs share an
    // axis, so each can be checked alone.
    sway.look.horizontal.locationCurves = {Identity(), Curve(), Curve()};
    sway.look.vertical.locationCurves = {Curve(), Identity(), Curve()};
    sway.look.horizontal.rotationCurves = {Curve(), Identity(), Curve()};
    sway.movement.vertical.locationCurves = {Curve(), Curve(), Identity()};
    sway.movement.vertical.locationMultiplier = 0.5f;
    Feel f;
    f.standing.swayData = sway;
    SetFeel(f);
    ScopeBehaviour::Settings s;
    s.swayMultiplier = 2;
    scope->Configure(s);
    auto* motion = arms->AddComponent<SwayMotion>();
    motion->Configure(applier, feel, animator, inventory, character, MotionType::Item);

    struct Case {
        Vec2 look, expected;
    } cases[] = {{{2, 0}, {1, 0}}, {{2, 2}, {0.70710678f, 0.70710678f}}, {{0.3f, -0.4f}, {0.3f, -0.4f}}};
    for (const Case& c : cases) {
        character->look = c.look;
        motion->Tick();
        const Vec3 target = motion->SpringLocation().EndValue();
        EXPECT_NEAR(target.x, 2 * c.expected.x, 1e-3f) << c.look.x << "," << c.look.y;
        EXPECT_NEAR(target.y, 2 * c.expected.y, 1e-3f);
        EXPECT_NEAR(motion->SpringRotation().EndValue().y, 2 * c.expected.x, 1e-3f);
    }
    character->move = {0, 3}; // the stick is normalised too
    motion->Tick();
    // A stick of (0, 3) becomes (0, 1); the set's multiplier of 0.5 and the scope's 2 make 1. The
    // look left over from the last case has no curve on z and adds nothing.
    EXPECT_NEAR(motion->SpringLocation().EndValue().z, 2 * 0.5f, 1e-3f);
}

TEST_F(MotionFeel, LoweredMotionFollowsTheFlagAndRestsAtZeroWhenNotLowered) {
    ItemAnimation item;
    // The last vector is the rotation while lowered, which the test expects back unchanged as the
    // target.
    item.lower = ItemAnimation::Lower{{}, {0, -0.1f, 0}, {20, 0, 0}};
    SetItem(item);
    auto* lower = player->AddComponent<LowerWeapon>();
    auto* motion = arms->AddComponent<LoweredMotion>();
    motion->Configure(applier, lower, character, inventory);
    lower->lowered = true;
    motion->Tick();
    EXPECT_EQ(motion->SpringRotation().EndValue(), Vec3(20, 0, 0));
    lower->lowered = false;
    motion->Tick();
    EXPECT_EQ(motion->SpringLocation().EndValue(), Vec3(0));
    EXPECT_EQ(motion->SpringRotation().EndValue(), Vec3(0));
}

// The motions keep the animation data they found on the equipped weapon:
// another weapon's data once it is equipped, and a replaced component's.
TEST_F(MotionFeel, TheMotionsReadTheDataOfTheWeaponEquippedNow) {
    auto lowered = [](float pitch) {
        ItemAnimation item;
        item.lower = ItemAnimation::Lower{{}, {0, 0, 0}, {pitch, 0, 0}};
        return std::make_shared<ItemAnimation>(item);
    };
    // The two weapons differ in pitch alone, 20 for the rifle and 30 for the pistol, so the target
    // tells whose data was read.
    itemData->Configure(lowered(20));
    GameObject* pistolObject = engine.GetScene().CreateObject("Pistol", &arms->GetTransform());
    auto* pistol = pistolObject->AddComponent<ScopedWeapon>();
    pistol->manager = pistolObject->AddComponent<OneScope>();
    pistol->manager->scope = scope;
    pistolObject->AddComponent<ItemAnimationData>()->Configure(lowered(30));
    // Run again now that the pistol hangs under the arms, so that it can be equipped as weapon 1.
    inventory->Init(0);
    auto* lower = player->AddComponent<LowerWeapon>();
    lower->lowered = true;
    auto* motion = arms->AddComponent<LoweredMotion>();
    motion->Configure(applier, lower, character, inventory);

    const struct {
        int equip;
        float pitch;
    } steps[] = {{0, 20}, {1, 30}, {0, 20}, {1, 30}};
    for (const auto& step : steps) {
        ASSERT_NE(inventory->Equip(step.equip), nullptr);
        motion->Tick();
        EXPECT_EQ(motion->SpringRotation().EndValue(), Vec3(step.pitch, 0, 0)) << "weapon " << step.equip;
    }
    // The pistol's data replaced by a new component.
    engine.GetScene().Destroy(pistolObject->GetComponent<ItemAnimationData>());
    // A frame passes between the removal and the new component, with the pistol still equipped.
    // The motion therefore can't rely on a change of weapon to notice that its data is gone.
    engine.Frame(1.0f / 60);
    pistolObject->AddComponent<ItemAnimationData>()->Configure(lowered(40));
    lower->lowered = true; // the frame's own ray (no eye here) put it down
    motion->Tick();
    EXPECT_EQ(motion->SpringRotation().EndValue(), Vec3(40, 0, 0));
}

// Running wins over aiming: with both flags set, neither the item's aiming location nor the
// scope's offset is left in the target.
TEST_F(MotionFeel, TheScopesAimingOffsetCountsOnlyWhileAimingAndNotRunning) {
    ItemAnimation item;
    item.offsets = ItemAnimation::Offsets{};
    item.offsets->aimingLocation = {0, 0.01f, 0};
    item.offsets->runningLocation = {0.3f, 0, 0};
    SetItem(item);
    // An empty feel still has to be set, so that the motion has a preset to read; it adds no
    // offset of its own.
    SetFeel(Feel{});
    ScopeBehaviour::Settings s;
    s.offsetAimingLocation = {0, 0, 0.05f};
    scope->Configure(s);
    auto* motion = arms->AddComponent<OffsetMotion>();
    motion->Configure(applier, feel, animator, character, inventory, MotionType::Item);
    struct Case {
        bool aim, running;
        Vec3 expected;
    } cases[] = {{false, false, Vec3(0)}, {true, false, {0, 0.01f, 0.05f}}, {true, true, {0.3f, 0, 0}}};
    for (const Case& c : cases) {
        animator->SetBool("Aim", c.aim);
        animator->SetBool("Running", c.running);
        motion->Tick();
        const Vec3 v = motion->SpringLocation().EndValue();
        EXPECT_NEAR(glm::length(v - c.expected), 0, 1e-6f) << c.aim << c.running;
    }
}

// The inventory is passed as null, so the motion can't reach a weapon. Tick has to return without
// a crash and without touching the springs, which are still at zero.
TEST_F(MotionFeel, AMissingReferenceLeavesTheTargetsAsTheyWere) {
    auto* motion = arms->AddComponent<RecoilMotion>();
    motion->Configure(applier, nullptr, character, MotionType::Item);
    motion->Tick(); // logs, changes nothing
    EXPECT_EQ(motion->SpringRotation().EndValue(), Vec3(0));
    EXPECT_EQ(motion->GetEulerAngles(), Vec3(0));
}

// Uses the shipped data and not small test curves, so the frames do the same curve and spring work
// as in play.
TEST_F(MotionFeel, SteadyFramesOfAllSixMotionsOnTheShippedFeelDoNotAllocate) {
    if (!arena::test::AllocationCountingWorks()) GTEST_SKIP() << "allocations are not counted in this build";
    const MotionFeelData& data = MotionFeelData::Get();
    feel->Configure(data.preset);
    itemData->Configure(data.weapons[1].animation);
    auto* lower = player->AddComponent<LowerWeapon>();
    arms->AddComponent<OffsetMotion>()->Configure(applier, feel, animator, character, inventory, MotionType::Item);
    arms->AddComponent<SwayMotion>()->Configure(applier, feel, animator, inventory, character, MotionType::Item);
    arms->AddComponent<JumpMotion>()->Configure(applier, feel, movement, animator, MotionType::Item);
    arms->AddComponent<LeaningMotion>()->Configure(applier, inventory, character, animator, MotionType::Item);
    arms->AddComponent<RecoilMotion>()->Configure(applier, inventory, character, MotionType::Item);
    arms->AddComponent<LoweredMotion>()->Configure(applier, lower, character, inventory);
    // Confirms that all six are attached to the applier; otherwise the count below could be zero
    // because a motion wasn't running.
    EXPECT_EQ(applier->MotionCount(), 6);
    character->look = {0.5f, -0.2f};
    character->move = {0.3f, 1};
    movement->grounded = false;
    movement->jumping = true;
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60); // warm-up
    // Declared outside the block so that the check comes after the counter has gone out of scope,
    // and what the test macros allocate is not counted.
    long allocations = 0;
    {
        arena::test::CountAllocations counting;
        const long before = arena::test::AllocationCount();
        for (int i = 0; i < 120; ++i) {
            // The shots rise from 0 to 29, one every four frames, and aiming flips every 20
            // frames. Changes of target and of curve set are thereby part of the measured frames.
            character->shots = i / 4;
            animator->SetBool("Aim", i % 40 < 20);
            engine.Frame(1.0f / 60);
        }
        allocations = arena::test::AllocationCount() - before;
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(glm::length(applier->EulerAngles()), 0.01f); // it did move the arms
}

// ---- The authored data ----

TEST(MotionFeelData, TheShippedPresetAndWeaponsLoad) {
    const MotionFeelData& data = MotionFeelData::Get();
    ASSERT_NE(data.preset, nullptr);
    EXPECT_NE(data.preset->GetFeel(MotionType::Camera), nullptr);
    EXPECT_NE(data.preset->GetFeel(MotionType::Item), nullptr);
    // Weapon data is matched to the gear slots by position, so a slot added to the tuning needs an
    // entry at the same place in the weapons file.
    ASSERT_EQ(data.weapons.size(), TemplateTuning::Get().playerGear.slots.size());
    EXPECT_NE(data.weapons[1].animation->GetRecoil(MotionType::Camera), nullptr);
}

// Starts from the shipped files and breaks one thing in a fresh copy for each case, so the error
// must come from that change. The message has to name the file and the full path of the field,
// which is what someone editing the data needs.
TEST(MotionFeelData, ABrokenFileIsRefusedNamingTheFileAndTheField) {
    const std::filesystem::path dir = arena::Resources::AssetsDirectory() / "Motion";
    const nlohmann::json feel = arena::ReadJsonFile(dir / "Feel.json");
    const nlohmann::json weapons = arena::ReadJsonFile(dir / "Weapons.json");
    std::vector<std::string> names;
    // The names are listed in slot order, because the loader checks each weapon entry against the
    // name at the same index.
    for (const auto& slot : TemplateTuning::Get().playerGear.slots) names.push_back(slot.weapon.weaponName);

    // The field is the path expected in the message, with indices counted from zero: in the first
    // case [1][2][0] is the second curve, its third key, and that key's time, 0.2 after 0.5.
    struct Case {
        const char* what;
        bool weaponsFile;
        std::function<void(nlohmann::json&)> breakIt;
        const char* field;
    } cases[] = {
        {"times going back", false,
         [](nlohmann::json& j) { j["camera"]["standing"]["jumping"]["locationCurves"][1] = {{0, 0}, {0.5, 1}, {0.2, 0}}; },
         "camera.standing.jumping.locationCurves[1][2][0]"},
        {"a missing state", false, [](nlohmann::json& j) { j["item"].erase("running"); }, "item.running"},
        {"a weak spring", false, [](nlohmann::json& j) { j["item"]["aiming"]["sway"]["spring"]["mass"] = 0; },
         "item.aiming.sway.spring.mass"},
        {"a weapon out of place", true, [](nlohmann::json& j) { j["weapons"][2]["name"] = "Rifle"; }, "weapons[2].name"},
        {"four curves", true,
         [](nlohmann::json& j) { j["weapons"][1]["recoilItem"]["standing"]["rotationCurves"].push_back({{0, 0}}); },
         "weapons[1].recoilItem.standing.rotationCurves"},
    };
    for (const Case& c : cases) {
        nlohmann::json broken = c.weaponsFile ? weapons : feel;
        c.breakIt(broken);
        try {
            if (c.weaponsFile) MotionFeelData::WeaponsFromJson(broken, "Weapons.json", names);
            else MotionFeelData::FeelFromJson(broken, "Feel.json");
            // Reached when the loader returns normally. An exception of another type isn't caught
            // here and fails the test too.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const arena::AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.weaponsFile ? "Weapons.json" : "Feel.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << c.what << ": " << message;
        }
    }
}

// ---- On the real player ----

TEST(MotionFeelOnPlayer, ABurstOfTheRifleClimbsTheViewAndTheGunAndSettlesAfterTheRelease) {
    PlayerScene scene;
    scene.character->SwitchWeeapon(1);
    scene.world.Run(1.5); // unholstered
    // The view's applier sits on the camera's parent and the gun's on the arms below the camera,
    // so the two can be read separately.
    GameObject* head = scene.player->MainCamera()->GetTransform().Parent()->Owner();
    auto* camera = head->GetComponent<MotionApplier>();
    auto* item = scene.player->MainCamera()->GetTransform().Find("Arms")->Owner()->GetComponent<MotionApplier>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(item, nullptr);
    const float restPitch = camera->EulerAngles().x;

    scene.character->TryToFire(InputPhase::Started);
    float afterFew = 0;
    // Stops early when the magazine runs empty, so that the pitch is read while the gun is still
    // firing and not after it has begun to settle.
    for (int i = 0; i < 90 && scene.Equipped()->HasAmmunition(); ++i) {
        scene.character->TryToFire(InputPhase::Performed);
        scene.world.Frames(1);
        // Keeps the pitch from the first frame on which the count is 3; the test for zero stops
        // later frames with the same count from overwriting it.
        if (scene.character->GetShotsFired() == 3 && afterFew == 0) afterFew = camera->EulerAngles().x;
    }
    const int shots = scene.character->GetShotsFired();
    const float afterMany = camera->EulerAngles().x;
    EXPECT_GE(shots, 10) << "the burst goes on counting while the button is held";
    EXPECT_LT(afterFew, restPitch - 0.2f) << "the view kicks up";
    EXPECT_LT(afterMany, afterFew - 0.5f) << "and climbs further with the shots";
    EXPECT_GT(glm::length(item->EulerAngles()), 1.0f);
    scene.character->TryToFire(InputPhase::Canceled);
    scene.world.Run(1.5);
    // The return is compared with the pitch measured before the burst, not with zero, because the
    // rest pose may carry an offset of its own.
    EXPECT_NEAR(camera->EulerAngles().x, restPitch, 0.1f);
}

} // namespace

namespace {

// The three parts share one player and run in order, so each waits for its motion to settle before
// the next begins.
TEST(MotionFeelOnPlayer, AJumpBobsTheViewALeanTiltsItAndAWallAheadLowersTheGun) {
    PlayerScene scene;
    scene.world.Run(1.0);
    GameObject* camera = scene.player->MainCamera();
    auto* head = camera->GetTransform().Parent()->Owner()->GetComponent<MotionApplier>();
    auto* arms = camera->GetTransform().Find("Arms")->Owner()->GetComponent<MotionApplier>();
    const Vec3 restHead = head->Location(), restArms = arms->Location();

    // A jump: the view dips and rises with the jumping curves, then settles on landing.
    scene.character->Jump(); // the jump button held for a quarter of a second
    float furthest = 0;
    for (int i = 0; i < 90; ++i) {
        if (i == 15) scene.character->StopJump();
        scene.world.Frames(1);
        // Keeps the largest distance from rest over the 90 frames, view and arms added together.
        // The bob goes both ways, so a single reading could fall near its zero crossing.
        furthest = std::max(furthest, glm::length(head->Location() - restHead) + glm::length(arms->Location() - restArms));
    }
    EXPECT_GT(furthest, 0.01f);
    scene.world.Run(3.0);
    EXPECT_TRUE(scene.movement->IsGrounded());
    EXPECT_LT(glm::length(head->Location() - restHead), 2e-3f);

    // Leaning right (E held) rolls the view.
    Input::SetButton(Input::Button(Input::kLeanRight), true);
    scene.world.Run(1.0);
    EXPECT_LT(head->EulerAngles().z, -3.0f);
    EXPECT_GT(head->Location().x, 0.05f);
    // The release has to come before the wall part: it lets the roll return to zero, and the wall
    // is then placed from an upright eye.
    Input::SetButton(Input::Button(Input::kLeanRight), false);
    scene.world.Run(1.5);
    EXPECT_NEAR(head->EulerAngles().z, 0, 0.2f);

    // A wall right ahead of the eye: the gun goes down, and comes back when it goes.
    auto* lower = scene.player->Owner()->GetComponent<LowerWeapon>();
    ASSERT_NE(lower, nullptr);
    EXPECT_FALSE(lower->lowered);
    GameObject* wall = scene.world.Scene().CreateObject("Wall");
    const Transform& eye = camera->GetTransform();
    // The wall takes the eye's rotation and so stands square to the view. Its centre is 0.7 ahead
    // and half its depth is 0.1, which puts the near face about 0.6 from the eye.
    wall->GetTransform().SetPosition(eye.Position() + eye.Forward() * 0.7f);
    wall->GetTransform().SetRotation(eye.Rotation());
    wall->AddComponent<BoxCollider>()->SetSize({3, 3, 0.2f});
    scene.world.Run(1.0);
    EXPECT_TRUE(lower->lowered);
    EXPECT_GT(glm::length(arms->EulerAngles()), 10.0f);
    scene.world.Scene().Destroy(wall);
    scene.world.Run(1.5);
    EXPECT_FALSE(lower->lowered);
}

} // namespace
