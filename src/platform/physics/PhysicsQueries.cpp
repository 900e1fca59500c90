// Ray casts, sphere overlaps and sweeps against the world.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/StillBroadphase.h"
#include "platform/physics/detail/UprightSweeps.h"
#include "platform/physics/detail/WorldImpl.h"

namespace arena {

using detail::ToBt;
using detail::ToVec;

namespace {

constexpr float kMaxQueryDistance = 10000.0f;
// Metres around a controller's move that the still leaves kept for it cover.
constexpr float kStillReach = 1.5f;

// Infinity and NaN fail isfinite and become the 10000 m cap, so an unlimited query still gets a
// finite end point. Otherwise 25000 gives 10000, and a negative distance gives 0.
float ClampDistance(float d) { return std::isfinite(d) ? std::clamp(d, 0.0f, kMaxQueryDistance) : kMaxQueryDistance; }

// Local normals are turned by the object's basis alone, since a direction takes no translation.
// The result is made unit length; a normal too short to divide by becomes straight up, so callers
// get no NaN.
btVector3 WorldNormal(const btCollisionObject* o, const btVector3& local, bool inWorld) {
    btVector3 n = inWorld ? local : o->getWorldTransform().getBasis() * local;
    const btScalar len = n.length();
    return len > 1e-6f ? n / len : btVector3(0, 1, 0);
}

// Bullet uses m_triangleIndex both for the triangle of a mesh and for the child of a compound. A
// plain shape comes without this info and gives -1, which ColliderOf and SurfaceNormalAt receive
// as it is.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Keeps the nearest hit. The object and child index are stored raw and turned into a Collider
// once, after the cast, instead of at each improvement.
struct ClosestRay : public btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl* impl;
    LayerMask mask;
    QueryTriggers triggers;
    btVector3 normal{0, 1, 0};
    int child = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl->PassesQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Lowering the closest fraction makes Bullet drop whatever lies farther along the ray, so
        // the last result accepted is the nearest one. The normal and child must be overwritten
        // together with it, or they would describe an earlier hit.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorld);
        child = ChildIndex(r.m_localShapeInfo);
        return r.m_hitFraction;
    }
};

// Collects hits along the whole ray. Unlike ClosestRay it returns m_closestHitFraction unchanged,
// so the ray is not shortened and objects behind the first hit are still reported.
struct AllRays : public btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl* impl;
    LayerMask mask;
    QueryTriggers triggers;
    float length;
    btVector3 from, to;
    std::vector<RaycastHit>* out;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl->PassesQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        m_collisionObject = r.m_collisionObject;
        Collider* c = PhysicsWorld::Impl::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        RaycastHit hit;
        hit.HitCollider = c;
        hit.Point = ToVec(from.lerp(to, r.m_hitFraction));
        hit.Normal = ToVec(WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorld));
        // The fraction runs from 0 to 1 along the clamped ray: 0.25 on a 40 m ray is 10 m. Hits
        // arrive in tree order, so RaycastAll sorts by this value afterwards.
        hit.Distance = r.m_hitFraction * length;
        // One hit per collider: a mesh reports each triangle crossed; keep the nearest.
        for (RaycastHit& h : *out)
            if (h.HitCollider == c) {
                if (hit.Distance < h.Distance) h = hit;
                return m_closestHitFraction;
            }
        out->push_back(hit);
        return m_closestHitFraction;
    }
};

// Gathers the colliders touching a probe object that is not itself in the world. One collider can
// be added several times, once per contact point or triangle; OverlapSphere removes the repeats.
struct OverlapCollector : public btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl* impl;
    const btCollisionObject* probe;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Collider*>* out;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl->PassesQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports pairs that are merely close, with a positive distance. Zero or
        // negative means touching or overlapping, which is what counts here.
        if (cp.getDistance() > 0) return 0;
        // The probe may come as either of the two objects. The other one is the find, and the
        // index must be taken from the same side, or a compound's child would resolve to the wrong
        // collider.
        const bool first = w0->getCollisionObject() != probe;
        const btCollisionObject* o = first ? w0->getCollisionObject() : w1->getCollisionObject();
        if (Collider* c = PhysicsWorld::Impl::ColliderOf(o, first ? index0 : index1)) out->push_back(c);
        return 0;
    }
};

struct ClosestSweep : public btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* impl;
    LayerMask mask;
    QueryTriggers triggers;
    const btCollisionObject* hitObject = nullptr;
    btVector3 normal{0, 1, 0}, point{0, 0, 0};
    int child = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl->PassesQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        m_closestHitFraction = r.m_hitFraction;
        hitObject = r.m_hitCollisionObject;
        normal = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorld);
        point = r.m_hitPointLocal; // world space for convex casts
        child = ChildIndex(r.m_localShapeInfo);
        return r.m_hitFraction;
    }
};

// The controller's sweep: skips itself, its object's line of parents and children, triggers, layers its
// layer does not collide with, ignored pairs, and surfaces it moves away from.
struct ControllerSweep : public btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* impl;
    const detail::ObjectInfo* self;
    const btCollisionObject* selfObject;
    int layer;
    // The full displacement of the sweep, not a unit vector, so dot products with it are in
    // metres.
    btVector3 direction;
    const btCollisionObject* hitObject = nullptr;
    btVector3 normal{0, 1, 0}, point{0, 0, 0};
    int child = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayHit(*impl, *self, selfObject, layer, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // Whether a controller's capsule (`self` on `layer`) can run into `o`.
    static bool MayHit(const PhysicsWorld::Impl& impl, const detail::ObjectInfo& self, const btCollisionObject* selfObject,
                       int layer, const btCollisionObject* o) {
        // The filter is shared by needsCollision and by the gathering in BeginControllerMove.
        // SweepController tests gathered objects without asking again, so a rule placed outside
        // this function would hold for one of the two paths and not the other.
        if (o == selfObject) return false;
        const detail::ObjectInfo* info = PhysicsWorld::Impl::InfoOf(o);
        if (!info || !info->solid || info->trigger || !impl.LayersCollide(layer, info->owner->Layer())) return false;
        return !PhysicsWorld::Impl::SameLine(info->owner, self.owner) && !impl.IsIgnored(self, *info);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorld);
        // Surfaces the capsule slides along or leaves are passed over, so touching a wall does not
        // stop motion parallel to it. The path must enter the surface by more than 0.1 mm to
        // count. Returning the old fraction keeps the sweep's reach, so obstacles farther on can
        // still be found.
        if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hitObject = r.m_hitCollisionObject;
        normal = n;
        point = r.m_hitPointLocal;
        child = ChildIndex(r.m_localShapeInfo);
        return r.m_hitFraction;
    }
};

// The broadphase walk of a controller's sweep, as Bullet's own convex sweep
// walks it, with upright boxes, capsules and spheres solved in closed form
// (the controller's capsule always stands upright); other shapes go to
// Bullet's solver.
struct ControllerSweepWalk : public btBroadphaseRayCallback {
    ControllerSweep& result;
    const btConvexShape* shape;
    btTransform from, to;
    // Dimensions of the swept shape: a sphere has a halfSegment of 0, and a radius of -1 marks a
    // shape without a closed form, which ClosedForm answers with Unsure.
    float halfSegment = 0, radius = 0;
    btScalar length = 0;

    ControllerSweepWalk(ControllerSweep& r, const btConvexShape* s, const btVector3& a, const btVector3& b)
        : result(r), shape(s), from(btQuaternion::getIdentity(), a), to(btQuaternion::getIdentity(), b) {
        const btVector3 move = b - a;
        // A sweep of almost no length gets a zero direction, since normalizing it would divide by
        // about zero. Its inverse components then become BT_LARGE_FLOAT below, as they do for any
        // axis the sweep does not move along.
        const btVector3 dir = move.fuzzyZero() ? btVector3(0, 0, 0) : move.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The dot product of the unit direction and the move is the move's length: (3, 0, 4) has
        // direction (0.6, 0, 0.8) and gives 5. A copy stays in `length`, because the closest
        // fraction refers to the full sweep.
        m_lambda_max = dir.dot(move);
        length = m_lambda_max;
        if (s->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            const auto* c = static_cast<const btCapsuleShape*>(s);
            halfSegment = c->getHalfHeight();
            radius = c->getRadius();
        } else if (s->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            radius = static_cast<const btSphereShape*>(s)->getRadius();
        } else {
            radius = -1; // no closed form
        }
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the start, so the remaining objects are not tested.
        if (result.m_closestHitFraction == 0) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (result.needsCollision(o->getBroadphaseHandle())) {
            Test(o);
            detail::ShortenReach(*this, length, result.m_closestHitFraction);
        }
        return true;
    }

    // The sweep against one object that passed the filter.
    void Test(const btCollisionObject* o) {
        const btCollisionShape* s = o->getCollisionShape();
        detail::SweepHitResult h;
        // Miss and Hit are final answers; Unsure hands the object to Bullet's slower general
        // solver. A closed form can therefore decline a case it does not cover without losing an
        // obstacle.
        switch (ClosedForm(s, o->getWorldTransform(), h)) {
        case detail::SweepAnswer::Miss:
            return;
        case detail::SweepAnswer::Hit:
            // addSingleResult does not compare fractions itself, so a farther hit has to be held
            // back here. Going through it still applies the facing test. The null shape info
            // leaves the child at -1, which fits because closed forms are used for single shapes,
            // not for compounds.
            if (h.Fraction < result.m_closestHitFraction) {
                btCollisionWorld::LocalConvexResult r(const_cast<btCollisionObject*>(o), nullptr, h.Normal, h.Point, h.Fraction);
                result.addSingleResult(r, true);
            }
            return;
        case detail::SweepAnswer::Unsure:
            break;
        }
        // Handles compounds, meshes and the unsure cases. Bullet calls addSingleResult itself,
        // with child or triangle indices where the shape has them; the final 0 is the allowed
        // penetration.
        btCollisionWorld::objectQuerySingle(shape, from, to, const_cast<btCollisionObject*>(o), s, o->getWorldTransform(), result, 0);
    }

    detail::SweepAnswer ClosedForm(const btCollisionShape* s, const btTransform& pose, detail::SweepHitResult& h) const {
        if (radius < 0) return detail::SweepAnswer::Unsure;
        const btVector3& a = from.getOrigin();
        const btVector3& b = to.getOrigin();
        switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return detail::SweepUprightCapsuleAgainstBox(a, b, halfSegment, radius, *static_cast<const btBoxShape*>(s), pose, h);
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* c = static_cast<const btCapsuleShape*>(s);
            // Axis 1 is Y. A capsule built along X or Z does not match the closed form, whatever
            // its pose, and goes to Bullet.
            if (c->getUpAxis() != 1) return detail::SweepAnswer::Unsure;
            return detail::SweepUprightCapsuleAgainstCapsule(a, b, halfSegment, radius, c->getHalfHeight(), c->getRadius(), pose, h);
        }
        case SPHERE_SHAPE_PROXYTYPE:
            // A sphere is treated as a capsule whose segment has half height 0.
            return detail::SweepUprightCapsuleAgainstCapsule(a, b, halfSegment, radius, 0,
                                                             static_cast<const btSphereShape*>(s)->getRadius(), pose, h);
        default:
            return detail::SweepAnswer::Unsure;
        }
    }
};

} // namespace

// The direction need not be unit length: (0, 0, 2) with a maximum of 10 ends 10 m along Z. A
// direction of about zero length finds nothing. `hit` is written only on success, so on false the
// caller's value stays as it was.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
                           RaycastHit& hit, QueryTriggers triggers) const {
    const float len = glm::length(direction);
    if (len < 1e-8f) return false;
    const float dist = ClampDistance(maxDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * dist);
    ClosestRay cb;
    cb.impl = _impl.get();
    cb.mask = layerMask;
    cb.triggers = triggers;
    _impl->world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    Collider* c = Impl::ColliderOf(cb.m_collisionObject, cb.child);
    if (!c) return false;
    hit.HitCollider = c;
    hit.Point = ToVec(from.lerp(to, cb.m_closestHitFraction));
    hit.Normal = ToVec(cb.normal);
    hit.Distance = cb.m_closestHitFraction * dist;
    return true;
}

// `out` is cleared before the direction is checked, so even a rejected ray leaves no results of an
// earlier query. The vector keeps its capacity, and a caller that reuses it avoids repeated
// allocation.
int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
                             std::vector<RaycastHit>& out, QueryTriggers triggers) const {
    out.clear();
    const float len = glm::length(direction);
    if (len < 1e-8f) return 0;
    const float dist = ClampDistance(maxDistance);
    AllRays cb;
    cb.impl = _impl.get();
    cb.mask = layerMask;
    cb.triggers = triggers;
    cb.length = dist;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + direction / len * dist);
    cb.out = &out;
    _impl->world->rayTest(cb.from, cb.to, cb);
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask layerMask, std::vector<Collider*>& out,
                                QueryTriggers triggers) const {
    out.clear();
    // A zero or negative radius is raised to 0.1 mm, so the query acts almost like a point test
    // instead of handing Bullet an invalid sphere.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCollector cb;
    cb.impl = _impl.get();
    cb.probe = &probe;
    cb.mask = layerMask;
    cb.triggers = triggers;
    cb.out = &out;
    _impl->world->contactTest(&probe, cb);
    // Creation order is unique per collider, so sorting by it puts repeats side by side, as
    // std::unique needs. It also makes the result independent of memory addresses and of the order
    // in which Bullet found the contacts.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->CreationOrder() < b->CreationOrder(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return static_cast<int>(out.size());
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              LayerMask layerMask, RaycastHit& hit, QueryTriggers triggers) const {
    const float len = glm::length(direction);
    if (len < 1e-8f) return false;
    const float dist = ClampDistance(maxDistance);
    btSphereShape sphere(std::max(radius, 1e-4f));
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction / len * dist));
    ClosestSweep cb;
    cb.impl = _impl.get();
    cb.mask = layerMask;
    cb.triggers = triggers;
    _impl->world->convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit() || !cb.hitObject) return false;
    Collider* c = Impl::ColliderOf(cb.hitObject, cb.child);
    if (!c) return false;
    hit.HitCollider = c;
    hit.Point = ToVec(cb.point);
    hit.Normal = ToVec(cb.normal);
    // This is how far the sphere's centre travels, not the distance to the contact point: a sphere
    // of radius 0.5 cast straight at a wall 10 m away reports about 9.5.
    hit.Distance = cb.m_closestHitFraction * dist;
    return true;
}

bool PhysicsWorld::Impl::SweepController(const CharacterController& cc, const Vec3& from, const Vec3& to,
                                         SweepHit& hit) const {
    const detail::ColliderState& st = *cc._state;
    // Without a convex shape on an object of its own the controller cannot be swept, and the
    // answer is the same as for a free path.
    if (!st.standalone || !st.shape || !st.shape->isConvex()) return false;
    ControllerSweep cb;
    cb.impl = this;
    cb.self = &st.info;
    cb.selfObject = &st.object;
    cb.layer = cc.Owner()->Layer();
    cb.direction = ToBt(to - from);
    const btConvexShape* shape = static_cast<const btConvexShape*>(st.shape);
    btVector3 a = ToBt(from), b = ToBt(to);
    const btVector3 d = b - a;
    if (st.endSphere && std::abs(d.x()) < 1e-7f && std::abs(d.z()) < 1e-7f) {
        // Straight up or down: only the leading cap can touch first.
        const btScalar half = static_cast<const btCapsuleShape*>(st.shape)->getHalfHeight();
        // Moves both ends to the centre of the leading cap. With a half height of 0.5, a fall
        // starts its sphere 0.5 m below the capsule's centre. Because both ends shift equally, the
        // fraction is valid for the capsule too, and the contact point is in world space already.
        const btVector3 cap(0, d.y() > 0 ? half : -half, 0);
        a += cap;
        b += cap;
        shape = st.endSphere;
    }
    ControllerSweepWalk walk(cb, shape, a, b);
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    // The list is filtered for one controller and one move. A sweep by another controller, or one
    // made while no list is active, takes the broadphase walk below.
    if (moveCandidates.active && moveCandidates.controller == &cc) {
        // What this move can reach was gathered once; each sweep tests the
        // part of it that its own path's bounds touch.
        btVector3 sweepLo = a, sweepHi = a;
        // Builds the box around the whole path: the lower and upper corners of both ends, widened
        // by the shape's own bounds. From x = 0 to 2 with bounds of ±0.5 it spans -0.5 to 2.5.
        sweepLo.setMin(b);
        sweepHi.setMax(b);
        sweepLo += lo;
        sweepHi += hi;
        for (int i = 0; i < moveCandidates.count && cb.m_closestHitFraction > 0; ++i) {
            const btCollisionObject* o = moveCandidates.objects[i];
            // The bounds the broadphase tree holds (they always hold the
            // object; its own last bounds may lag a moved controller).
            const auto* p = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
            if (p && TestAabbAgainstAabb2(sweepLo, sweepHi, p->leaf->volume.Mins(), p->leaf->volume.Maxs())) walk.Test(o);
        }
    } else {
        world->getBroadphase()->rayTest(a, b, walk, lo, hi);
    }
    if (!cb.hasHit() || !cb.hitObject) return false;
    hit.Fraction = cb.m_closestHitFraction;
    hit.Point = ToVec(cb.point);
    hit.Normal = ToVec(cb.normal);
    // The mover slides by Normal but decides by SurfaceNormal whether it can stand. The contact on
    // a ledge's edge may lean too far to be walkable although the top face is flat.
    hit.SurfaceNormal = ToVec(SurfaceNormalAt(cb.hitObject, cb.child, cb.point, cb.normal));
    hit.HitCollider = ColliderOf(cb.hitObject, cb.child);
    return true;
}

// Gathers once what the sweeps of one Move can reach; the caller's box must enclose all of them,
// or an obstacle outside it is missed. The list holds raw pointers. Move calls EndControllerMove
// before it notifies hit receivers, which may add or remove components.
void PhysicsWorld::Impl::BeginControllerMove(const CharacterController& cc, const Vec3& lo, const Vec3& hi) {
    // Switched off first, so that an early return or an overflow leaves the sweeps on the full
    // broadphase walk.
    moveCandidates.active = false;
    const detail::ColliderState* st = cc._state.get();
    if (!st || !st->standalone || !st->shape || !st->shape->isConvex()) return;
    struct Gather : public btBroadphaseAabbCallback {
        const PhysicsWorld::Impl* impl;
        const detail::ColliderState* self;
        int layer;
        MoveCandidates* out;
        bool overflow = false;
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!ControllerSweep::MayHit(*impl, self->info, &self->object, layer, o)) return true;
            // A partial list would let the capsule pass through whatever was left out, so one
            // object too many makes the whole list unusable for this move.
            if (out->count == MoveCandidates::kCapacity) {
                overflow = true;
                return false;
            }
            out->objects[out->count++] = o;
            return true;
        }
    } gather;
    gather.impl = this;
    gather.self = st;
    gather.layer = cc.Owner()->Layer();
    gather.out = &moveCandidates;
    moveCandidates.count = 0;
    moveCandidates.controller = &cc;
    // Bullet's box query, in its order: the moving tree, then the still one and the level's.
    struct Visit : btDbvt::ICollide {
        Gather* gather = nullptr;
        void Process(const btDbvtNode* leaf) override { gather->process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    } visit;
    visit.gather = &gather;
    const btDbvtVolume box = btDbvtVolume::FromMM(ToBt(lo), ToBt(hi));
    const btDbvt& moving = broadphase->m_sets[0];
    const btDbvt& still = broadphase->m_sets[1];
    const btDbvt& level = broadphase->LevelTree();
    moving.collideTV(moving.m_root, box, visit);
    // The still things rarely change: the leaves near the controller are
    // walked for a roomier box once and then picked from while the moves stay
    // inside it. A walk meets the leaves of a smaller box in the same order.
    detail::StillCandidates* near = st->still.get();
    // The stored leaves can be reused only if they come from the same broadphase at the same
    // version, since they are pointers into its trees, and if the box they were gathered for
    // wholly contains this move's box.
    if (near && !(near->valid && near->broadphase == broadphase.get() && near->version == broadphase->StillVersion() &&
                  near->box.Contain(box))) {
        struct Collect : btDbvt::ICollide {
            detail::StillCandidates* out = nullptr;
            void Process(const btDbvtNode* leaf) override {
                // Counting goes on past the capacity while storing stops, so a count above the
                // capacity shows afterwards that leaves were dropped and the set must not be used.
                if (out->count < detail::StillCandidates::kCapacity) out->leaves[out->count] = leaf;
                ++out->count;
            }
        } collect;
        collect.out = near;
        near->broadphase = broadphase.get();
        near->version = broadphase->StillVersion();
        // With kStillReach at 1.5, a move box from x = -1 to 1 is gathered as -2.5 to 2.5. Later
        // moves whose boxes stay inside that range need no new walk of the still and level trees.
        near->box = btDbvtVolume::FromMM(ToBt(lo - Vec3(kStillReach)), ToBt(hi + Vec3(kStillReach)));
        near->count = 0;
        still.collideTV(still.m_root, near->box, collect);
        level.collideTV(level.m_root, near->box, collect);
        near->valid = near->count <= detail::StillCandidates::kCapacity;
    }
    // The stored leaves are unfiltered; each one that meets the box goes through MayHit again for
    // this move. Changes of layer or of ignored pairs therefore apply without gathering the leaves
    // anew.
    if (near && near->valid) {
        for (int i = 0; i < near->count; ++i)
            if (Intersect(near->leaves[i]->volume, box)) visit.Process(near->leaves[i]);
    } else {
        still.collideTV(still.m_root, box, visit);
        level.collideTV(level.m_root, box, visit);
    }
    moveCandidates.active = !gather.overflow;
}

// Finds the face to judge standing by. `index` is the child of a compound or the triangle of a
// mesh, as the sweep recorded it. Whenever no face can be determined, the contact normal is
// returned, as SweepHit asks.
btVector3 PhysicsWorld::Impl::SurfaceNormalAt(const btCollisionObject* o, int index, const btVector3& point,
                                              const btVector3& contactNormal) {
    const btCollisionShape* shape = o->getCollisionShape();
    btTransform xf = o->getWorldTransform();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (index < 0 || index >= compound->getNumChildShapes()) return contactNormal;
        xf = xf * compound->getChildTransform(index);
        shape = compound->getChildShape(index);
    }
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        // Bullet rounds box edges by the margin: a contact within it of several
        // faces is on an edge; the most upward of those faces that the contact
        // normal leans toward (within 75 degrees) is the one to stand on.
        const auto* box = static_cast<const btBoxShape*>(shape);
        const btVector3 he = box->getHalfExtentsWithMargin();
        const btVector3 local = xf.invXform(point);
        const btScalar tolerance = box->getMargin() + 0.005f;
        btVector3 best = contactNormal;
        btScalar bestUp = -2;
        for (int axis = 0; axis < 3; ++axis)
            for (int sign = -1; sign <= 1; sign += 2) {
                // Measures how far the point lies inside each face's plane. With a half extent of
                // 0.5, a margin of 0.04 and a local y of 0.49, the top face is 0.01 away and
                // within the 0.045 tolerance; the bottom face is 0.99 away and is skipped.
                if (he[axis] - sign * local[axis] > tolerance) continue;
                btVector3 n(0, 0, 0);
                n[axis] = static_cast<btScalar>(sign);
                n = xf.getBasis() * n;
                // For a contact normal of (0.8, 0.6, 0) on a level box's upper edge, both the side
                // (0.8) and the top (0.6) pass, and the top wins as more upward. The mover then
                // sees flat ground, where 0.6 alone would fail a 45 degree limit.
                if (n.dot(contactNormal) < 0.25f || n.y() <= bestUp) continue;
                bestUp = n.y();
                best = n;
            }
        return best;
    }
    if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        const Collider* c = ColliderOf(o, -1);
        if (!c || !c->_state) return contactNormal;
        const auto& idx = c->_state->meshIndices;
        const auto& v = c->_state->meshVertices;
        // The triangle's last index must exist: with 12 indices, triangle 3 ends at 11 and passes,
        // while triangle 4 would need 14.
        if (index < 0 || static_cast<std::size_t>(index) * 3 + 2 >= idx.size()) return contactNormal;
        const Vec3 a = v[idx[index * 3]], b = v[idx[index * 3 + 1]], d = v[idx[index * 3 + 2]];
        btVector3 n = xf.getBasis() * ToBt(glm::cross(b - a, d - a));
        const btScalar len = n.length();
        // A triangle with practically no area has no usable normal.
        if (len < 1e-8f) return contactNormal;
        n /= len;
        // The cross product's sign depends on the winding of the triangle, so the normal is turned
        // to the side the capsule touched.
        if (n.dot(contactNormal) < 0) n = -n;
        if (n.dot(contactNormal) > 0.995f) return n; // inside the face
        // On an edge: the triangle Bullet named may be the riser. Look at the
        // face just beyond the edge, straight down, and stand on it if the
        // contact leans toward it.
        btVector3 away(-contactNormal.x(), 0, -contactNormal.z());
        if (away.length2() > 1e-8f) away.normalize();
        const btVector3 probe = point + away * 0.02f;
        // The ray starts 5 cm above the contact, 2 cm in from the edge, and ends 5 cm below it. It
        // tests this mesh alone, so other objects near the edge cannot answer for it.
        const btTransform from(btQuaternion::getIdentity(), probe + btVector3(0, 0.05f, 0));
        const btTransform to(btQuaternion::getIdentity(), probe - btVector3(0, 0.05f, 0));
        btCollisionWorld::ClosestRayResultCallback ray(from.getOrigin(), to.getOrigin());
        btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                        o->getWorldTransform(), ray);
        if (ray.hasHit()) {
            btVector3 top = ray.m_hitNormalWorld.normalized();
            // The face found replaces the named triangle only if it is more upward; otherwise a
            // steeper neighbour could turn good ground into a wall.
            if (top.y() > n.y() && top.dot(contactNormal) >= 0.25f) return top;
        }
        return n;
    }
    return contactNormal;
}

// Move calls this right after setting the Transform, so that rays, overlaps and other sweeps find
// the capsule at its new place without waiting for a physics step.
void PhysicsWorld::Impl::ControllerMoved(CharacterController& cc) {
    detail::ColliderState& st = *cc._state;
    if (!st.standalone) return;
    const btTransform pose = ColliderPose(cc);
    st.object.setWorldTransform(pose);
    // The interpolation pose is set as well, so Bullet does not keep the old position as a second
    // pose of the object.
    st.object.setInterpolationWorldTransform(pose);
    // The bounds are taken from the object, so its new pose has to be set first. Recording the
    // Transform's version last marks that pose as already copied.
    UpdateMovingBounds(st);
    st.syncedVersion = cc.GetTransform().Version();
}

} // namespace arena
