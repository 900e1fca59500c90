/*
 * Checks how an animator stores parameters: defaults, access by name or hash, tolerance of bad
 * names and kinds, and damped float writes. Each test builds its own animator with Make and talks
 * to it directly. A damped write moves the value part of the way per call, so those tests call
 * SetFloat once per simulated frame and read the result back. The animator keeps momentum between
 * such calls, which makes their order and count matter.
 */
#include <cmath>

#include "AnimatorFixture.h"

namespace arena::test {
namespace {

std::shared_ptr<const AnimatorController> ParameterController() {
    auto c = std::make_shared<AnimatorController>("params");
    // The first three defaults differ from the 0 or false that an unknown name reads as, so a
    // failed lookup can't pass for a default.
    c->AddParameter("Speed", ParameterKind::Float, 0.25f);
    c->AddParameter("WeaponType", ParameterKind::Int, -1);
    c->AddParameter("Aim", ParameterKind::Bool, 1);
    c->AddParameter("Fire", ParameterKind::Trigger);
    c->AddLayer("Base");
    c->AddState(0, {.name = "Idle"});
    return c;
}

class ParameterTest : public AnimatorTest {};

TEST_F(ParameterTest, ParametersStartAtTheirDefaultsAndHoldWhatIsSet) {
    Animator& a = Make(ParameterController());
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.25f);
    EXPECT_EQ(a.GetInteger("WeaponType"), -1);
    EXPECT_TRUE(a.GetBool("Aim"));
    EXPECT_FALSE(a.GetTrigger("Fire"));

    // Writes by hash are read back by name below and the other way round, so both forms must reach
    // the same parameter.
    a.SetFloat(StringToHash("Speed"), 0.75f);
    a.SetInteger("WeaponType", 3);
    a.SetBool("Aim", false);
    a.SetTrigger(StringToHash("Fire"));
    EXPECT_FLOAT_EQ(a.GetFloat(StringToHash("Speed")), 0.75f);
    EXPECT_EQ(a.GetInteger(StringToHash("WeaponType")), 3);
    EXPECT_FALSE(a.GetBool(StringToHash("Aim")));
    EXPECT_TRUE(a.GetTrigger("Fire"));
    a.ResetTrigger("Fire");
    EXPECT_FALSE(a.GetTrigger("Fire"));

    a.Rebind();
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.25f);
    EXPECT_EQ(a.GetInteger("WeaponType"), -1);
    EXPECT_TRUE(a.GetBool("Aim"));
}

TEST_F(ParameterTest, UnknownNamesAndWrongKindsAreIgnored) {
    Animator& a = Make(ParameterController());
    a.SetFloat("NoSuchThing", 5);
    a.SetInteger("NoSuchThing", 5);
    a.SetBool("NoSuchThing", true);
    a.SetTrigger("NoSuchThing");
    EXPECT_EQ(a.GetFloat("NoSuchThing"), 0);
    EXPECT_EQ(a.GetInteger("NoSuchThing"), 0);
    EXPECT_FALSE(a.GetBool("NoSuchThing"));
    EXPECT_FALSE(a.HasParameter(StringToHash("NoSuchThing")));

    // Writing a parameter as another kind leaves it alone.
    a.SetFloat("WeaponType", 2.0f);
    a.SetInteger("Speed", 9);
    a.SetBool("Fire", true);
    a.SetTrigger("Aim");
    // "Aim" starts true, so the trigger write above could set it unnoticed. Cleared first, a
    // second one would show.
    a.SetBool("Aim", false);
    a.SetTrigger("Aim");
    EXPECT_EQ(a.GetInteger("WeaponType"), -1);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.25f);
    EXPECT_FALSE(a.GetTrigger("Fire"));
    EXPECT_FALSE(a.GetBool("Aim"));
}

// With no controller, calls must still be harmless: reads give 0, the state info is invalid and a
// layer lookup gives -1.
TEST_F(ParameterTest, AnimatorWithoutControllerIgnoresEverything) {
    Animator& a = Make(nullptr);
    a.SetFloat("Speed", 1);
    a.Play("Idle");
    a.CrossFade("Idle", 0.1f);
    Step(0.1f);
    EXPECT_EQ(a.GetFloat("Speed"), 0);
    EXPECT_FALSE(a.GetCurrentStateInfo(0).IsValid());
    EXPECT_EQ(a.GetLayerIndex("Base"), -1);
}

// Damped writes, as a first-person character sends its stick input.
struct DampCase {
    float from, to, dampTime, frameTime;
};

class DampedFloatTest : public ParameterTest, public ::testing::WithParamInterface<DampCase> {};

TEST_P(DampedFloatTest, ConvergesWithoutOvershoot) {
    const DampCase c = GetParam();
    Animator& a = Make(ParameterController());
    a.SetFloat("Speed", c.from);
    // Lets one pair of checks serve both directions. Going from 1 to -1 the sign is -1: a first
    // value of 0.5 gives (0.5 - 1) * -1 = 0.5, progress, and (0.5 + 1) * -1 = -1.5, not past the
    // target.
    const float sign = c.to > c.from ? 1.0f : -1.0f;
    float last = c.from;
    // Six damping times, rounded up to whole frames: 0.4 s at 30 frames per second gives about 72
    // calls.
    const int frames = static_cast<int>(std::ceil(6 * c.dampTime / c.frameTime));
    for (int i = 0; i < frames; ++i) {
        a.SetFloat("Speed", c.to, c.dampTime, c.frameTime);
        const float v = a.GetFloat("Speed");
        EXPECT_GE((v - last) * sign, 0) << "moved away from the target at frame " << i;
        EXPECT_LE((v - c.to) * sign, 0) << "overshot at frame " << i;
        last = v;
    }
    // The tolerance is 1% of the distance travelled: 0.02 for 1 -> -1, but 0.0001 for 0.6 -> 0.59.
    EXPECT_NEAR(last, c.to, 0.01f * std::abs(c.to - c.from));
}

// A rise, a fall through zero, frames twice as long as the damping time, and a very small move.
INSTANTIATE_TEST_SUITE_P(Cases, DampedFloatTest,
                         ::testing::Values(DampCase{0, 1, 0.15f, 1 / 60.0f}, DampCase{1, -1, 0.4f, 1 / 30.0f},
                                           DampCase{0, 1, 0.05f, 0.1f}, DampCase{0.6f, 0.59f, 0.3f, 1 / 120.0f}));

TEST_F(ParameterTest, DampedFloatIsFrameRateIndependentAndStopsOnReversal) {
    Animator& a = Make(ParameterController());
    a.SetFloat("Speed", 0);
    // 60 steps of 1/120 s and the 15 steps of 1/30 s below both cover 0.5 s, so they should end at
    // the same value.
    for (int i = 0; i < 60; ++i) a.SetFloat("Speed", 1, 0.3f, 1 / 120.0f);
    const float at120 = a.GetFloat("Speed");
    // The second run can match the first only if this undamped write also drops the momentum the
    // first run left.
    a.SetFloat("Speed", 0);
    for (int i = 0; i < 15; ++i) a.SetFloat("Speed", 1, 0.3f, 1 / 30.0f);
    EXPECT_NEAR(a.GetFloat("Speed"), at120, 1e-4f);
    // Rules out two runs that agree because neither moved.
    EXPECT_GT(at120, 0.5f);

    // Target flips back below the value while it is still rising fast: the
    // value must not go below the new target.
    for (int i = 0; i < 200; ++i) {
        a.SetFloat("Speed", at120 - 0.1f, 0.3f, 1 / 60.0f);
        ASSERT_GE(a.GetFloat("Speed"), at120 - 0.1f - 1e-6f);
    }

    // The target is moved just ahead of a value that is rising fast: the
    // spring's momentum must not carry it past.
    a.SetFloat("Speed", 0);
    // Ten frames toward a distant target build up the speed that the nearer target must then stop.
    for (int i = 0; i < 10; ++i) a.SetFloat("Speed", 10, 0.5f, 1 / 60.0f);
    const float close = a.GetFloat("Speed") + 0.05f;
    for (int i = 0; i < 30; ++i) {
        a.SetFloat("Speed", close, 0.5f, 1 / 60.0f);
        ASSERT_LE(a.GetFloat("Speed"), close) << "frame " << i;
    }
    // 30 frames are 0.5 s, a single damping time. Easing alone would still be short of the target,
    // so an exact match shows the value was stopped on it.
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), close);

    // No damping time, or no time at all with one: set at once / unchanged.
    a.SetFloat("Speed", 0.9f, 0, 1 / 60.0f);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.9f);
    a.SetFloat("Speed", 0.1f, 0.3f, 0);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.9f);
}

} // namespace
} // namespace arena::test
