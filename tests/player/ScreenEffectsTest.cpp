/*
 * Checks the colour filter that screen effects leave on the picture: red for Death and white for
 * Normal, reached over the given time or at once if that is zero or less. A test creates the
 * GameWorld first, calls ShowWeaponEffect on the shared instance, and reads the ScreenTint on the
 * same object.
 */
#include <gtest/gtest.h>

#include "platform/render/ScreenTint.h"
#include "player/ScreenEffects.h"
#include "support/GameWorld.h"

namespace {

using Effects = ScreenEffects::Effects;
constexpr arena::Color kRed{1, 0, 0, 1};
constexpr arena::Color kNeutral{1, 1, 1, 1};

const arena::Color& Tint() { return ScreenEffects::Instance()->GetComponent<arena::ScreenTint>()->Filter(); }

TEST(ScreenEffects, DeathFadesToFullRedInItsTimeAndNormalAtOnceClearsIt) {
    GameWorld world;
    ScreenEffects* effects = ScreenEffects::Instance();
    ASSERT_NE(effects, nullptr);
    effects->ShowWeaponEffect(Effects::Death, 1);
    world.Run(0.5);
    // Green falls from 1 in the neutral colour to 0 in red, so a value between them means the fade
    // is under way.
    EXPECT_GT(Tint().g, 0.0f);
    EXPECT_LT(Tint().g, 1.0f) << "half way";
    world.Run(0.5);
    EXPECT_EQ(Tint(), kRed) << "full red one second after the call";
    effects->ShowWeaponEffect(Effects::Normal, 0);
    EXPECT_EQ(Tint(), kNeutral) << "in the same frame";
    world.Run(1);
    EXPECT_EQ(Tint(), kNeutral);
}

TEST(ScreenEffects, ANewCallStopsTheFadeStillRunning) {
    GameWorld world;
    ScreenEffects* effects = ScreenEffects::Instance();
    effects->ShowWeaponEffect(Effects::Death, 1);
    world.Run(0.3);
    effects->ShowWeaponEffect(Effects::Normal, 0); // a respawn right after the death
    // Runs well past the moment the death fade would have ended, so a fade left running would
    // show.
    world.Run(1.5);
    EXPECT_EQ(Tint(), kNeutral) << "the death fade does not come back";

    effects->ShowWeaponEffect(Effects::Death, 1);
    world.Run(0.3);
    effects->ShowWeaponEffect(Effects::Normal, 0.5f);
    world.Run(1.5);
    EXPECT_EQ(Tint(), kNeutral);
}

TEST(ScreenEffects, ZeroOrNegativeTimeNeverStartsAFade) {
    GameWorld world;
    ScreenEffects* effects = ScreenEffects::Instance();
    for (float time : {0.0f, -1.0f}) {
        effects->ShowWeaponEffect(Effects::Death, time);
        EXPECT_EQ(Tint(), kRed) << time;
        effects->ShowWeaponEffect(Effects::Normal, time);
        EXPECT_EQ(Tint(), kNeutral) << time;
    }
    // The loop above ended on Normal, so the tint must still be neutral.
    effects->ShowWeaponEffect(static_cast<Effects>(7), 0);
    EXPECT_EQ(Tint(), kNeutral) << "an unknown effect changes nothing";
}

} // namespace
