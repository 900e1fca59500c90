// Particle simulation: emission, lifetime, pool limit, motion and life curves.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace arena::test {
namespace {

class Particles : public ::testing::Test {
protected:
    // Unless playOnEnable is off, the system starts inside AddComponent, so a burst is already
    // alive when this returns. The pointer is borrowed; the object in the scene holds the
    // component.
    ParticleSystem* Make(ParticleSettings s) {
        GameObject* go = _engine.GetScene().CreateObject("Fx");
        go->GetTransform().SetPosition({1, 2, 3});
        return go->AddComponent<ParticleSystem>(std::move(s));
    }
    void Run(float seconds) {
        // Rounded, not cut off: 0.45f / 0.01f may come out just under 45, and truncation would
        // lose a frame.
        const int frames = int(std::lround(seconds / kStep));
        _engine.RunFrames(std::uint64_t(frames), kStep);
    }
    static constexpr float kStep = 0.01f;
    Engine _engine;
};

TEST_F(Particles, BurstEmitsAtOnceAndParticlesDieAfterTheirLifetime) {
    ParticleSettings s;
    s.burst = 30;
    s.emissionRate = 0;
    s.looping = false;
    s.duration = 0.1f;
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    ParticleSystem* ps = Make(s);
    EXPECT_EQ(ps->AliveCount(), 30);
    EXPECT_TRUE(ps->IsPlaying());
    // The checks at 0.45 s and 0.55 s stand on either side of the 0.5 s lifetime, so a rounding
    // error in the step sum cannot tip them.
    Run(0.45f);
    EXPECT_EQ(ps->AliveCount(), 30);
    EXPECT_TRUE(ps->IsPlaying()) << "a one-shot system plays while its particles live";
    Run(0.1f);
    EXPECT_EQ(ps->AliveCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(Particles, RateEmitsThatManyPerSecondAndLoopingRepeatsTheBurst) {
    ParticleSettings s;
    s.emissionRate = 100;
    s.burst = 5;
    s.duration = 1;
    // Longer than the whole run, so no particle dies and the count equals what was emitted.
    s.lifetimeMin = s.lifetimeMax = 10;
    s.maxParticles = 1000;
    ParticleSystem* ps = Make(s);
    Run(0.5f);
    EXPECT_NEAR(ps->AliveCount(), 5 + 50, 1);
    Run(1.0f); // crosses one cycle end: a second burst
    // After 1.5 s the rate has given 150, with one burst of 5 at the start and another at 1 s:
    // 160.
    EXPECT_NEAR(ps->AliveCount(), 5 + 150 + 5, 1);
}

TEST_F(Particles, PoolNeverGrowsPastMaxParticles) {
    ParticleSettings s;
    s.emissionRate = 10000;
    s.maxParticles = 64;
    s.lifetimeMin = s.lifetimeMax = 5;
    ParticleSystem* ps = Make(s);
    // The rate asks for 10000 * 0.2 = 2000 particles, far beyond the pool of 64.
    Run(0.2f);
    EXPECT_EQ(ps->AliveCount(), 64);
    ps->Emit(10);
    EXPECT_EQ(ps->AliveCount(), 64);
}

TEST_F(Particles, StopEndsEmissionAndClearingRemovesTheLiveOnes) {
    ParticleSettings s;
    s.emissionRate = 100;
    s.lifetimeMin = s.lifetimeMax = 5;
    s.maxParticles = 1000;
    ParticleSystem* ps = Make(s);
    Run(0.2f);
    const int alive = ps->AliveCount();
    ASSERT_GT(alive, 10);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    Run(0.2f);
    // With lifetimes of 5 s none has died yet, so an equal count means that nothing was emitted.
    EXPECT_EQ(ps->AliveCount(), alive);
    ps->Emit(3); // emitting by hand works while stopped
    EXPECT_EQ(ps->AliveCount(), alive + 3);
    ps->Stop(true);
    EXPECT_EQ(ps->AliveCount(), 0);
    ps->Owner()->SetActive(false);
    ps->Owner()->SetActive(true); // plays again on enable
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(Particles, GravityPullsDownAndColourAndSizeFollowTheirLife) {
    ParticleSettings s;
    s.playOnEnable = false;
    s.speedMin = s.speedMax = 0;
    s.gravity = 1;
    s.lifetimeMin = s.lifetimeMax = 2;
    s.startSizeMin = s.startSizeMax = 1;
    s.endSizeFactor = 3;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    ParticleSystem* ps = Make(s);
    ps->Emit(1);
    // This reference into the pool is read again after the run; nothing is emitted or dies in
    // between, as the lifetime is 2 s.
    const ParticleSystem::Particle& p = ps->Particles()[0];
    EXPECT_EQ(p.position, Vec3(1, 2, 3));
    Run(1.0f);
    // Stepping at 0.01 s differs from the exact 4.905 m by about 0.5 * 9.81 * 0.01 = 0.05, within
    // the tolerance.
    EXPECT_NEAR(p.position.y, 2 - 0.5 * 9.81, 0.1); // half g t^2 (explicit Euler, small steps)
    EXPECT_NEAR(p.position.x, 1, 1e-5);
    // Halfway through life: size goes from 1 to 3, so 2, and each changing colour channel stands
    // at 0.5.
    EXPECT_NEAR(ps->SizeOf(p), 2, 0.02);
    const Color c = ps->ColorOf(p);
    EXPECT_NEAR(c.r, 0.5, 0.01);
    EXPECT_NEAR(c.b, 0.5, 0.01);
    EXPECT_NEAR(c.a, 0.5, 0.01);
}

TEST_F(Particles, EmissionStaysInsideTheSpreadCone) {
    ParticleSettings s;
    s.playOnEnable = false;
    s.spreadAngle = 20;
    s.speedMin = s.speedMax = 1;
    s.maxParticles = 500;
    ParticleSystem* ps = Make(s);
    ps->Owner()->GetTransform().SetEulerAngles({0, 90, 0}); // forward is +X
    ps->Emit(500);
    float minCos = 1;
    // The cosine falls as the angle grows, so the smallest one belongs to the particle farthest
    // from the axis.
    for (int i = 0; i < ps->AliveCount(); ++i) minCos = std::min(minCos, glm::dot(glm::normalize(ps->Particles()[i].velocity), Vec3(1, 0, 0)));
    EXPECT_GE(minCos, std::cos(glm::radians(20.0f)) - 1e-4f);
    EXPECT_LT(minCos, std::cos(glm::radians(15.0f))) << "the whole cone is used";
}

TEST_F(Particles, WorldParticlesStayBehindAMovingEmitterLocalOnesGoWithIt) {
    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "local space" : "world space");
        ParticleSettings s;
        s.burst = 1;
        s.emissionRate = 0;
        s.looping = false;
        s.lifetimeMin = s.lifetimeMax = 5;
        s.speedMin = s.speedMax = 1;
        s.spreadAngle = 0;
        s.localSpace = local;
        ParticleSystem* ps = Make(s);
        ps->GetTransform().SetEulerAngles({0, 90, 0}); // forward is +X
        // Make has already fired the burst along the old forward, +Z. It is cleared and played
        // again so that the one particle leaves along +X.
        ps->Stop(true);
        ps->Play();
        Run(0.5f);
        const Vec3 before = ps->WorldPosition(ps->Particles()[0]);
        EXPECT_NEAR(glm::distance(before, Vec3(1.5f, 2, 3)), 0, 1e-3f);
        // The emitter moves up and turns to face +Z.
        ps->GetTransform().SetPosition({1, 5, 3});
        ps->GetTransform().SetEulerAngles({0, 0, 0});
        const Vec3 after = ps->WorldPosition(ps->Particles()[0]);
        // The particle is 0.5 m ahead of the emitter. In local space that becomes 0.5 along the
        // new forward: (1, 5, 3 + 0.5). No frame runs in between, so the change comes from the
        // transform alone.
        const Vec3 expected = local ? Vec3(1, 5, 3.5f) : before;
        EXPECT_NEAR(glm::distance(after, expected), 0, 1e-3f) << after.x << " " << after.y << " " << after.z;
    }
}

} // namespace
} // namespace arena::test
