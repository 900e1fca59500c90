/*
 * Runs nextbots in the headless game frame by frame and checks what they chase, hurt, wait for and
 * roam to. The flat arena tests place a nextbot and, where a target is needed, TargetDummy
 * combatants, then run a frame or two so the contact registers. Tests that need movement set the
 * Game status next, because the start delay counts from there, and those about a chase usually
 * pass through WaitForChase first. Table-driven tests that change the match build a new
 * MatchFixture for each row, so health, status and saves do not leak between cases. Kill credit
 * and the roaming statistics use whole maps, where the level spawns everybody.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "support/TargetDummy.h"
#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "config/ConfigurationNames.h"
#include "match/GameWindow.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/ParticleSystem.h"
#include "player/Player.h"
#include "save/Saves.h"
#include "ui/LeaderboardWindow.h"

namespace {

using arena::Vec3;
using Side = Configuration::PlayerType;

// Read from the configuration on each call, so expectations follow the configured speed instead of
// a copied number.
float FollowSpeed() { return Configuration::Data().NextbotFollowSpeed(); }

// The match under way with no countdown: the nextbots' start delay runs from now.
void StartRound() { Interface::SetGameStatus(StatusOfGame::Game); }

// Until the nextbot chases `target`: its agent heads for where the target stands.
bool WaitForChase(MatchFixture& f, Nextbot* n, const TargetDummy* target, double seconds = Nextbot::kStartDelay + 1) {
    // A target can be set before the round begins, so the pointer alone does not prove a chase;
    // the agent must also have a path to it. The destination is compared exactly, so the target
    // has to stand still meanwhile. The default limit is the start delay plus one second, which
    // suits a call made right after StartRound.
    return f.RunUntil([&] {
        return n->TargetPlayer() == target && n->Agent()->HasPath() &&
               n->Agent()->Destination() == target->GetTransform().Position();
    }, seconds);
}

// The height is local to the picture's parent, so a rise above the resting value is the hop itself
// and not a change of ground height.
float PreviewHeight(const Nextbot* n) { return n->PreviewRoot()->GetTransform().LocalPosition().y; }

// Moves `p` away from `from` along z, a float step at a time, until it is at
// least `distance` away: positions read back from transforms can be a hair short.
Vec3 AtLeast(const Vec3& from, Vec3 p, float distance) {
    while (glm::distance(p, from) < distance) p.z = std::nextafter(p.z, p.z > from.z ? INFINITY : -INFINITY);
    // Only z has changed, by one representable float per turn. Near z = 13 a step is about
    // 0.000001, so p must arrive almost far enough or the loop gets very long.
    return p;
}

// ---- Targets --------------------------------------------------------------

TEST(NextbotTarget, ANewcomerInTheDetectionVolumeReplacesTheTargetAtOnce) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Nextbot* n = f.SpawnNextbot({0, 0, 0});
    TargetDummy* first = TargetDummy::Make(f.Scene(), "Human", {8, 0, 0});
    f.Frames(2);
    // The target is taken before the round starts: detection does not wait for the start delay,
    // only the chase does.
    ASSERT_EQ(n->TargetPlayer(), first);
    StartRound();
    ASSERT_TRUE(WaitForChase(f, n, first));

    struct Newcomer {
        const char* tag;
        float health;
        bool replaces;
    };
    // The rows build on each other, since every dummy stays in the scene. The rejected ones come
    // first and must leave `first` as the target; then the Player takes over, and the last Human
    // takes over from the Player.
    const Newcomer newcomers[] = {
        {"Untagged", 100, false}, // not a combatant's collider
        {"Nextbot", 100, false},
        {"Human", 0, false},      // dead
        {"Player", 100, true},
        {"Human", 100, true},
    };
    // Carries over from row to row: a newcomer that does not replace the target leaves the
    // previous expectation standing.
    IPlayer* expected = first;
    float z = 4;
    for (const Newcomer& c : newcomers) {
        TargetDummy* d = TargetDummy::Make(f.Scene(), c.tag, {-6, 0, z}, c.health);
        z -= 2;
        // A single frame is the whole allowance for the switch, which is what "at once" means
        // here.
        f.Frames(1);
        if (c.replaces) expected = d;
        EXPECT_EQ(n->TargetPlayer(), expected) << c.tag << " with health " << c.health;
    }
    // The switch of target was checked after one frame; the agent's destination gets one more
    // before it must match.
    f.Frames(1);
    EXPECT_EQ(n->Agent()->Destination(), expected->RootObject()->GetTransform().Position()) << "the chase follows the newcomer";
}

TEST(NextbotTarget, AFarOrUnreachableTargetIsDroppedOnTheNextChaseFrame) {
    struct Case {
        const char* name;
        Vec3 where;        // where the target is moved during the chase
        bool fromNextbot;  // `where` is relative to the nextbot, else absolute
        float atLeast;     // pushed out to at least this distance (floats read back from transforms)
        int frames;        // frames after the move within which it is dropped; 0: kept
    };
    // Distance alone drops a target on the first frame, while the two path cases must survive one
    // frame and fall on the second. Both lie well within 13 units, so only the path can be the
    // cause: from about (0, 0, 2) the block's top is sqrt(100 + 9) = 10.4 away, and the point in
    // the air sqrt(36 + 16 + 4) at most, about 7.5.
    const Case cases[] = {
        {"12.9 units away is kept", {0, 0, 12.9f}, true, 0, 0},
        {"13 units away", {0, 0, 13}, true, 13, 1},
        {"on a block the mesh does not reach (partial path)", {0, 3, -8}, false, 0, 2}, // the block's top
        {"off the mesh, high in the air (no path)", {6, 4, 0}, true, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture f;
        MatchFixture::FlatArena layout;
        // With the default half size of 3 the block covers z from -11 to -5, clear of the straight
        // line along z = 2 between nextbot and target.
        layout.blockHeight = 3; // footprint around (0, 0, -8)
        ASSERT_NE(f.LoadFlatArena(layout), nullptr);
        Nextbot* n = f.SpawnNextbot({0, 0, 2});
        TargetDummy* target = TargetDummy::Make(f.Scene(), "Human", {3, 0, 2});
        f.Frames(2);
        StartRound();
        ASSERT_TRUE(WaitForChase(f, n, target));

        // Read after the chase has begun, because the nextbot may already have left its spawn
        // point and the relative cases are measured from where it is now.
        const Vec3 me = n->GetTransform().Position();
        const Vec3 there = c.fromNextbot ? me + c.where : c.where;
        target->Place(c.atLeast > 0 ? AtLeast(me, there, c.atLeast) : there);
        // Zero frames marks the kept target: it must still be held after a full second, and the
        // dropping checks below do not apply.
        if (c.frames == 0) {
            f.Run(1);
            EXPECT_EQ(n->TargetPlayer(), target);
            continue;
        }
        // Runs frames - 1 times: not at all for the 13 unit case, once for the path cases. The
        // frame after the loop is the one that must drop the target, so dropping too early fails
        // as well as too late.
        for (int i = 1; i < c.frames; ++i) {
            f.Frames(1);
            EXPECT_EQ(n->TargetPlayer(), target) << "still chased " << i << " frame(s) after the move";
        }
        f.Frames(1);
        EXPECT_EQ(n->TargetPlayer(), nullptr);
        // Back to roaming: a fresh random point within reach.
        EXPECT_TRUE(f.RunUntil([&] { return n->Agent()->HasPath() && n->Agent()->Destination() != target->GetTransform().Position(); }, 0.5));
        // A partial path would mean the roaming point was out of reach, the very reason two of
        // these targets were dropped.
        EXPECT_EQ(n->Agent()->PathStatus(), arena::NavPathStatus::Complete);
        EXPECT_EQ(n->TargetPlayer(), nullptr) << "nothing new entered the volume";
    }
}

// ---- Touch and hop ---------------------------------------------------------

TEST(NextbotTouch, OnlyTheCurrentTargetIsHurtEvenWithOthersInTheSphere) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Nextbot* n = f.SpawnNextbot({0, 0, 0});
    f.Frames(1);
    // Each newcomer replaces the target, so the one made last is the target.
    constexpr float kTough = 1e6f; // survives every touch of the test
    // One frame follows each dummy so that the contacts arrive in this order; made in the same
    // frame, the three would leave it unclear which came last.
    TargetDummy* human = TargetDummy::Make(f.Scene(), "Human", {6, 0, 0}, kTough);
    f.Frames(1);
    TargetDummy* player = TargetDummy::Make(f.Scene(), "Player", {-6, 0, 0}, kTough);
    f.Frames(1);
    TargetDummy* target = TargetDummy::Make(f.Scene(), "Human", {0, 0, 6}, kTough);
    f.Frames(1);
    ASSERT_EQ(n->TargetPlayer(), target);

    // The bystanders end up 0.5 away and the target about 0.71, so a touch that picked the nearest
    // combatant would hit the wrong one. The round is not started in this test, so touching does
    // not depend on the start delay.
    const Vec3 at = n->GetTransform().Position();
    human->Place(at + Vec3(-0.4f, 0, 0.3f));
    player->Place(at + Vec3(0.3f, 0, -0.4f));
    target->Place(at + Vec3(0.5f, 0, 0.5f));
    f.Frames(2); // a physics step sees the new places
    ASSERT_FALSE(target->hits.empty());
    // Counted from here because the two settling frames may already have brought one hit or two;
    // from now on ten frames must give exactly ten.
    const int before = target->TakenHits();
    f.Frames(10); // the touch is tried every frame while the target is that close
    EXPECT_EQ(target->TakenHits() - before, 10);
    for (const auto& hit : target->hits) {
        EXPECT_EQ(hit.size, 100);
        EXPECT_EQ(hit.from, n);
    }
    EXPECT_TRUE(human->hits.empty());
    EXPECT_TRUE(player->hits.empty());
}

// A target floating above the nextbot, with its capsule out of the touch
// sphere's reach while the picture rests and inside it at the top of a hop.
TargetDummy* TargetAbove(MatchFixture& f, Nextbot* n, const Vec3& offset, float health = 1000) {
    // The object's position, which decides whether the target is high enough for a hop, stays at
    // `offset`; only the capsule is shifted up to 1.6 above it. The default health of 1000
    // outlasts several touches of 100.
    TargetDummy* d = TargetDummy::Make(f.Scene(), "Human", n->GetTransform().Position() + offset, health);
    d->GetComponent<arena::CharacterController>()->SetCenter({0, 1.6f, 0});
    return d;
}

TEST(NextbotHop, AHopTouchesOnceAtItsTopAndComesBackDown) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Nextbot* n = f.SpawnNextbot({0, 0, 0});
    f.Frames(1);
    TargetDummy* target = TargetAbove(f, n, {0.3f, 2, 0});
    f.Frames(1);
    // Taken before the round starts, while the picture is at rest, as the base for all heights
    // below.
    const float rest = PreviewHeight(n);
    StartRound();
    // Returns as the chase begins, which is also when the first hop check comes, so the time
    // measured from here is the time since the hop started.
    ASSERT_TRUE(WaitForChase(f, n, target));

    float top = rest;
    float heightAtTouch = -1;
    double touchedAt = -1;
    const double start = f.Time();
    while (f.Time() - start < 1.5) { // the next hop check is 2 to 4 s away
        // The hit count is taken again before every frame, so a touch is pinned to the frame it
        // happened in and the height read afterwards is the height at that moment.
        const std::size_t before = target->hits.size();
        f.Frames(1);
        top = std::max(top, PreviewHeight(n));
        // The touchedAt < 0 test keeps the first touch only; a later one would still show up in
        // the hit count.
        if (target->hits.size() > before && touchedAt < 0) {
            heightAtTouch = PreviewHeight(n);
            touchedAt = f.Time() - start;
        }
    }
    EXPECT_EQ(target->hits.size(), 1u) << "one touch per hop";
    EXPECT_NEAR(top, rest + Nextbot::kHopRise, 0.05f);
    EXPECT_NEAR(heightAtTouch, rest + Nextbot::kHopRise, 0.1f) << "touched at the top";
    EXPECT_GT(touchedAt, 0.2) << "not at the start of the hop";
    EXPECT_FLOAT_EQ(PreviewHeight(n), rest) << "back down after a second";
    // The agent must stay on the mesh through the hop, since the nextbot has to go on walking
    // after it.
    EXPECT_EQ(n->Agent()->IsOnNavMesh(), true);
}

TEST(NextbotHop, NeedsATargetMoreThanOneUnitUpAndLessThanFiveAwayAndNoRoundEnd) {
    struct Case {
        const char* name;
        Vec3 offset;
        bool roundEnd;
        bool hops;
    };
    // sqrt(21) is about 4.58, and with the rise of 2 the full distance is sqrt(21 + 4) = 5. In the
    // same way 4.47 gives about 4.9 and sqrt(32) gives 6.
    const float d5 = std::sqrt(25.0f - 4.0f); // horizontal run for 5 units at a rise of 2
    // Both limits are strict: exactly 1 up and exactly 5 away must not hop, while 1.05 up and 4.9
    // away must. The round end row repeats the 1.05 row, so the status is the only difference
    // between them.
    const Case cases[] = {
        {"exactly 1 unit up", {0.3f, 1, 0}, false, false},
        {"1.05 units up", {0.3f, 1.05f, 0}, false, true},
        {"1.05 units up at round end", {0.3f, 1.05f, 0}, true, false},
        {"2 up, 4.9 away", {0, 2, 4.47f}, false, true},
        {"2 up, exactly 5 away", {0, 2, d5}, false, false},
        {"2 up, 6 away", {0, 2, std::sqrt(32.0f)}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture f;
        ASSERT_NE(f.LoadFlatArena(), nullptr);
        Nextbot* n = f.SpawnNextbot({0, 0, 0});
        f.Frames(1);
        const Vec3 me = n->GetTransform().Position();
        TargetDummy* target = TargetAbove(f, n, c.offset);
        const float distance = glm::length(c.offset);
        // Rounding could leave a target meant for the limit slightly inside it, where a hop would
        // be right and the case would fail for no reason.
        if (distance >= 5) target->Place(AtLeast(me, target->GetTransform().Position(), distance));
        const Vec3 them = target->GetTransform().Position();
        // Guards the case itself: if rounding had lifted the target above one unit, the row would
        // no longer test the limit.
        if (c.offset.y == 1) {
            ASSERT_FALSE(them.y > me.y + 1);
        }
        if (distance >= 5) {
            ASSERT_GE(glm::distance(them, me), 5.0f);
        }
        f.Frames(1);
        ASSERT_EQ(n->TargetPlayer(), target);
        const float rest = PreviewHeight(n);
        StartRound();
        // The first check comes as the chase begins, at the end of the start
        // delay; the next one 2 to 4 seconds later, out of this window.
        f.Run(Nextbot::kStartDelay - 0.3);
        EXPECT_EQ(n->GetTransform().Position(), me) << "the check sees the nextbot where it was placed";
        // Set 0.3 s before the delay ends, so the first hop check already sees the round end.
        if (c.roundEnd) Interface::SetGameStatus(StatusOfGame::RoundEnd);
        float top = rest;
        for (int i = 0; i < 90; ++i) {
            f.Frames(1);
            top = std::max(top, PreviewHeight(n));
        }
        // Rules out an empty pass: a row that expects no hop must fail if the chase simply had not
        // started. It holds at round end too.
        EXPECT_FLOAT_EQ(n->Agent()->Speed(), FollowSpeed()) << "the chase began";
        // A picture more than one unit above rest counts as a hop; smaller movements do not.
        EXPECT_EQ(top > rest + 1, c.hops) << "highest picture " << top << " over " << rest;
    }
}

TEST(NextbotTouch, TwoNextbotsAtTheSameDistanceBothChaseAndOneTouchKills) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Nextbot* a = f.SpawnNextbot({-5, 0, 0}, 0);
    Nextbot* b = f.SpawnNextbot({5, 0, 0}, 1);
    TargetDummy* target = TargetDummy::Make(f.Scene(), "Human", {0, 0, 0});
    // Both nextbots take the same target: being chased by one does not hide it from the other.
    f.Frames(2);
    EXPECT_EQ(a->TargetPlayer(), target);
    EXPECT_EQ(b->TargetPlayer(), target);
    StartRound();
    ASSERT_TRUE(f.RunUntil([&] { return a->Agent()->HasPath() && b->Agent()->HasPath(); }, Nextbot::kStartDelay + 1));
    EXPECT_EQ(a->Agent()->Destination(), target->GetTransform().Position());
    EXPECT_EQ(b->Agent()->Destination(), target->GetTransform().Position());

    ASSERT_TRUE(f.RunUntil([&] { return target->IsDead(); }, 3));
    // Two more frames give the second nextbot the chance to touch the body; the count must stay at
    // one. Which of the two got there first is left open.
    f.Frames(2);
    EXPECT_EQ(target->TakenHits(), 1);
    for (const auto& hit : target->hits) EXPECT_TRUE(hit.from == a || hit.from == b);
    EXPECT_EQ(a->TargetPlayer(), nullptr) << "a dead target ends the chase";
    EXPECT_EQ(b->TargetPlayer(), nullptr);
}

// ---- Holding still -----------------------------------------------------------

TEST(NextbotHold, TheCountdownAndTheRoundEndHoldAChasingNextbotInPlace) {
    enum class Hold { Countdown, RoundEnd };
    for (Hold hold : {Hold::Countdown, Hold::RoundEnd}) {
        SCOPED_TRACE(hold == Hold::Countdown ? "countdown" : "round end");
        MatchFixture f;
        ASSERT_NE(f.LoadFlatArena(), nullptr);
        // The gap to the target is 11 units: below the 13 at which a target is dropped, yet long
        // enough that the nextbot can be stopped well short of it.
        Nextbot* n = f.SpawnNextbot({0, 0, -9});
        TargetDummy* target = TargetDummy::Make(f.Scene(), "Human", {0, 0, 2});
        f.Frames(2);
        StartRound();
        ASSERT_TRUE(WaitForChase(f, n, target));
        // Gets the nextbot moving, so the hold has to stop a walk and not merely prevent one.
        f.Run(0.2);
        if (hold == Hold::Countdown) {
            // Starts the countdown in the middle of a chase; the assertion after it makes sure the
            // timer really runs, or the hold would have nothing to cause it.
            Interface::Windows().Game->StartGame();
            ASSERT_TRUE(Interface::Windows().Game->StartTimerActive());
        } else {
            Interface::SetGameStatus(StatusOfGame::RoundEnd);
        }
        f.Run(0.5); // slows to a halt
        const Vec3 held = n->GetTransform().Position();
        f.Run(3);
        EXPECT_LT(glm::distance(n->GetTransform().Position(), held), 0.05f);
        EXPECT_GT(glm::distance(held, target->GetTransform().Position()), 3) << "it stopped short of the target";
        EXPECT_EQ(n->TargetPlayer(), target) << "the target is kept";
        EXPECT_TRUE(target->hits.empty());
        if (hold == Hold::Countdown) {
            // 3.5 s of the countdown have passed by now (0.5 to halt, 3 held), so running the
            // countdown less 3 ends half a second after it is over.
            f.Run(GameWindow::kStartCountdown - 3);
            EXPECT_TRUE(f.RunUntil([&] { return !target->hits.empty(); }, 2)) << "after the countdown it closes in";
        }
    }
}

// ---- Damage, credit, death, respawn -------------------------------------------

TEST(NextbotDamage, HurtsThenKillsAndIsIgnoredWhenDeadOrAtRoundEnd) {
    struct Case {
        const char* name;
        StatusOfGame status;
        float health, damage;
        float expectedHealth;
        bool hitTrigger, dies;
    };
    // The hit trigger belongs to wounds only: the fatal hit deactivates the nextbot without
    // setting it. In the "already dead" row the object stays active, because health is set to 0
    // directly and the hit that follows is ignored.
    const Case cases[] = {
        {"a wound", StatusOfGame::Game, 100, 30, 70, true, false},
        {"at round end", StatusOfGame::RoundEnd, 100, 30, 100, false, false},
        {"when already dead", StatusOfGame::Game, 0, 30, 0, false, false},
        {"a fatal hit", StatusOfGame::Game, 100, 100, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture f;
        ASSERT_NE(f.LoadFlatArena(), nullptr);
        Nextbot* n = f.SpawnNextbot({0, 0, 0});
        f.Frames(1);
        Interface::SetGameStatus(c.status);
        n->SetHealth(c.health);
        // No frame runs between the hit and the checks, so they see exactly what GetDamage did in
        // the call itself, deactivation included.
        n->GetDamage(c.damage, nullptr);
        EXPECT_FLOAT_EQ(n->Health(), c.expectedHealth);
        EXPECT_EQ(n->GetComponent<arena::Animator>()->GetTrigger(Nextbot::kHitTrigger), c.hitTrigger);
        EXPECT_EQ(n->Owner()->ActiveSelf(), !c.dies);
    }
}

TEST(NextbotDamage, AKillCreditsTheAttacker) {
    enum class Attacker { LocalPlayer, AiHuman, Nobody };
    struct Case {
        const char* name;
        Side side;
        Attacker attacker;
        int playerScore, humanKills, nextbotKills, attackerScore, boardUpdates;
    };
    // The saved kill counter follows the side the player is on, not the kind of victim: killing a
    // nextbot counts as a human kill on the Human side and as a nextbot kill on the Nextbot side.
    // An AI human gains score on its own record and leaves the saves alone.
    const Case cases[] = {
        {"by the local player on the Human side", Side::Human, Attacker::LocalPlayer, 1, 1, 0, 1, 1},
        {"by the local player on the Nextbot side", Side::Nextbot, Attacker::LocalPlayer, 1, 0, 1, 1, 1},
        {"by an AI human", Side::Human, Attacker::AiHuman, 0, 0, 0, 1, 1},
        {"with no attacker", Side::Human, Attacker::Nobody, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture f;
        // A whole map is needed here, because the level then provides the local player and the AI
        // humans used as attackers.
        Level* level = f.LoadMap(Configuration::MapType::BigCity, c.side);
        ASSERT_NE(level, nullptr);
        f.BeginRound();
        Nextbot* n = level->Nextbots().front().Get();
        IPlayer* from = c.attacker == Attacker::LocalPlayer ? static_cast<IPlayer*>(Player::Instance())
                        : c.attacker == Attacker::AiHuman   ? static_cast<IPlayer*>(level->Humans().front().Get())
                                                            : nullptr;
        const LeaderboardWindow* board = Interface::Windows().Leaderboard.Get();
        ASSERT_NE(board, nullptr);
        // The counters are compared as differences from these values, so whatever the match start
        // put into them does not matter.
        const int updates = board->ScoreUpdates();
        const int score = from ? from->PlayerInfo()->Score : 0;
        const int saved = Orvik::Saves::PlayerScore(), humanKills = Orvik::Saves::PlayerHumanKills(),
                  nextbotKills = Orvik::Saves::PlayerNextbotKills();

        // From 100 health the first 60 leaves 40 and the second kills, so wound and kill are told
        // apart with the same damage.
        n->GetDamage(60, from); // a wound credits nobody
        EXPECT_EQ(board->ScoreUpdates(), updates);
        n->GetDamage(60, from);
        EXPECT_TRUE(n->IsDead());
        EXPECT_EQ(Orvik::Saves::PlayerScore() - saved, c.playerScore);
        EXPECT_EQ(Orvik::Saves::PlayerHumanKills() - humanKills, c.humanKills);
        EXPECT_EQ(Orvik::Saves::PlayerNextbotKills() - nextbotKills, c.nextbotKills);
        if (from) {
            EXPECT_EQ(from->PlayerInfo()->Score - score, c.attackerScore);
        }
        EXPECT_EQ(board->ScoreUpdates() - updates, c.boardUpdates);
        EXPECT_EQ(n->PlayerInfo()->Score, 0) << "the victim gains nothing";
    }
}

TEST(NextbotDeath, LeavesAnEffectAndComesBackAfterTheRespawnTimeToWaitAgain) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Nextbot* n = f.SpawnNextbot({0, 0, 0});
    f.Frames(1);
    StartRound();
    f.Run(Nextbot::kStartDelay + 1);
    ASSERT_TRUE(n->Agent()->HasPath()) << "roaming before it dies";

    // Read before the death, since the effect must appear where the picture was at that moment.
    const Vec3 face = n->PreviewRoot()->GetTransform().Position();
    n->GetDamage(100, nullptr);
    EXPECT_FALSE(n->Owner()->ActiveSelf());
    EXPECT_EQ(n->RunningSequences(), 0) << "deactivation stops every routine";
    arena::GameObject* effect = f.Scene().Find("NextbotDeathEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Position(), face);
    f.Frames(1);
    EXPECT_GT(effect->GetComponent<arena::ParticleSystem>()->AliveCount(), 0);
    EXPECT_TRUE(effect->GetComponent<arena::AudioSource>()->IsPlaying());
    // The reference turns empty if the object is destroyed, so the checks below can tell an effect
    // that was only deactivated from one that is gone; the raw pointer could not be tested that
    // way.
    arena::Ref<arena::GameObject> effectRef(effect);
    f.Run(Nextbot::kDeathEffectLife - 0.1);
    EXPECT_TRUE(effectRef);
    EXPECT_TRUE(effectRef->ActiveInHierarchy());
    f.Run(0.2);
    ASSERT_TRUE(effectRef) << "pooled, not destroyed";
    EXPECT_FALSE(effectRef->ActiveInHierarchy()) << "gone 3 seconds after the death";

    const double respawn = Configuration::Data().NextbotRespawnTime();
    // Together with the time already run, this stops about 0.1 s short of the respawn time,
    // counted from the death. The nextbot must still be inactive here and be back within the next
    // 0.2 s, which brackets the respawn from both sides.
    f.Run(respawn - Nextbot::kDeathEffectLife - 0.2);
    EXPECT_FALSE(n->Owner()->ActiveSelf());
    ASSERT_TRUE(f.RunUntil([&] { return n->Owner()->ActiveSelf(); }, 0.2));
    EXPECT_FLOAT_EQ(n->Health(), 100);
    EXPECT_EQ(n->RunningSequences(), 3) << "roaming, fighting and pace changes start afresh";

    const Vec3 back = n->GetTransform().Position();
    f.Run(Nextbot::kStartDelay - 0.2);
    EXPECT_LT(glm::distance(n->GetTransform().Position(), back), 0.01f) << "waits 5.5 s again";
    EXPECT_FALSE(n->Agent()->HasPath());
    // Ends 1.3 s past the new start delay, time enough to get a path and cover half a unit.
    f.Run(1.5);
    EXPECT_TRUE(n->Agent()->HasPath());
    EXPECT_GT(glm::distance(n->GetTransform().Position(), back), 0.5f) << "then roams";
}

// ---- Sound and picture --------------------------------------------------------

// The local player (Human side) at `at`, with the listener on its camera.
Player* ListeningPlayer(MatchFixture& f, const Vec3& at) {
    // Goes through the current level, so an arena has to be loaded first.
    f.CurrentLevel()->SpawnPlayer(Side::Human, at);
    Player* p = Player::Instance();
    // Adds a listener only where the camera has none, so there is a single one to measure from.
    if (!p->MainCamera()->GetComponent<arena::AudioListener>()) p->MainCamera()->AddComponent<arena::AudioListener>();
    return p;
}

TEST(NextbotSound, PlaysOnlyWithinItsMaxDistanceOfTheListener) {
    MatchFixture f;
    // The larger ground leaves more room to move the player away from the nextbot than the default
    // half size of 25.
    ASSERT_NE(f.LoadFlatArena({.halfSize = 60}), nullptr);
    Player* player = ListeningPlayer(f, {0, 0, 20});
    Nextbot* n = f.SpawnNextbot({0, 0, 0});
    f.Frames(2);
    arena::AudioSource* audio = n->Audio();
    ASSERT_NE(audio->Clip(), nullptr) << "the preset's sound";
    EXPECT_TRUE(audio->Loop());
    const float range = audio->MaxDistance();
    const float eye = player->MainCamera()->GetTransform().LocalPosition().y;

    struct Step {
        float z; // the player's distance along z, listener height aside
        bool playing;
    };
    // The listener sits at eye height, so the slanted distance counts: z is the remaining side of
    // a right triangle whose long side is the range, less 0.1 of margin. With a range of 10 and an
    // eye height of 6, z would be 8 - 0.1 = 7.9.
    const float inside = std::sqrt(range * range - eye * eye) - 0.1f;
    // Goes out of range, further out and back in, so the sound must stay silent while away and
    // also resume afterwards.
    const Step steps[] = {{inside, true}, {range + 1, false}, {range + 10, false}, {inside, true}, {5, true}};
    for (const Step& s : steps) {
        player->GetTransform().SetPosition({0, 0, s.z});
        f.Frames(1);
        EXPECT_EQ(audio->IsPlaying(), s.playing) << "at " << s.z;
    }
    player->GetTransform().SetPosition({0, 0, range + 1});
    f.Frames(1);
    // Out of range the sound is paused, not merely silent; this is the state that must outlive the
    // listener below.
    ASSERT_TRUE(audio->IsPaused());
    f.Scene().Destroy(player->Owner());
    f.Frames(3);
    EXPECT_TRUE(audio->IsPaused()) << "without a listener the sound keeps its state";
}

TEST(NextbotPicture, TurnsToFaceTheCameraEveryFrame) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Player* player = ListeningPlayer(f, {15, 0, 15});
    Nextbot* n = f.SpawnNextbot({0, 0, 0});
    const Vec3 spots[] = {{15, 0, 15}, {-15, 0, 10}, {0, 0, -18}};
    for (const Vec3& p : spots) {
        player->GetTransform().SetPosition(p);
        f.Frames(1);
        const arena::Transform& face = n->PreviewRoot()->GetTransform();
        const Vec3 toCamera = glm::normalize(player->MainCamera()->GetTransform().Position() - face.Position());
        // A dot product of 0.9999 allows an error of about 0.8 degrees. One frame after each move
        // has to be enough.
        EXPECT_GT(glm::dot(face.Forward(), toCamera), 0.9999f) << p.x << ", " << p.z;
    }
}

// ---- Roaming --------------------------------------------------------------------

// A 3 m block whose far side leaves a gap of 1.5 m to the arena's edge: wide
// enough for the humans' mesh, too narrow for the nextbots'.
MatchFixture::FlatArena BlockByTheEdge() {
    MatchFixture::FlatArena a;
    // The block spans z from -23.5 to -17.5 and the ground ends at -25, which makes the gap of
    // 1.5.
    a.blockCentre = {0, 0, -20.5f};
    a.blockHalfSize = {3, 0, 3};
    a.blockHeight = 3;
    return a;
}

// Every roaming point lies in a 1.5 m gap behind a block: wide enough for the
// humans' mesh, too narrow for the nextbot's, which ends 1.8 m or more from
// any of them. Stopped as close as its mesh lets it come, the nextbot must
// take its next point and go on roaming, not wait there for good.
TEST(NextbotRoam, APointItsOwnMeshEndsShortOfDoesNotHoldItStill) {
    MatchFixture f;
    MatchFixture::FlatArena a = BlockByTheEdge();
    a.lootEverywhere = false;
    // The box stays within x = -2 to 2, inside the block's width of -3 to 3, so no roaming point
    // can lie past its corners where the nextbot could come closer.
    a.lootMin = {-2, -1, -25};
    a.lootMax = {2, 1, -23.6f};
    ASSERT_NE(f.LoadFlatArena(a), nullptr);
    Nextbot* n = f.SpawnNextbot({0, 0, -8});
    f.Frames(1);
    ASSERT_TRUE(n->Agent()->IsOnNavMesh());
    StartRound();
    // Runs past the start delay and ten seconds of roaming, so every destination sampled below is
    // a roaming point.
    f.Run(Nextbot::kStartDelay + 10);
    std::vector<Vec3> points;
    for (int i = 0; i < 60 * 30; ++i) {
        f.Frames(1);
        const Vec3 d = n->Agent()->Destination();
        ASSERT_LT(d.z, -23.5f) << "every roaming point lies in the gap";
        // Records a destination only when it differs from the last one, so the list counts changes
        // of point; returning to an earlier point counts again.
        if (points.empty() || points.back() != d) points.push_back(d);
        EXPECT_GT(glm::distance(n->GetTransform().Position(), d), Nextbot::kPointReached) << "no point is reached the plain way";
    }
    // Ten entries in the 1800 sampled frames mean at least nine changes of point.
    EXPECT_GE(points.size(), 10u) << "the nextbot keeps waiting at a point it cannot come close to";
}

TEST(NextbotTarget, ATargetGivenUpAsUnreachableIsLeftAloneForAWhileThenTakenUpAgain) {
    // A human in the gap behind the block: the nextbot's path to it is
    // complete, but its wider mesh ends about three units short of it.
    MatchFixture f;
    MatchFixture::FlatArena a = BlockByTheEdge();
    ASSERT_NE(f.LoadFlatArena(a), nullptr);
    // Starts beside the block about 4.5 units from the target, so the target is close by and is
    // given up for want of progress, not for distance.
    Nextbot* n = f.SpawnNextbot({7, 0, -24});
    TargetDummy* target = TargetDummy::Make(f.Scene(), "Human", {2.5f, 0, -24.6f});
    f.Frames(2);
    StartRound();
    ASSERT_TRUE(WaitForChase(f, n, target));
    ASSERT_TRUE(f.RunUntil([&] { return n->TargetPlayer() == nullptr; }, Nextbot::kUnreachableTargetTime + 3))
        << "given up";
    // Stepping out of the detection volume and back in is a new contact.
    const auto reenter = [&] {
        const Vec3 nook = target->GetTransform().Position();
        // Some 44 units away from the nook, far outside the volume; the two frames let the exit
        // register before the target returns.
        target->Place({0, 0, 20});
        f.Frames(2);
        target->Place(nook);
    };
    // Comes back immediately after being given up, so the wait below tests the memory and not a
    // missing contact.
    reenter();
    EXPECT_FALSE(f.RunUntil([&] { return n->TargetPlayer() != nullptr; }, Nextbot::kUnreachableMemory - 1))
        << "left alone for a while, even when it comes back";
    // Completes the memory time that the wait above left one second short. The target has to leave
    // and return once more, since standing in the volume all along is no new contact.
    f.Run(1);
    reenter();
    EXPECT_TRUE(f.RunUntil([&] { return n->TargetPlayer() == target; }, 0.5)) << "and taken up again after that";
}

// ---- Whole matches -------------------------------------------------------------

class NextbotOnEveryMap : public ::testing::TestWithParam<Configuration::MapType> {};

TEST_P(NextbotOnEveryMap, TakesTheLevelsAgentTypeWaitsThenRoamsAtVaryingPace) {
    MatchFixture f(11);
    Level* level = f.LoadMap(GetParam(), Side::Human);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->Nextbots().size(), 25u);
    f.Frames(1);
    const arena::NavWorld* nav = f.engine->GetSystem<arena::NavWorld>();
    // Agents carry the numeric id, while the level holds its own agent type setting, so that is
    // looked up in the navigation world first.
    const int agentType = nav->AgentTypeSettings(level->NextbotsAgentType()).agentTypeId;
    std::vector<Vec3> start;
    for (const auto& n : level->Nextbots()) {
        EXPECT_EQ(n->Agent()->AgentType(), agentType);
        EXPECT_TRUE(n->Agent()->IsOnNavMesh()) << n->PlayerInfo()->Name;
        start.push_back(n->GetTransform().Position());
    }
    f.BeginRound();
    f.Run(Nextbot::kStartDelay - 0.2);
    for (std::size_t i = 0; i < start.size(); ++i)
        EXPECT_LT(glm::distance(level->Nextbots()[i]->GetTransform().Position(), start[i]), 0.5f)
            << "holds still at first (the crowd only parts nextbots spawned on top of each other)";

    // Roaming pace must stay between the default speed and the follow speed plus the roaming
    // bonus.
    const float lo = Configuration::Data().NextbotDefaultSpeed(), hi = FollowSpeed() + Nextbot::kRoamSpeedBonus;
    std::vector<std::vector<float>> paces(start.size());
    for (int second = 0; second < 20; ++second) {
        f.Run(1);
        for (std::size_t i = 0; i < start.size(); ++i) {
            const Nextbot* n = level->Nextbots()[i].Get();
            // Samples taken while chasing are left out: a chase sets its own speed and would pass
            // for a change of roaming pace.
            if (!n->TargetPlayer()) paces[i].push_back(n->Agent()->Speed());
        }
    }
    int moved = 0, varied = 0;
    for (std::size_t i = 0; i < start.size(); ++i) {
        const Nextbot* n = level->Nextbots()[i].Get();
        // Adds one for each nextbot that ended more than 3 units from its start, measured in a
        // straight line.
        moved += glm::distance(n->GetTransform().Position(), start[i]) > 3;
        for (float s : paces[i]) EXPECT_TRUE(s >= lo && s <= hi) << s;
        // Needs two samples at least; a nextbot that chased nearly all the time has no variation
        // to show.
        if (paces[i].size() > 1 && *std::max_element(paces[i].begin(), paces[i].end()) > *std::min_element(paces[i].begin(), paces[i].end()))
            ++varied;
    }
    // The limits leave room for chance: 2 of the 25 may end near their start, and 10 may show no
    // change of pace.
    EXPECT_GE(moved, 23) << "nextbots roam";
    EXPECT_GE(varied, 15) << "roaming pace changes";
}

// The last argument names each test after its map, so a failure shows the map instead of an index;
// GoogleTest requires these names to be unique.
INSTANTIATE_TEST_SUITE_P(AllMaps, NextbotOnEveryMap,
                         ::testing::Values(Configuration::MapType::Labyrinth, Configuration::MapType::BigCity,
                                           Configuration::MapType::DeDust2, Configuration::MapType::Lloydminster,
                                           Configuration::MapType::Backrooms),
                         [](const auto& info) { return std::string(ToString(info.param)); });

} // namespace
