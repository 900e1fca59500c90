/*
 * Checks the kill volume under the map and the life of loot pick-ups, with TargetDummy objects
 * that record the hits and pick-ups they receive. Dummies are made at the spot under test, a few
 * frames run, and their records are read. The loot tests cover the random choice of type by
 * itself, then a whole map that fills to a target for the player's side and replaces what is
 * taken.
 */
#include <gtest/gtest.h>

#include <map>
#include <algorithm>

#include "match/Loot.h"
#include "match/LootManager.h"
#include "MatchWorld.h"
#include "platform/core/GameObject.h"
#include "player/Player.h"
#include "support/TargetDummy.h"

namespace {

arena::Vec3 KillVolumeCentre(Level* level) { return level->GetTransform().Find("BottomPlayersKiller")->Position(); }

TEST(KillVolume, HumansAndThePlayerTakeAThousandNextbotsAreIgnored) {
    MatchWorld world;
    world.Load(Configuration::MapType::BigCity, Configuration::PlayerType::Human);
    world.BeginRound();
    const arena::Vec3 pit = KillVolumeCentre(world.CurrentLevel());
    TargetDummy* human = TargetDummy::Make(world.Scene(), "Human", pit);
    TargetDummy* nextbot = TargetDummy::Make(world.Scene(), "Nextbot", pit + arena::Vec3(3, 0, 0));
    Player* player = Player::Instance();
    auto* controller = player->GetComponent<arena::CharacterController>();
    // The position is written while the controller is off, so the jump to the pit is a plain
    // teleport and not a controller move.
    controller->SetEnabled(false);
    player->GetTransform().SetPosition(pit + arena::Vec3(-3, 0, 0));
    controller->SetEnabled(true);
    world.Frames(3);

    // Three frames inside still give one hit, so the damage comes on entry and not once a frame.
    ASSERT_EQ(human->hits.size(), 1u) << "entering once is one hit";
    EXPECT_FLOAT_EQ(human->hits[0].size, 1000);
    EXPECT_EQ(human->hits[0].from, nullptr);
    EXPECT_TRUE(nextbot->hits.empty());
    EXPECT_LE(player->Health(), 0);
}

TEST(Loot, TypesFollowTheirShares) {
    arena::Random().Seed(11);
    std::map<LootType, int> counts;
    const int n = 20000;
    for (int i = 0; i < n; ++i) ++counts[LootManager::ChooseType()];
    // The shares add up to one: 0.40 + 4 x 0.15. Over 20000 draws, that means 8000 jumps give or
    // take 300, and 3000 of each weapon give or take 200.
    EXPECT_NEAR(counts[LootType::Jump] / double(n), 0.40, 0.015);
    for (auto w : {LootType::Weapon_1, LootType::Weapon_2, LootType::Weapon_3, LootType::Weapon_4})
        EXPECT_NEAR(counts[w] / double(n), 0.15, 0.01) << static_cast<int>(w);
    const std::uint64_t before = arena::Random().Draws();
    LootManager::ChooseType();
    // A fixed number of draws keeps the shared random sequence in step whichever type comes out.
    EXPECT_EQ(arena::Random().Draws() - before, 2u) << "both numbers are always drawn";
}

// The player's side and the number of pick-ups the map must hold for it.
struct SideCase {
    Configuration::PlayerType side;
    std::size_t target;
};
class LootFill : public ::testing::TestWithParam<SideCase> {};

TEST_P(LootFill, MapFillsToTheSideTargetAndReplacesWhatIsTaken) {
    MatchWorld world;
    world.Load(Configuration::MapType::BigCity, GetParam().side);
    world.Frames(40);
    LootManager* manager = LootManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->Loots().size(), GetParam().target);

    // Weak references: a new pick-up may live at a freed one's address.
    const std::vector<arena::Ref<Loot>> before = manager->Loots();
    // Two pick-ups can land on the same point; take one that stands alone.
    const auto alone = [&](const arena::Ref<Loot>& l) {
        // Nothing else may lie within 2 units, or the taker could collect two pick-ups and break
        // the count of one below.
        return std::none_of(before.begin(), before.end(), [&](const arena::Ref<Loot>& o) {
            return o != l && glm::distance(o->GetTransform().Position(), l->GetTransform().Position()) < 2.0f;
        });
    };
    const auto chosen = std::find_if(before.begin(), before.end(), alone);
    ASSERT_NE(chosen, before.end());
    const arena::Ref<Loot> takenRef = *chosen;
    Loot* taken = takenRef.Get();
    // Position and type are copied now, because the pick-up may be freed or reused once it is
    // taken.
    const arena::Vec3 at = taken->GetTransform().Position();
    const LootType takenType = taken->GetType();
    TargetDummy* taker = TargetDummy::Make(world.Scene(), "Human", at);
    TargetDummy* nextbot = TargetDummy::Make(world.Scene(), "Nextbot", manager->Loots().back()->GetTransform().Position());
    world.Frames(10);

    ASSERT_EQ(taker->pickups.size(), 1u);
    EXPECT_EQ(taker->pickups[0], takenType);
    EXPECT_TRUE(nextbot->pickups.empty()) << "a nextbot leaves pick-ups in place";
    EXPECT_EQ(manager->Loots().size(), GetParam().target);
    // Put in place anew: one that was not there, or the taken one back from its pool.
    int fresh = 0;
    // With a target of 20, the 19 untouched pick-ups are found in the old list and add 0, while
    // the replacement adds 1. Comparing with takenRef covers a pooled object, which the old list
    // would also contain.
    for (const auto& l : manager->Loots()) fresh += l == takenRef || std::find(before.begin(), before.end(), l) == before.end();
    EXPECT_EQ(fresh, 1) << "exactly one new pick-up";
}

// Runs the test once for each side: 20 pick-ups for a Human player and 30 for a Nextbot.
INSTANTIATE_TEST_SUITE_P(Sides, LootFill,
                         ::testing::Values(SideCase{Configuration::PlayerType::Human, 20}, SideCase{Configuration::PlayerType::Nextbot, 30}));

} // namespace
