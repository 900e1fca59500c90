// The velocity sampler picks, to the last bit, the velocity Detour's adaptive
// sampling picks, and scores as many candidates, over random scenes: agents
// standing, crawling, at full speed or turning round; neighbours far, near,
// overlapping or right on the agent; walls far, near and touching it; the
// crowd's settings and other sampling patterns and weights.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include <DetourCommon.h>
#include <DetourObstacleAvoidance.h>

#include "platform/nav/VelocitySampler.h"

namespace arena {
namespace {

// Wraps the array so that it can be copied, returned and kept in vectors, while v still passes as
// the float pointer Detour expects.
struct Vec {
    float v[3] = {0, 0, 0};
};

// Holds everything one sampling call depends on, so that both samplers get the same input and a
// failing case can be printed whole.
struct Scene {
    Vec pos, vel, dvel;
    float rad = 0.5f, vmax = 6;
    struct Circle {
        Vec p, vel, dvel;
        float rad;
    };
    std::vector<Circle> circles;
    std::vector<std::pair<Vec, Vec>> segments;
    dtObstacleAvoidanceParams params{};
};

dtObstacleAvoidanceParams CrowdParams(int divs, int rings, int depth) {
    // Keeps the crowd's weights and replaces only the sampling pattern. Detour stores the three
    // numbers in bytes, so they must stay below 256.
    dtObstacleAvoidanceParams p = CrowdAvoidanceParams();
    p.adaptiveDivs = static_cast<unsigned char>(divs);
    p.adaptiveRings = static_cast<unsigned char>(rings);
    p.adaptiveDepth = static_cast<unsigned char>(depth);
    return p;
}

// Draws every value from one seeded generator, so the order of the draws is part of the result:
// one draw more or less changes all scenes after it. The standard leaves the distributions'
// algorithm open, so a case number means the same scene only with the same standard library.
class SceneMaker {
public:
    explicit SceneMaker(unsigned seed) : _rng(seed) {}

    Scene Make(const dtObstacleAvoidanceParams& params) {
        Scene s;
        s.params = params;
        if (Chance(0.2f)) RandomWeights(s.params);
        s.pos = {{Uniform(-50, 50), Uniform(-1, 1), Uniform(-50, 50)}};
        s.rad = Uniform(0.2f, 1);
        const float speedKind = Uniform(0, 1);
        // About 5% stand still, 10% crawl below 0.5, 70% move at 2 to 10 and 15% at 20 to 60.
        s.vmax = speedKind < 0.05f ? 0 : speedKind < 0.15f ? Uniform(0, 0.5f) : speedKind < 0.85f ? Uniform(2, 10) : Uniform(20, 60);
        // The second argument is still zero here, so the "opposite" kind yields negative zeros,
        // which the bitwise comparison can tell from plain ones. The actual velocity is drawn
        // after it, against the finished desired one, so that agents turning round occur.
        s.dvel = Velocity(s.vmax, s.dvel);
        s.vel = Velocity(s.vmax, s.dvel);

        // None in 20% of the scenes, one or two in 48%, three to eight in 32%. More than six
        // exceeds what the Detour query below has room for, so the surplus must be dropped in the
        // same way by both.
        const int circles = Chance(0.2f) ? 0 : Chance(0.6f) ? Int(1, 2) : Int(3, 8);
        for (int i = 0; i < circles; ++i) s.circles.push_back(Circle(s));
        // The crowd passes only the walls the agent faces; sometimes pass all.
        const bool facingOnly = Chance(0.7f);
        const int segments = Chance(0.1f) ? 0 : Chance(0.5f) ? Int(3, 8) : Int(1, 8);
        // Counts the segments kept, not the tries, because a wall facing away may be thrown back
        // and drawn again.
        while (static_cast<int>(s.segments.size()) < segments) {
            auto seg = Segment(s);
            // A negative area means that the agent is behind the wall. Half of these are redrawn;
            // the others have their ends swapped, which flips the sign and makes the wall face the
            // agent.
            if (facingOnly && dtTriArea2D(s.pos.v, seg.first.v, seg.second.v) < 0) {
                if (Chance(0.5f)) continue;
                std::swap(seg.first, seg.second);
            }
            s.segments.push_back(seg);
        }
        return s;
    }

private:
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(_rng); }
    int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(_rng); }
    bool Chance(float p) { return Uniform(0, 1) < p; }

    Vec Direction(float length) {
        const float a = Uniform(0, 6.2831853f);
        return {{std::cos(a) * length, 0, std::sin(a) * length}};
    }

    // Zero, small, at the limit, opposite to `other`, or anything up to a
    // little over the limit.
    Vec Velocity(float vmax, const Vec& other) {
        // Both ends are included, so 4 and 5 fall to the default case and a third of all draws are
        // of the general kind.
        const int kind = Int(0, 5);
        Vec v;
        switch (kind) {
        case 0: break;
        case 1: v = Direction(vmax * Uniform(0, 0.05f)); break;
        case 2: v = Direction(vmax); break;
        case 3: v = {{-other.v[0], other.v[1], -other.v[2]}}; break;
        default: v = Direction(vmax * Uniform(0, 1.3f)); break;
        }
        // A vertical part now and then, since the height component of the result is compared as
        // well.
        if (Chance(0.2f)) v.v[1] = Uniform(-1, 1);
        return v;
    }

    Scene::Circle Circle(const Scene& s) {
        Scene::Circle c;
        c.rad = Uniform(0.2f, 1);
        // The distance at which the two circles just touch; anything less is an overlap.
        const float reach = s.rad + c.rad;
        const float kind = Uniform(0, 1);
        float dist = 0;
        if (kind < 0.02f) dist = 0; // right on the agent
        else if (kind < 0.25f) dist = Uniform(0, reach);
        else if (kind < 0.75f) dist = reach + Uniform(0, s.vmax * 2.5f + 1);
        else dist = Uniform(20, 40);
        const Vec d = Direction(dist);
        c.p = {{s.pos.v[0] + d.v[0], s.pos.v[1], s.pos.v[2] + d.v[2]}};
        // Left out at distance zero, so that such a neighbour has exactly the agent's position.
        if (dist > 0 && Chance(0.5f)) c.p.v[1] += Uniform(-0.5f, 0.5f);
        c.vel = Velocity(Uniform(0, 10), s.dvel);
        // Half of the neighbours already move as they wish, the others are changing course.
        c.dvel = Chance(0.5f) ? c.vel : Velocity(Uniform(0, 10), c.vel);
        return c;
    }

    std::pair<Vec, Vec> Segment(const Scene& s) {
        const float kind = Uniform(0, 1);
        const float* pos = s.pos.v;
        Vec p, q;
        if (kind < 0.25f) {
            // Touching: passing within a centimetre (or about), or ending there.
            const Vec along = Direction(1);
            // Most lie clearly within one centimetre; the rest fall on either side of that limit,
            // where the two samplers would first disagree on what counts as touching.
            const float off = Chance(0.7f) ? Uniform(0, 0.0099f) : Uniform(0.0095f, 0.0105f);
            // Steps sideways from the agent, at a right angle to the wall's direction, so off is
            // the distance at which the wall passes.
            const float cx = pos[0] - along.v[2] * off, cz = pos[2] + along.v[0] * off;
            // With back at zero the wall starts right beside the agent instead of running past it.
            const float back = Chance(0.3f) ? 0 : Uniform(0.1f, 5), ahead = Uniform(0.1f, 5);
            p = {{cx - along.v[0] * back, pos[1], cz - along.v[2] * back}};
            q = {{cx + along.v[0] * ahead, pos[1], cz + along.v[2] * ahead}};
        } else if (kind < 0.85f) {
            // Near: within the crowd's query range or what the agent reaches.
            const float range = std::max(2.5f, s.vmax * 1.5f);
            const Vec a = Direction(Uniform(0, range)), b = Direction(Uniform(0, range));
            p = {{pos[0] + a.v[0], pos[1], pos[2] + a.v[2]}};
            q = {{pos[0] + b.v[0], pos[1], pos[2] + b.v[2]}};
            const float shape = Uniform(0, 1);
            if (shape < 0.2f) q.v[2] = p.v[2]; // along x, like a box's side
            else if (shape < 0.3f) q.v[0] = p.v[0];
            else if (shape < 0.33f) q = p; // no length
            else if (shape < 0.4f) {
                // On a line through the agent.
                const float t = Uniform(0.2f, 3);
                // The same direction scaled by t, so both ends lie on one side of the agent and
                // the wall is seen edge-on, with an area near zero in the facing test.
                q = {{pos[0] + a.v[0] * t, pos[1], pos[2] + a.v[2] * t}};
            }
        } else {
            // Starts at least 30 m away and is at most 10 m long, so it stays 20 m or more from
            // the agent.
            const Vec a = Direction(Uniform(30, 60));
            const Vec b = Direction(Uniform(1, 10));
            p = {{pos[0] + a.v[0], pos[1], pos[2] + a.v[2]}};
            q = {{p.v[0] + b.v[0], pos[1], p.v[2] + b.v[2]}};
        }
        // Only one end is raised, which tilts the wall; the sampling works in the ground plane.
        if (Chance(0.2f)) p.v[1] += Uniform(-1, 1);
        return {p, q};
    }

    void RandomWeights(dtObstacleAvoidanceParams& p) {
        p.velBias = Uniform(0, 1);
        p.weightDesVel = Uniform(0, 4);
        p.weightCurVel = Uniform(0, 2);
        // Zero and negative weights are drawn on purpose, as terms that vanish or change sign are
        // where a shortcut in scoring would go wrong.
        p.weightSide = Chance(0.1f) ? 0 : Chance(0.1f) ? -Uniform(0, 1) : Uniform(0, 2);
        p.weightToi = Chance(0.1f) ? 0 : Uniform(0, 5);
        // Kept well above zero, because Detour divides by it.
        p.horizTime = Uniform(0.5f, 5);
    }

    std::mt19937 _rng;
};

std::string Describe(const Scene& s) {
    std::ostringstream o;
    // Nine significant digits are enough to restore any float exactly, so a printed case can be
    // rebuilt to the last bit.
    o.precision(9);
    auto v = [&](const Vec& x) { o << "(" << x.v[0] << ", " << x.v[1] << ", " << x.v[2] << ")"; };
    const dtObstacleAvoidanceParams& p = s.params;
    o << "params " << p.velBias << " " << p.weightDesVel << " " << p.weightCurVel << " " << p.weightSide << " "
      << p.weightToi << " " << p.horizTime << " divs " << int(p.adaptiveDivs) << " rings " << int(p.adaptiveRings)
      << " depth " << int(p.adaptiveDepth) << "\npos ";
    v(s.pos);
    o << " rad " << s.rad << " vmax " << s.vmax << " vel ";
    v(s.vel);
    o << " dvel ";
    v(s.dvel);
    for (const auto& c : s.circles) {
        o << "\ncircle ";
        v(c.p);
        o << " rad " << c.rad << " vel ";
        v(c.vel);
        o << " dvel ";
        v(c.dvel);
    }
    for (const auto& [a, b] : s.segments) {
        o << "\nsegment ";
        v(a);
        o << " ";
        v(b);
    }
    return o.str();
}

// Stricter than ==, which takes 0 and -0 as equal, and unlike == it accepts two NaNs with the same
// bits.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Owns one Detour query and frees it in the destructor; copying is ruled out because two owners
// would free it twice.
class DetourAvoidance {
public:
    // Room for 6 circles and 8 segments. Detour ignores what is added beyond that, and the scenes
    // do go beyond it for circles.
    DetourAvoidance() : _query(dtAllocObstacleAvoidanceQuery()) { _query->init(6, 8); }
    ~DetourAvoidance() { dtFreeObstacleAvoidanceQuery(_query); }
    DetourAvoidance(const DetourAvoidance&) = delete;
    DetourAvoidance& operator=(const DetourAvoidance&) = delete;

    int Sample(const Scene& s, bool withObstacles, float* nvel) {
        // The query is reused for every scene and keeps its obstacles until told otherwise.
        _query->reset();
        if (withObstacles) {
            for (const auto& c : s.circles) _query->addCircle(c.p.v, c.rad, c.vel.v, c.dvel.v);
            for (const auto& [a, b] : s.segments) _query->addSegment(a.v, b.v);
        }
        return _query->sampleVelocityAdaptive(s.pos.v, s.rad, s.vmax, s.vel.v, s.dvel.v, nvel, &s.params);
    }

private:
    dtObstacleAvoidanceQuery* _query;
};

TEST(VelocitySampler, ChoosesDetoursVelocityOnRandomScenes) {
    // The crowd's (5/2/1), DetourCrowd's default (7/2/5), Detour's quality
    // presets, and patterns at the edges: one division, one and four rings,
    // the most divisions, no levels at all. Odd divisions only (see
    // VelocitySampler.h).
    const int patterns[][3] = {{5, 2, 1}, {7, 2, 5}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}, {1, 1, 1}, {0, 0, 1},
                               {3, 4, 2}, {9, 1, 1}, {31, 4, 2}, {5, 2, 0}};
    constexpr int kCases = 100000;
    SceneMaker maker(20240611);
    DetourAvoidance detour;
    VelocitySampler sampler;
    int steered = 0, stopped = 0;
    for (int i = 0; i < kCases; ++i) {
        // Takes the 11 patterns in turn, so each gets about 9090 of the cases.
        const int* pat = patterns[i % std::size(patterns)];
        const Scene s = maker.Make(CrowdParams(pat[0], pat[1], pat[2]));
        // The outputs start with different values, so a sampler that leaves its result unwritten
        // cannot match by chance.
        float expected[3] = {9, 9, 9}, free[3] = {9, 9, 9}, got[3] = {7, 7, 7};
        const int expectedCount = detour.Sample(s, true, expected);
        detour.Sample(s, false, free);

        sampler.Reset();
        // Obstacles go in by the same order as for Detour: it decides which circles are dropped
        // when there are too many, and the order in which penalties are worked out.
        for (const auto& c : s.circles) sampler.AddCircle(c.p.v, c.rad, c.vel.v, c.dvel.v);
        for (const auto& [a, b] : s.segments) sampler.AddSegment(a.v, b.v);
        const int count = sampler.SampleAdaptive(s.pos.v, s.rad, s.vmax, s.vel.v, s.dvel.v, got, s.params);

        // Stops at the first difference and prints that scene, instead of flooding the log with
        // later ones.
        ASSERT_EQ(count, expectedCount) << "case " << i << "\n" << Describe(s);
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(SameBits(got[k], expected[k]))
                << "case " << i << " component " << k << ": " << got[k] << " vs Detour's " << expected[k] << "\n"
                << Describe(s);
        // Counts the cases where obstacles changed Detour's own answer in x or z.
        steered += !(SameBits(expected[0], free[0]) && SameBits(expected[2], free[2]));
        stopped += expected[0] == 0 && expected[2] == 0;
    }
    // The scenes are worth comparing on: obstacles change the answer often.
    EXPECT_GT(steered, kCases / 5);
    // At least 1000 cases must end in a full stop, as at least 20000 must be steered; otherwise
    // the scenes would have become too easy to show a difference.
    EXPECT_GT(stopped, kCases / 100);
}

} // namespace
} // namespace arena
