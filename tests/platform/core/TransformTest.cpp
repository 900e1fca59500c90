// World values and versions of a tree of transforms, checked against a plain
// model of it after every step of a random run of edits, re-parentings and
// reads: world = parent world * translate * rotate * scale, and a change to
// an object bumps the version of it and of each descendant by exactly one,
// leaving every other version as it was.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"

using namespace arena;

namespace {

// Keeps three parallel arrays, so index i means the same node in nodes, parents and versions. Only
// the tree shape and version counts are modelled independently. Local position, rotation and scale
// are read back from the transforms, so the reference checks how they are combined, not that the
// local setters stored them.
class TransformModel : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.GetScene();
    // A fixed seed, so a failing step number comes up again on the next run with the same standard
    // library.
    std::mt19937 rng{20240611};
    std::vector<Transform*> nodes;
    std::vector<int> parents; // index into nodes, -1 for a root
    std::vector<std::uint32_t> versions;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // The distribution includes both bounds, hence n - 1. n must be at least 1.
    int Index(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // Braces evaluate their items from left to right, so x, y and z take their draws in a fixed
    // order.
    Vec3 RandomPoint() { return {Uniform(-5, 5), Uniform(-5, 5), Uniform(-5, 5)}; }
    // Stays well above zero, so each parent matrix can be inverted, which placing a child by world
    // position needs.
    Vec3 RandomScale() { return {Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)}; }
    Quat RandomRotation() { return EulerToQuat({Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180)}); }

    // The parent must already be in nodes; -1 makes a root. The new node's count starts from
    // whatever version it reports, and no other count moves.
    void Add(int parent) {
        Transform* t = &scene.CreateObject(std::to_string(nodes.size()), parent < 0 ? nullptr : nodes[static_cast<std::size_t>(parent)])->GetTransform();
        nodes.push_back(t);
        parents.push_back(parent);
        versions.push_back(t->Version());
    }

    // Climbs from i to its root, starting with i itself, so a node is in its own subtree. In the
    // starting tree InSubtree(5, 1) visits 5, 4, 3 and 1 and is true.
    bool InSubtree(int i, int top) const {
        for (int k = i; k >= 0; k = parents[static_cast<std::size_t>(k)])
            if (k == top) return true;
        return false;
    }
    // Model of one edit at top. In the starting tree Changed(1) raises the counts of 1, 3, 4 and 5
    // and leaves 0, 2 and 6 alone.
    void Changed(int top) {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (InSubtree(static_cast<int>(i), top)) ++versions[i];
    }

    // Recomputes the whole chain up to the root on each call and caches nothing, so a stale cached
    // matrix in a transform shows up as a difference.
    Mat4 ReferenceWorld(int i) const {
        const Transform& t = *nodes[static_cast<std::size_t>(i)];
        const Mat4 local = glm::translate(Mat4(1), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                           glm::scale(Mat4(1), t.LocalScale());
        const int p = parents[static_cast<std::size_t>(i)];
        return p < 0 ? local : ReferenceWorld(p) * local;
    }
    // Multiplies the rotations alone. They cannot be read back from the world matrix, because
    // uneven scale under a rotated parent adds shear.
    Quat ReferenceRotation(int i) const {
        const int p = parents[static_cast<std::size_t>(i)];
        const Quat local = nodes[static_cast<std::size_t>(i)]->LocalRotation();
        return p < 0 ? local : ReferenceRotation(p) * local;
    }

    static void ExpectClose(float a, float b, const std::string& what) {
        // The tolerance is absolute near zero and grows with the value: 0.0001 around 0, but 0.01
        // around 99.
        EXPECT_NEAR(a, b, 1e-4f * (1 + std::max(std::abs(a), std::abs(b)))) << what;
    }
    void ExpectWorld(int i, const std::string& step) {
        const Transform& t = *nodes[static_cast<std::size_t>(i)];
        const Mat4 ref = ReferenceWorld(i);
        const Mat4& world = t.LocalToWorld();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) ExpectClose(world[c][r], ref[c][r], step + ": world of n" + std::to_string(i));
        const Quat q = ReferenceRotation(i);
        // q and -q are the same rotation, so the absolute dot product is compared with 1 in place
        // of the components.
        ExpectClose(std::abs(glm::dot(t.Rotation(), q)), 1, step + ": rotation of n" + std::to_string(i));
        const Vec3 p = t.Position();
        // Matrices are indexed by column first, so ref[3] is the translation.
        for (int k = 0; k < 3; ++k) ExpectClose(p[k], ref[3][k], step + ": position of n" + std::to_string(i));
    }
    void ExpectVersions(const std::string& step) {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            EXPECT_EQ(nodes[i]->Version(), versions[i]) << step << ": version of n" << i;
    }
};

TEST_F(TransformModel, WorldValuesAndVersionsFollowEveryEdit) {
    // Two trees: 0 > 1 > 3 > 4 > 5, 0 > 2 > 6, and 7 > 8 > 9.
    for (int p : {-1, 0, 0, 1, 3, 4, 2, -1, 7, 8}) Add(p);
    for (Transform* t : nodes) {
        t->SetLocalPosition(RandomPoint());
        t->SetLocalRotation(RandomRotation());
        t->SetLocalScale(RandomScale());
    }
    // Takes the counts after the random setup as the baseline; the bumps of the setup itself are
    // not checked.
    for (std::size_t i = 0; i < nodes.size(); ++i) versions[i] = nodes[i]->Version();

    // Stops at the first failure, since once model and tree disagree each later step would report
    // it again.
    for (int step = 0; step < 600 && !HasFailure(); ++step) {
        const int n = Index(static_cast<int>(nodes.size()));
        Transform& t = *nodes[static_cast<std::size_t>(n)];
        const std::string name = "step " + std::to_string(step);
        // Draws 0 to 7 choose an edit, and 8 makes no edit and leaves only the reads.
        switch (Index(9)) {
        case 0: t.SetLocalPosition(RandomPoint()); Changed(n); break;
        case 1: t.SetLocalRotation(RandomRotation()); Changed(n); break;
        case 2: t.SetLocalScale(RandomScale()); Changed(n); break;
        case 3: {
            const Vec3 p = RandomPoint();
            t.SetPosition(p);
            Changed(n);
            for (int k = 0; k < 3; ++k) ExpectClose(t.Position()[k], p[k], name + ": SetPosition");
            break;
        }
        case 4: {
            const Quat q = RandomRotation();
            t.SetRotation(q);
            Changed(n);
            ExpectClose(std::abs(glm::dot(t.Rotation(), q)), 1, name + ": SetRotation");
            break;
        }
        case 5: {
            const Vec3 target = RandomPoint();
            const Vec3 up = Index(2) ? kUp : glm::normalize(RandomPoint());
            // Taken before the call, as the expected direction runs from the current world
            // position to the target.
            const Vec3 to = glm::normalize(target - t.Position());
            t.LookAt(target, up);
            Changed(n);
            for (int k = 0; k < 3; ++k) ExpectClose(t.Forward()[k], to[k], name + ": LookAt forward");
            // The cross product shrinks as up and the view direction become parallel. Close to
            // that the right axis is ill-defined, so only forward is checked there.
            if (glm::length(glm::cross(up, to)) > 0.1f) ExpectClose(glm::dot(t.Right(), up), 0, name + ": LookAt right across up");
            break;
        }
        case 6: {
            const int p = Index(static_cast<int>(nodes.size()) + 1) - 1; // -1: to the scene root
            const bool keepWorld = Index(2) == 0;
            // Refused are the present parent, the node itself and its descendants, which would
            // close a loop. In the starting tree, moving 1 under 4 is refused because 4 lies below
            // 1. A refused call must leave versions alone, so the model is not touched.
            const bool valid = p != parents[static_cast<std::size_t>(n)] && (p < 0 || !InSubtree(p, n));
            const Vec3 position = t.Position();
            const Quat rotation = t.Rotation();
            t.SetParent(p < 0 ? nullptr : nodes[static_cast<std::size_t>(p)], keepWorld);
            if (valid) {
                parents[static_cast<std::size_t>(n)] = p;
                Changed(n);
            }
            // Holds the new parent after an accepted move and the old one after a refused one, so
            // a single assertion covers both.
            const int now = parents[static_cast<std::size_t>(n)];
            ASSERT_EQ(t.Parent(), now < 0 ? nullptr : nodes[static_cast<std::size_t>(now)]);
            // World scale is not compared: under a rotated parent with uneven scale the old shape
            // may be out of reach of a local scale.
            if (valid && keepWorld) {
                for (int k = 0; k < 3; ++k) ExpectClose(t.Position()[k], position[k], name + ": SetParent keeps position");
                ExpectClose(std::abs(glm::dot(t.Rotation(), rotation)), 1, name + ": SetParent keeps rotation");
            }
            break;
        }
        case 7:
            // Starts from 10 nodes and stops at 16. Changed is not called, because gaining a child
            // must not alter the parent's version.
            if (nodes.size() < 16) Add(n);
            break;
        default: break; // only the reads below
        }
        // Runs before the reads below. A read that bumped a version would be caught by this check
        // in the next step.
        ExpectVersions(name);
        {
            // Position and rotation, stale or not, are the very values the
            // world matrix gives (read first: building the matrix caches).
            const Transform& r = *nodes[static_cast<std::size_t>(step) % nodes.size()];
            Vec3 position;
            Quat rotation;
            r.GetPositionAndRotation(position, rotation);
            const Vec3 alone = r.Position();
            const Quat aloneRotation = r.Rotation();
            const Vec3 fromMatrix = Vec3(r.LocalToWorld()[3]);
            // Compared exactly, with no tolerance: the short way to a position and the way through
            // the matrix must agree to the last digit.
            EXPECT_EQ(position, fromMatrix) << name;
            EXPECT_EQ(alone, fromMatrix) << name;
            // The right side is read after the matrix was built, so this compares a rotation from
            // before caching with one from after it.
            EXPECT_EQ(rotation, r.Rotation()) << name;
            EXPECT_EQ(aloneRotation, r.Rotation()) << name;
        }
        // Read a few: the rest keep whatever was cached or stale.
        for (int r = 0; r < 3; ++r) ExpectWorld(Index(static_cast<int>(nodes.size())), name);
    }
    // A last sweep over each node, including those whose values the random reads left stale.
    for (std::size_t i = 0; i < nodes.size(); ++i) ExpectWorld(static_cast<int>(i), "end");
}
} // namespace
