// Physics cost of a scene shaped like one match, per 60 Hz frame: a 120 x 120
// floor, 150 walls, 14 character controllers moved every frame, 25 moving
// detection triggers, 30 static pick-up triggers and 6 projectiles in flight,
// with 50 Hz physics steps (five steps every six frames).
//
// BM_MatchFrame/0 builds the walls from boxes, /1 from one triangle mesh.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace arena;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;

// A projectile asks to be launched again after it hit something.
class Shot : public Component {
public:
    // Set during a collision callback, read by MatchScene::Frame to relaunch the shot, and cleared
    // by Launch. Count is left alone there, so it keeps a total over all flights.
    bool Hit = false;
    int Count = 0;
    void OnCollision(const Collision&) override {
        Hit = true;
        ++Count;
    }
};

// Counts trigger callbacks, as a nextbot or a pick-up would react to them.
class Listener : public Component {
public:
    int Count = 0;
    void OnTriggerContact(Collider&) override { ++Count; }
};

struct Human {
    CharacterController* controller;
    Vec3 target;
    float time = 0;
};

struct Bot {
    SphereCollider* trigger;
    Vec3 centre;
    float phase;
};

struct Projectile {
    Rigidbody* body;
    Shot* shot;
    float age = 0;
};

class MatchScene {
public:
    // The fixed seed, and the fact that both wall variants draw the same random numbers in the
    // same order, give the two runs the same layout. A draw added to just one branch would shift
    // everything placed after it, and the runs would no longer be comparable.
    explicit MatchScene(bool meshWalls) : _world(_engine.AddSystem<PhysicsWorld>()), _random(1234) {
        Scene& scene = _engine.GetScene();
        GameObject* floor = scene.CreateObject("Floor");
        floor->GetTransform().SetPosition(Vec3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->SetSize(Vec3(120, 1, 120));

        std::vector<Vec3> vertices;
        std::vector<std::uint32_t> indices;
        for (int i = 0; i < 150; ++i) {
            const Vec3 centre(_random.Range(-55.0f, 55.0f), 1.5f, _random.Range(-55.0f, 55.0f));
            const bool alongX = _random.Range(0, 2) == 0;
            const Vec3 size = alongX ? Vec3(_random.Range(3.0f, 10.0f), 3, 0.4f) : Vec3(0.4f, 3, _random.Range(3.0f, 10.0f));
            if (meshWalls) {
                AddBoxTriangles(centre, size, vertices, indices);
            } else {
                GameObject* wall = scene.CreateObject("Wall");
                wall->GetTransform().SetPosition(centre);
                wall->AddComponent<BoxCollider>()->SetSize(size);
            }
        }
        // The walls share one collider, added only after the loop has gathered 150 x 8 = 1200
        // vertices and 150 x 12 = 1800 triangles.
        if (meshWalls) scene.CreateObject("Walls")->AddComponent<MeshCollider>()->SetTriangles(vertices, indices, true);

        for (int i = 0; i < 14; ++i) {
            GameObject* go = scene.CreateObject("Human");
            go->SetTag("Human");
            go->GetTransform().SetPosition(RandomPoint(0.02f));
            auto* cc = go->AddComponent<CharacterController>();
            cc->SetRadius(0.4f);
            cc->SetHeight(1.8f);
            // Half the height, so the capsule's bottom lies at the object's position; the starting
            // y of 0.02 leaves a small gap above the floor, whose top is at 0.
            cc->SetCenter(Vec3(0, 0.9f, 0));
            _listeners.push_back(go->AddComponent<Listener>());
            _humans.push_back({cc, RandomPoint(0)});
        }
        for (int i = 0; i < 25; ++i) {
            GameObject* go = scene.CreateObject("Nextbot");
            go->SetLayer(19);
            go->GetTransform().SetPosition(RandomPoint(1));
            auto* trigger = go->AddComponent<SphereCollider>();
            trigger->SetRadius(4);
            trigger->SetIsTrigger(true);
            go->AddComponent<Listener>();
            _bots.push_back({trigger, go->GetTransform().Position(), _random.Range(0.0f, 6.28f)});
        }
        for (int i = 0; i < 30; ++i) {
            GameObject* go = scene.CreateObject("Loot");
            go->GetTransform().SetPosition(RandomPoint(0.5f));
            auto* box = go->AddComponent<BoxCollider>();
            box->SetIsTrigger(true);
            go->AddComponent<Listener>();
        }
        for (int i = 0; i < 6; ++i) {
            GameObject* go = scene.CreateObject("Projectile");
            go->AddComponent<BoxCollider>()->SetSize(Vec3(0.1f, 0.1f, 0.3f));
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetMass(0.05f);
            // At 40 units a second a shot covers 0.8 units in one 0.02 s step, twice the 0.4
            // thickness of a wall, so a test of end positions alone could step over it.
            rb->SetCollisionDetection(CollisionDetectionMode::Continuous);
            _projectiles.push_back({rb, go->AddComponent<Shot>()});
            Launch(_projectiles.back());
        }
        for (int i = 0; i < 120; ++i) Frame(); // past the first contacts
    }

    void Frame() {
        const auto t0 = std::chrono::steady_clock::now();
        for (Human& h : _humans) {
            Vec3 to = h.target - h.controller->GetTransform().Position();
            to.y = 0;
            h.time += kFrame;
            // Stopping within half a unit also keeps the vector given to normalize away from zero
            // length. The 4 s limit frees a human held up by a wall; at 4 units a second it also
            // cuts walks longer than about 16 units. No move is made or counted in the frame that
            // picks a new target.
            if (glm::length(to) < 0.5f || h.time > 4) {
                h.target = RandomPoint(0);
                h.time = 0;
                continue;
            }
            const Vec3 step = glm::normalize(to) * (4.0f * kFrame);
            // On the ground a push of 0.03 down holds the controller against the floor. In the air
            // it sinks at a constant 4.905 units a second, about 0.082 a frame, without gathering
            // speed.
            h.controller->Move(Vec3(step.x, h.controller->IsGrounded() ? -0.03f : -9.81f * 0.5f * kFrame, step.z));
            Sweeps += h.controller->LastMoveSweeps();
            ++Moves;
        }
        for (Bot& b : _bots) {
            b.phase += kFrame * 0.8f;
            b.trigger->GetTransform().SetPosition(b.centre + Vec3(std::cos(b.phase), 0, std::sin(b.phase)) * 6.0f);
        }
        for (Projectile& p : _projectiles) {
            p.age += kFrame;
            if (p.shot->Hit || p.age > 1.5f) Launch(p);
        }
        const auto t1 = std::chrono::steady_clock::now();
        _accumulator += kFrame;
        // The first frame leaves 0.0167 and takes no step. The next four each take one and leave
        // 0.0133, 0.01, 0.0067 and 0.0033. The sixth brings the sum to 0.02 exactly, where float
        // rounding could land just below; the small tolerance keeps that step from slipping into
        // the next frame.
        while (_accumulator >= kStep - 1e-6f) {
            _accumulator -= kStep;
            _world.PhysicsStep(kStep);
        }
        const auto t2 = std::chrono::steady_clock::now();
        MoveSeconds += std::chrono::duration<double>(t1 - t0).count();
        StepSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++Frames;
    }

    // Time spent moving controllers, triggers and shots / in physics steps.
    double MoveSeconds = 0, StepSeconds = 0;
    long Frames = 0, Moves = 0, Sweeps = 0;

    PhysicsWorld& World() { return _world; }
    // Trigger callbacks heard by the humans plus collisions of the shots, so far.
    long Events() const {
        long n = 0;
        for (const Listener* l : _listeners) n += l->Count;
        for (const Projectile& p : _projectiles) n += p.shot->Count;
        return n;
    }
    CharacterController& FirstHuman() { return *_humans.front().controller; }

private:
    // Stays 5 units inside the floor's edge at 60. Walls are not checked, so a human's target can
    // lie inside one; the time limit in Frame then ends the walk.
    Vec3 RandomPoint(float y) { return Vec3(_random.Range(-55.0f, 55.0f), y, _random.Range(-55.0f, 55.0f)); }

    void Launch(Projectile& p) {
        const Human& from = _humans[static_cast<std::size_t>(_random.Range(0, static_cast<int>(_humans.size())))];
        const Vec3 dir = glm::normalize(Vec3(_random.Range(-1.0f, 1.0f), _random.Range(-0.05f, 0.1f), _random.Range(-1.0f, 1.0f)));
        // Starts at 1.5 above the shooter's feet and one unit ahead, so a roughly level shot
        // begins outside the shooter's own 0.4 radius.
        p.body->SetPosition(from.controller->GetTransform().Position() + Vec3(0, 1.5f, 0) + dir);
        p.body->SetRotation(LookRotation(dir));
        p.body->SetVelocity(dir * 40.0f);
        p.body->SetAngularVelocity(Vec3(0));
        // If this stayed set, Frame would launch the shot again on every following frame.
        p.shot->Hit = false;
        p.age = 0;
    }

    static void AddBoxTriangles(const Vec3& c, const Vec3& size, std::vector<Vec3>& v, std::vector<std::uint32_t>& idx) {
        const Vec3 h = size * 0.5f;
        // Taken before the corners are added, so the second box's indices start at 8. Bits 0, 1
        // and 2 of a corner's number choose its side in x, y and z: corner 5 is +x, -y, +z.
        const auto base = static_cast<std::uint32_t>(v.size());
        for (int i = 0; i < 8; ++i)
            v.push_back(c + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
        // Two triangles per face, in the order -z, +z, -y, +y, -x, +x. Each is wound so that (b -
        // a) x (c - a) points out of the box; keep that when changing the table.
        const std::uint32_t faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                            {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
        for (const auto& f : faces)
            for (std::uint32_t k : f) idx.push_back(base + k);
    }

    // Must stay declared before _world, which refers to a system created inside it: members are
    // initialised in declaration order, whatever the initialiser list says.
    Engine _engine;
    PhysicsWorld& _world;
    RandomGenerator _random;
    std::vector<Human> _humans;
    std::vector<Bot> _bots;
    std::vector<Projectile> _projectiles;
    std::vector<Listener*> _listeners;
    float _accumulator = 0;
};

void BM_MatchFrame(benchmark::State& state) {
    MatchScene scene(state.range(0) != 0);
    // The constructor has already run 120 frames through the same timers and counters, so they are
    // cleared here. Event counts cannot be cleared this way and are subtracted instead.
    scene.MoveSeconds = scene.StepSeconds = 0;
    scene.Frames = scene.Moves = scene.Sweeps = 0;
    const long eventsBefore = scene.Events();
    for (auto _ : state) scene.Frame();
    // Events per frame times 60 frames a second: 30 events in 600 frames give 3.
    state.counters["events_per_s"] = static_cast<double>(scene.Events() - eventsBefore) * 60.0 / static_cast<double>(scene.Frames);
    const PhysicsWorld::Stats s = scene.World().GetStats();
    state.counters["move_us"] = 1e6 * scene.MoveSeconds / static_cast<double>(scene.Frames);
    state.counters["step_us"] = 1e6 * scene.StepSeconds / static_cast<double>(scene.Frames);
    state.counters["sweeps_per_move"] = static_cast<double>(scene.Sweeps) / static_cast<double>(scene.Moves);
    state.counters["objects"] = s.CollisionObjects;
    state.counters["pairs"] = s.OverlappingPairs;
    state.counters["manifolds"] = s.Manifolds;
}
BENCHMARK(BM_MatchFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One controller move across open floor (two sweeps), in the match scene.
void BM_ControllerMove(benchmark::State& state) {
    MatchScene scene(false);
    CharacterController& cc = scene.FirstHuman();
    float phase = 0;
    for (auto _ : state) {
        phase += 0.01f;
        // Turning 0.01 radians per step of 0.06 traces a circle of radius 6, closed after about
        // 628 moves, so the controller stays in one area however many iterations run. Scene.Frame
        // is not called, so nothing else moves.
        benchmark::DoNotOptimize(cc.Move(Vec3(std::cos(phase) * 0.06f, -0.03f, std::sin(phase) * 0.06f)));
    }
}
BENCHMARK(BM_ControllerMove)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    MatchScene scene(state.range(0) != 0);
    // Its own seed, separate from the scene's, sends the same series of rays at box walls and mesh
    // walls.
    RandomGenerator random(7);
    for (auto _ : state) {
        const Vec3 from(random.Range(-50.0f, 50.0f), 1.5f, random.Range(-50.0f, 50.0f));
        const Vec3 dir(random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f));
        RaycastHit hit;
        benchmark::DoNotOptimize(scene.World().Raycast(from, dir, 30, kAllLayers, hit));
    }
}
BENCHMARK(BM_Raycast)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Radius 1 (a nextbot's touch test) and 8 (a human's enemy search).
void BM_OverlapSphere(benchmark::State& state) {
    MatchScene scene(false);
    RandomGenerator random(9);
    std::vector<Collider*> found;
    // Reused for all queries and sized up front, so growing the list does not enter the timing
    // while results stay within 128.
    found.reserve(128);
    const float radius = static_cast<float>(state.range(0));
    for (auto _ : state) {
        const Vec3 at(random.Range(-50.0f, 50.0f), 1, random.Range(-50.0f, 50.0f));
        benchmark::DoNotOptimize(scene.World().OverlapSphere(at, radius, kAllLayers, found));
    }
}
BENCHMARK(BM_OverlapSphere)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
