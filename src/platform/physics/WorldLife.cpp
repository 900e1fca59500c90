// Life of Bullet objects: colliders and bodies entering and leaving the
// world, rebuilding shapes, and keeping poses in step with Transforms.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/WorldImpl.h"

namespace arena {

namespace {
// Metres of play around a moving collider's bounds in the broadphase.
constexpr float kLooseMargin = 0.5f;
// Bodies with more colliders than this give their compound shape a tree.
constexpr std::size_t kCompoundTreeAbove = 8;
} // namespace

using detail::Mobility;
using detail::ToBt;
using detail::ToVec;

namespace {



// Floor in metres for box half extents, sphere and capsule radii, and the smallest body extent
// used for swept collision. A box with a zero Size.y still gets a half extent of 0.0005, so it is
// 1 mm thick.
constexpr float kMinExtent = 0.0005f;

// Visits colliders in component order, whether or not they are in a world, so each callback checks
// the collider's state, world and body itself.
template <typename F>
void ForEachCollider(GameObject* go, F&& fn) {
    const auto& comps = go->Components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (auto* c = dynamic_cast<Collider*>(comps[i].get())) fn(*c);
}

// Bullet multiplies velocity by (1 - damping)^dt, so this value makes the speed fall as e^(-drag *
// dt). Drag 0.05 gives about 0.0488, drag 0 gives 0, and a negative drag counts as 0, which keeps
// the result within Bullet's range of 0 to 1.
float Damping(float drag) { return 1.0f - std::exp(-std::max(0.0f, drag)); }

} // namespace

// ---- Shapes and poses ------------------------------------------------------------------

btCollisionShape* PhysicsWorld::Impl::BuildShape(Collider& c, const Vec3& scaleIn) {
    // Returns a shape scaled to world size. Box, sphere and capsule shapes come from `shapes` and
    // are not owned by the collider; a mesh shape belongs to the collider's state and dies at the
    // next mesh build. The result is never null: callers compare it with emptyShape to learn
    // whether there is anything to hit.
    detail::ColliderState& st = *c._state;
    const ColliderShape s = c.Shape();
    // A mirrored object has a negative scale, but sizes must stay positive. The mesh case uses
    // scaleIn with its signs, so its vertices really are mirrored.
    const Vec3 a = glm::abs(scaleIn);
    switch (s.Type) {
    case ColliderShape::Kind::Box:
        // Size is the full edge length while Bullet takes half extents: Size.x 2 at scale 3 gives
        // 3.
        return shapes.Box(ToBt(glm::max(s.Size * a * 0.5f, Vec3(kMinExtent))));
    case ColliderShape::Kind::Sphere:
        // Size.x holds the radius. Radius 0.5 at scale (1, 2, 3) becomes 1.5.
        return shapes.Sphere(std::max(kMinExtent, s.Size.x * std::max({a.x, a.y, a.z})));
    case ColliderShape::Kind::Capsule: {
        // Size.x is the radius and Size.y the full height with both caps, whereas Bullet wants
        // only the distance between the cap centres. Radius 0.5 and height 2 give 1; a height
        // below two radii gives 0, which leaves a sphere.
        const float r = std::max(kMinExtent, s.Size.x * std::max(a.x, a.z));
        const float h = s.Size.y * a.y;
        return shapes.Capsule(r, std::max(0.0f, h - 2 * r));
    }
    case ColliderShape::Kind::Mesh: {
        const auto& mesh = static_cast<const MeshCollider&>(c);
        // The shape points into meshArray, which points into the vertex and index vectors, so they
        // are let go in that order before the vectors change. An object still using the old shape
        // must be out of the world by now, which is why callers remove mesh objects first.
        st.ownedShape.reset();
        st.meshArray.reset();
        const std::size_t triangles = mesh.TriangleCount();
        if (triangles == 0 || mesh.Vertices().empty()) return &emptyShape;
        // A world-space mesh keeps its vertices unscaled; ColliderPose matches this with an
        // identity pose.
        const Vec3 scale = mesh.WorldSpace() ? Vec3(1) : scaleIn;
        st.meshVertices.resize(mesh.Vertices().size());
        for (std::size_t i = 0; i < st.meshVertices.size(); ++i) st.meshVertices[i] = mesh.Vertices()[i] * scale;
        st.meshIndices.assign(mesh.Indices().begin(), mesh.Indices().begin() + static_cast<std::ptrdiff_t>(triangles * 3));
        // A bad index is redirected to vertex 0, which exists because empty meshes returned above.
        // Bullet then never reads outside the vertex array.
        for (int& idx : st.meshIndices)
            if (idx < 0 || static_cast<std::size_t>(idx) >= st.meshVertices.size()) idx = 0;
        // Bullet keeps these pointers rather than copying the data, so meshVertices and
        // meshIndices must not be resized or freed while the shape lives.
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(triangles);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(st.meshIndices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(st.meshVertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(st.meshVertices.data());
        part.m_vertexStride = sizeof(Vec3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        st.meshArray = std::make_unique<btTriangleIndexVertexArray>();
        st.meshArray->addIndexedMesh(part, PHY_INTEGER);
        // The two flags ask for compressed bounds and for the tree to be built now. The tree
        // reflects the vertices as they are here, so a changed mesh needs a new shape.
        st.ownedShape = std::make_unique<btBvhTriangleMeshShape>(st.meshArray.get(), true, true);
        return st.ownedShape.get();
    }
    }
    return &emptyShape;
}

btTransform PhysicsWorld::Impl::ColliderPose(const Collider& c) const {
    // Controllers ignore their object's scale; AddStandalone and SyncColliderPose make the same
    // choice, so shape and pose agree.
    return ColliderPose(c, c._state->controller ? Vec3(1) : c.GetTransform().LossyScale());
}

btTransform PhysicsWorld::Impl::ColliderPose(const Collider& c, const Vec3& lossyScale) const {
    const Transform& t = c.GetTransform();
    // A controller's capsule stays upright: the object's rotation is ignored and the centre offset
    // is neither rotated nor scaled.
    if (c._state->controller) {
        const auto& cc = static_cast<const CharacterController&>(c);
        return btTransform(btQuaternion::getIdentity(), ToBt(t.Position() + cc.Center()));
    }
    const ColliderShape s = c.Shape();
    if (s.Type == ColliderShape::Kind::Mesh && static_cast<const MeshCollider&>(c).WorldSpace())
        return btTransform::getIdentity();
    Vec3 position;
    Quat q;
    t.GetPositionAndRotation(position, q);
    // The centre is scaled first and then rotated into the world. Centre (1, 0, 0) at scale 2 on
    // an object turned 90 degrees about Y ends up at (0, 0, -2) from the object's origin.
    return ToBt(position + q * (s.Centre * lossyScale), q);
}

btConvexShape* PhysicsWorld::Impl::EndSphereOf(const btCollisionShape* capsule) {
    // The type check makes the cast below valid. A shape that is not a capsule yields null.
    if (!capsule || capsule->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return nullptr;
    return shapes.Sphere(static_cast<const btCapsuleShape*>(capsule)->getRadius());
}

// ---- Standalone objects ------------------------------------------------------------------

void PhysicsWorld::Impl::AddStandalone(Collider& c) {
    // Gives the collider a Bullet object of its own. The caller must have set st.controller and
    // st.body, which decide the mobility, and must have removed any earlier standalone entry,
    // because nothing here checks for one.
    detail::ColliderState& st = *c._state;
    const Vec3 scale = st.controller ? Vec3(1) : c.GetTransform().LossyScale();
    st.shapeScale = scale;
    st.shape = BuildShape(c, scale);
    st.endSphere = st.controller ? EndSphereOf(st.shape) : nullptr;

    Mobility mobility = Mobility::Static;
    if (st.controller) mobility = Mobility::Kinematic;
    else if (st.body) mobility = st.body->IsKinematic() ? Mobility::Kinematic : Mobility::Dynamic;
    st.info.collider = &c;
    st.info.body = st.body;
    st.info.owner = c.Owner();
    st.info.trigger = c.IsTrigger();
    st.info.solid = st.shape != &emptyShape;
    st.info.mobility = mobility;

    btCollisionObject& o = st.object;
    o.setCollisionShape(st.shape);
    o.setUserPointer(&st.info);
    // A trigger riding on a dynamic body has Dynamic mobility in its info but is kinematic to
    // Bullet, since SyncColliderPose places it and the solver does not.
    int flags = mobility == Mobility::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Bullet still finds overlaps with a trigger but does not push anything apart.
    if (st.info.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Fresh world values: while the collider stays put, each step reads its
    // transform's version at once (ColliderPose leaves a stale one stale).
    c.GetTransform().LocalToWorld();
    const btTransform pose = ColliderPose(c);
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    // Static objects sleep so that Bullet neither refreshes their bounds nor
    // tests them against other sleepers; moving ones stay awake.
    o.forceActivationState(mobility == Mobility::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    AddObject(o);

    st.standalone = true;
    // The object enters with bounds of its own, so the first UpdateMovingBounds must compute a
    // loose box instead of trusting an old one.
    st.loose = false;
    st.bodyChild = -1;
    // One index serves both standalone and standaloneSync, so the two lists must grow, shrink and
    // reorder together.
    st.listIndex = static_cast<int>(standalone.size());
    standalone.push_back(&c);
    // The entry points at the Transform's owner and into the collider's state, so it must be
    // removed before either goes away.
    standaloneSync.push_back({&c.GetTransform(), &st.syncedVersion});
    st.syncedVersion = c.GetTransform().Version();
}

void PhysicsWorld::Impl::AddObject(btCollisionObject& o) {
    // The dynamics never look at a static collider: the broadphase only.
    if (o.isStaticObject()) world->AddStaticObject(&o);
    else world->addCollisionObject(&o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Impl::RemoveObject(btCollisionObject& o) {
    // An object has to leave the way it entered: AddObject registers static ones with the
    // broadphase only, so the dynamics world has no record of them to remove.
    if (detail::LooseBoundsWorld::IsStaticOnly(&o)) world->RemoveStaticObject(&o);
    else world->removeCollisionObject(&o);
}

void PhysicsWorld::Impl::RemoveStandalone(Collider& c) {
    detail::ColliderState& st = *c._state;
    // Solid colliders that are part of a body have no object of their own, so callers may pass any
    // attached collider.
    if (!st.standalone) return;
    RemoveObject(st.object);
    // The last sync entry moves into the freed slot to match SwapRemove: removing B from A, B, C,
    // D leaves A, D, C. The index is read before SwapRemove gets hold of it.
    const auto i = static_cast<std::size_t>(st.listIndex);
    if (i < standalone.size() && standalone[i] == &c) {
        standaloneSync[i] = standaloneSync.back();
        standaloneSync.pop_back();
    }
    Impl::SwapRemove(standalone, &c, st.listIndex);
    st.standalone = false;
}

void PhysicsWorld::Impl::SyncColliderPose(Collider& c) {
    detail::ColliderState& st = *c._state;
    const Transform& t = c.GetTransform();
    const Vec3 scale = st.controller ? Vec3(1) : t.LossyScale();
    // The comparison is exact, so any change of scale rebuilds the shape, while plain movement
    // only updates the pose.
    if (!st.controller && scale != st.shapeScale) {
        // New size: swap the shape, re-adding when its kind of shape changed.
        const bool mesh = c.Shape().Type == ColliderShape::Kind::Mesh;
        // Building a mesh destroys its previous shape, so the object must not be in the world
        // meanwhile. The other kinds swap in place and keep their broadphase pairs.
        if (mesh) RemoveObject(st.object);
        st.shapeScale = scale;
        st.shape = BuildShape(c, scale);
        // The old loose box was fitted to the old size; dropping it makes UpdateMovingBounds fit a
        // new one.
        st.loose = false;
        st.info.solid = st.shape != &emptyShape;
        st.object.setCollisionShape(st.shape);
        if (mesh) AddObject(st.object);
    }
    const btTransform pose = ColliderPose(c, scale);
    st.object.setWorldTransform(pose);
    st.object.setInterpolationWorldTransform(pose);
    UpdateMovingBounds(st);
    // Without this the collider would look moved and be synced again at every step.
    st.syncedVersion = t.Version();
}

// Registers a box larger than the collider, so that small moves leave the broadphase alone. With a
// breaking threshold of 0.02, a sphere of radius 0.5 has bounds of 0.52 each way and a loose box
// of 1.02, so it can move about 0.5 m along an axis before the box is replaced.
void PhysicsWorld::Impl::UpdateMovingBounds(detail::ColliderState& st) {
    btVector3 lo, hi;
    st.shape->getAabb(st.object.getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    btBroadphaseProxy* proxy = st.object.getBroadphaseHandle();
    // An object outside the broadphase has no proxy and no bounds to update.
    if (!proxy) return;
    const bool inside = st.loose && lo.x() >= st.looseMin.x() && lo.y() >= st.looseMin.y() && lo.z() >= st.looseMin.z() &&
                        hi.x() <= st.looseMax.x() && hi.y() <= st.looseMax.y() && hi.z() <= st.looseMax.z();
    if (!inside) {
        const btVector3 margin(kLooseMargin, kLooseMargin, kLooseMargin);
        st.looseMin = lo - margin;
        st.looseMax = hi + margin;
        st.loose = true;
    }
    // Also when nothing changed: the broadphase moves bounds it has not heard
    // of for two steps into its tree of still things (and back at a cost).
    // Awake objects (controllers, bodies) it hears of at every step anyway
    // (LooseBoundsWorld::updateAabbs).
    if (inside && st.object.isActive()) return;
    if (inside && broadphase->KeepMoving(proxy, st.looseMin, st.looseMax)) return;
    broadphase->setAabb(proxy, st.looseMin, st.looseMax, dispatcher.get());
}

// ---- Colliders -------------------------------------------------------------------------

void PhysicsWorld::Impl::AttachCollider(Collider& c) {
    if (!c._state) c._state = std::make_unique<detail::ColliderState>();
    detail::ColliderState& st = *c._state;
    // A collider already in a world is left as it is, even when that is a different world. It has
    // to be detached before it can move.
    if (st.world) return;
    st.world = this;
    st.controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    if (st.controller && !st.still) st.still = std::make_unique<detail::StillCandidates>();
    // Each stay in the world gets a new number, so a collider that was disabled and enabled again
    // can be told from its earlier stay through IncarnationOf.
    st.incarnation = nextIncarnation++;
    st.body = nullptr;
    st.bodyChild = -1;
    const bool canJoin = !st.controller && c.Shape().Type != ColliderShape::Kind::Mesh;
    Rigidbody* rb = canJoin ? c.Owner()->GetComponent<Rigidbody>() : nullptr;
    // A rigidbody that has not joined this world yet does not count. The collider then starts out
    // static, and AttachBody takes it over later, so the two may be enabled in either order.
    if (rb && !(rb->_state && rb->_state->world == this)) rb = nullptr;
    st.body = rb;
    // A solid collider gets no object of its own: RebuildBody finds it through st.body and adds
    // its shape to the body. A trigger falls through and gets a standalone object that follows the
    // body's mobility.
    if (rb && !c.IsTrigger()) {
        RebuildBody(*rb);
        return;
    }
    AddStandalone(c);
}

void PhysicsWorld::Impl::DetachCollider(Collider& c, bool forgetIgnores) {
    if (!c._state || c._state->world != this) return;
    detail::ColliderState& st = *c._state;
    Rigidbody* rb = st.body;
    // Must be read before RemoveStandalone clears the flag, or a trigger would pass for a solid
    // part and cause a needless rebuild.
    const bool wasSolidChild = rb && !st.standalone;
    RemoveStandalone(c);
    // RebuildBody gathers colliders by world and body, so both are cleared first to keep this one
    // out of the new shape.
    st.world = nullptr;
    st.body = nullptr;
    st.bodyChild = -1;
    if (wasSolidChild && rb->_state && rb->_state->world == this) RebuildBody(*rb);
    st.ownedShape.reset();
    st.meshArray.reset();
    st.shape = nullptr;
    if (forgetIgnores) ForgetIgnores(c);
}

void PhysicsWorld::Impl::ColliderShapeChanged(Collider& c) {
    if (!c._state || c._state->world != this) return;
    detail::ColliderState& st = *c._state;
    // The shape is part of a body's shape, and mass properties and sweep sizes depend on it, so
    // the whole body is rebuilt.
    if (!st.standalone) {
        if (st.body) RebuildBody(*st.body);
        return;
    }
    // Same kind of shape, new size or centre: replace it in place, so pairs
    // (and triggers already entered) survive.
    const bool mesh = c.Shape().Type == ColliderShape::Kind::Mesh;
    if (mesh) RemoveObject(st.object);
    // Keeps the scale of the last build. syncedVersion is left alone too, so a pending Transform
    // change, including a new scale, is still picked up by the next sync.
    st.shape = BuildShape(c, st.shapeScale);
    st.endSphere = st.controller ? EndSphereOf(st.shape) : nullptr;
    st.info.solid = st.shape != &emptyShape;
    st.object.setCollisionShape(st.shape);
    if (mesh) AddObject(st.object);
    c.GetTransform().LocalToWorld(); // as in AddStandalone
    const btTransform pose = ColliderPose(c);
    st.object.setWorldTransform(pose);
    st.object.setInterpolationWorldTransform(pose);
    world->updateSingleAabb(&st.object);
}

void PhysicsWorld::Impl::ForgetIgnores(const Collider& c) {
    if (ignored.empty()) return;
    // Ignored pairs are stored by creation number, not by address, and this collider may be on
    // either side of a pair.
    const std::uint64_t id = c.CreationOrder();
    std::erase_if(ignored, [id](const auto& p) { return p.first == id || p.second == id; });
}

// ---- Bodies ------------------------------------------------------------------------------

void PhysicsWorld::Impl::AttachBody(Rigidbody& rb) {
    if (!rb._state) rb._state = std::make_unique<detail::BodyState>();
    detail::BodyState& bs = *rb._state;
    if (bs.world) return;
    // The Bullet body is made once and reused for later stays. The empty shape and unit inertia
    // only satisfy the constructor; RebuildBody replaces them before the body enters the world.
    if (!bs.body) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.Mass(), &bs.motion, &emptyShape, btVector3(1, 1, 1));
        bs.body = std::make_unique<btRigidBody>(info);
    }
    bs.world = this;
    bs.info = {};
    bs.info.body = &rb;
    bs.info.owner = rb.Owner();
    bs.listIndex = static_cast<int>(bodies.size());
    bodies.push_back(&rb);
    // Restores the velocity kept while outside a world. RebuildBody sets it back to zero if the
    // body is kinematic.
    bs.body->setLinearVelocity(ToBt(rb._velocity));
    bs.body->setAngularVelocity(ToBt(rb._angularVelocity));

    // Colliders enabled before the body are standing alone as static objects. They are withdrawn
    // and marked as the body's, so that RebuildBody can take in the solid ones and add the
    // triggers again. Controllers and meshes stay as they are.
    ForEachCollider(rb.Owner(), [&](Collider& c) {
        if (!c._state || c._state->world != this) return;
        detail::ColliderState& st = *c._state;
        if (st.controller || c.Shape().Type == ColliderShape::Kind::Mesh) return;
        RemoveStandalone(c);
        st.body = &rb;
    });
    RebuildBody(rb); // also places the triggers riding with it
}

void PhysicsWorld::Impl::DetachBody(Rigidbody& rb) {
    if (!rb._state || rb._state->world != this) return;
    detail::BodyState& bs = *rb._state;
    // Saved so that the next AttachBody continues with the same motion.
    rb._velocity = ToVec(bs.body->getLinearVelocity());
    rb._angularVelocity = ToVec(bs.body->getAngularVelocity());
    if (bs.inWorld) world->removeRigidBody(bs.body.get());
    bs.inWorld = false;
    Impl::SwapRemove(bodies, &rb, bs.listIndex);
    bs.world = nullptr;
    bs.body->setCollisionShape(&emptyShape); // the compound is kept for the body's next stay
    bs.solids.clear();
    // Its colliders stay, as static ones.
    ForEachCollider(rb.Owner(), [&](Collider& c) {
        if (!c._state || c._state->world != this || c._state->body != &rb) return;
        RemoveStandalone(c);
        // AddStandalone reads st.body to choose the mobility, so it must be null for the collider
        // to become static.
        c._state->body = nullptr;
        AddStandalone(c);
    });
}

void PhysicsWorld::Impl::RebuildBody(Rigidbody& rb) {
    // Builds the body afresh from the colliders marked as its own, then puts it back. Shape, mass
    // and flags change only while it is out of the world; leaving also drops its broadphase pairs,
    // so this is much heavier than a change of pose.
    detail::BodyState& bs = *rb._state;
    btRigidBody& body = *bs.body;
    if (bs.inWorld) world->removeRigidBody(&body);
    bs.inWorld = false;

    bs.solids.clear();
    ForEachCollider(rb.Owner(), [&](Collider& c) {
        if (c._state && c._state->world == this && c._state->body == &rb && !c._state->standalone && !c.IsTrigger())
            bs.solids.push_back(&c);
    });
    // The order in solids is also the child order in the compound, and ColliderOf relies on it to
    // turn a child index back into a collider.
    std::sort(bs.solids.begin(), bs.solids.end(),
              [](const Collider* a, const Collider* b) { return a->CreationOrder() < b->CreationOrder(); });

    const Transform& t = rb.GetTransform();
    const Vec3 scale = t.LossyScale();
    bs.shapeScale = scale;
    body.setCollisionShape(&emptyShape);
    btCollisionShape* shape = &emptyShape;
    // A single collider centred within a micrometre of the origin needs no compound; its shape
    // serves the body directly.
    if (bs.solids.size() == 1 && glm::length(bs.solids[0]->Shape().Centre * scale) < 1e-6f) {
        detail::ColliderState& st = *bs.solids[0]->_state;
        st.shape = BuildShape(*bs.solids[0], scale);
        st.bodyChild = 0;
        shape = st.shape;
    } else if (!bs.solids.empty()) {
        // Reused from the body's last stay when it can be (a ragdoll joins the
        // world at every death); a few children need no tree of their own.
        const bool tree = bs.solids.size() > kCompoundTreeAbove;
        // Whether a compound has a tree is fixed when it is made, so crossing the limit calls for
        // a new one: 8 solids go without, 9 get one.
        if (!bs.compound || (bs.compound->getDynamicAabbTree() != nullptr) != tree)
            bs.compound = std::make_unique<btCompoundShape>(tree, static_cast<int>(bs.solids.size()));
        while (bs.compound->getNumChildShapes() > 0) bs.compound->removeChildShapeByIndex(bs.compound->getNumChildShapes() - 1);
        for (std::size_t i = 0; i < bs.solids.size(); ++i) {
            detail::ColliderState& st = *bs.solids[i]->_state;
            st.shape = BuildShape(*bs.solids[i], scale);
            st.bodyChild = static_cast<int>(i);
            // Colliders share the object's rotation, so a child needs only its scaled centre as an
            // offset in body space.
            const btTransform local(btQuaternion::getIdentity(), ToBt(bs.solids[i]->Shape().Centre * scale));
            bs.compound->addChildShape(local, st.shape);
        }
        shape = bs.compound.get();
    }

    // With several solids no single collider can stand for the object, so this is null and
    // ColliderOf goes by the child index.
    bs.info.collider = bs.solids.size() == 1 ? bs.solids[0] : nullptr;
    bs.info.body = &rb;
    bs.info.owner = rb.Owner();
    bs.info.solid = !bs.solids.empty();
    bs.info.trigger = false;
    bs.info.mobility = rb.IsKinematic() ? Mobility::Kinematic : Mobility::Dynamic;
    body.setUserPointer(&bs.info);
    body.setCollisionShape(shape);

    if (rb.IsKinematic()) {
        // Zero mass makes Bullet mark the body as static, so the flags are set afterwards to leave
        // it kinematic only.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // A body without solids has no shape to take inertia from, so it gets a tenth of its mass
        // on each axis, as a solid sphere of radius 0.5 would have. A mass of 2 gives 0.2.
        if (bs.info.solid) shape->calculateLocalInertia(rb.Mass(), inertia);
        else inertia.setValue(0.1f * rb.Mass(), 0.1f * rb.Mass(), 0.1f * rb.Mass());
        body.setMassProps(rb.Mass(), inertia);
        body.setCollisionFlags(0);
    }
    body.updateInertiaTensor();
    // Adding a body to the world gives it the world's gravity unless this flag is set.
    body.setFlags(rb.UseGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setDamping(Damping(rb.Drag()), Damping(rb.AngularDrag()));
    if (rb.CollisionDetection() != CollisionDetectionMode::Discrete && bs.info.solid) {
        btVector3 mn, mx;
        shape->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 ext = mx - mn;
        // Bullet sweeps a sphere when a body moves further in one step than the threshold. A box
        // of 1 by 0.2 by 1 gets a threshold of 0.1 and a sphere radius of 0.08, small enough to
        // fit inside the thinnest side.
        const float smallest = std::max(kMinExtent, std::min({ext.x(), ext.y(), ext.z()}));
        body.setCcdMotionThreshold(0.5f * smallest);
        body.setCcdSweptSphereRadius(0.4f * smallest);
    } else {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }

    // The body, its interpolation pose and its motion state must all agree before the body is
    // added, or Bullet would start from an old pose.
    const btTransform pose = ToBt(t.Position(), t.Rotation());
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    bs.motion.pose = pose;
    world->addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Comes after addRigidBody, which may set gravity itself, and after setMassProps, because
    // Bullet turns the acceleration into a force using the mass.
    body.setGravity(rb.UseGravity() && !rb.IsKinematic() ? gravity : btVector3(0, 0, 0));
    if (rb.IsKinematic()) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    bs.inWorld = true;
    bs.syncedVersion = t.Version();

    // Triggers riding with the body take its new mobility.
    const Mobility riding = bs.info.mobility;
    ForEachCollider(rb.Owner(), [&](Collider& c) {
        if (!c._state || c._state->world != this || c._state->body != &rb || !c.IsTrigger()) return;
        // A trigger that already has the right mobility keeps its object and with it its current
        // overlaps. Triggers withdrawn by AttachBody are not standalone and get their object here.
        if (c._state->standalone && c._state->info.mobility == riding) return;
        RemoveStandalone(c);
        AddStandalone(c);
    });
}

void PhysicsWorld::Impl::ForgetCollider(Collider& c) {
    if (!c._state || c._state->world != this) return;
    // Unlike DetachCollider, this never walks the owner's components. If the collider was a solid
    // part, the body leaves the world at once and stays out until SyncBeforeStep rebuilds it, so
    // nothing in the world still uses the old shape.
    detail::ColliderState& st = *c._state;
    RemoveStandalone(c);
    if (Rigidbody* rb = st.body; rb && rb->_state && rb->_state->world == this) {
        detail::BodyState& bs = *rb->_state;
        if (std::erase(bs.solids, &c) > 0) {
            if (bs.inWorld) world->removeRigidBody(bs.body.get());
            bs.inWorld = false;
            bs.needsRebuild = true; // at the next step, when the object is whole again
        }
    }
    st.world = nullptr;
    st.body = nullptr;
    ForgetIgnores(c);
}

void PhysicsWorld::Impl::ForgetBody(Rigidbody& rb) {
    if (!rb._state || rb._state->world != this) return;
    detail::BodyState& bs = *rb._state;
    if (bs.inWorld) world->removeRigidBody(bs.body.get());
    bs.inWorld = false;
    Impl::SwapRemove(bodies, &rb, bs.listIndex);
    bs.world = nullptr;
    // Riders are found through the world's own lists, not the owner's components. They are
    // collected first because RemoveStandalone reorders standalone, which would upset a loop over
    // it.
    std::vector<Collider*> riders;
    for (Collider* c : standalone)
        if (c->_state->body == &rb) riders.push_back(c);
    for (Collider* c : riders) RemoveStandalone(*c);
    // Solid parts have no standalone object to remove, so they join the list only now, ready to
    // become static along with the triggers.
    for (Collider* c : bs.solids) riders.push_back(c);
    bs.solids.clear();
    for (Collider* c : riders) {
        c->_state->body = nullptr;
        AddStandalone(*c);
    }
}

void PhysicsWorld::Impl::ApplyGravity() {
    // Bullet passes new world gravity only to bodies that are awake. The loop also reaches
    // sleeping ones and wakes them, so they respond to the change.
    world->setGravity(gravity);
    for (Rigidbody* rb : bodies)
        if (rb->UseGravity() && !rb->IsKinematic()) {
            rb->_state->body->setGravity(gravity);
            rb->_state->body->activate();
        }
}

void PhysicsWorld::Impl::DetachAll() {
    contacts.Clear();
    while (!bodies.empty()) {
        Rigidbody* rb = bodies.back();
        detail::BodyState& bs = *rb->_state;
        if (bs.inWorld) world->removeRigidBody(bs.body.get());
        bs.inWorld = false;
        bs.body->setCollisionShape(&emptyShape);
        // Solids appear only in their body's list, so they are released here. Triggers riding with
        // the body are still in standalone and are released by the second loop.
        for (Collider* c : bs.solids) {
            c->_state->world = nullptr;
            c->_state->body = nullptr;
            c->_state->shape = nullptr;
        }
        bs.solids.clear();
        // DetachBody keeps the compound for reuse, but here it goes, because its child shapes came
        // from this world.
        bs.compound.reset();
        bs.world = nullptr;
        bs.listIndex = -1;
        bodies.pop_back();
    }
    while (!standalone.empty()) {
        Collider* c = standalone.back();
        // Shrinks standalone by one, which is what ends the loop. The mesh data is freed only
        // after the object has left the world.
        RemoveStandalone(*c);
        c->_state->world = nullptr;
        c->_state->body = nullptr;
        c->_state->shape = nullptr;
        c->_state->ownedShape.reset();
        c->_state->meshArray.reset();
    }
    ignored.clear();
}

// ---- Each step ---------------------------------------------------------------------------

void PhysicsWorld::Impl::SyncBeforeStep() {
    // Position i in standaloneSync belongs to standalone[i], so a collider that has not moved
    // costs only a version comparison and its own state is not visited.
    for (std::size_t i = 0; i < standaloneSync.size(); ++i) {
        const StandaloneSync& s = standaloneSync[i];
        if (s.transform->Version() != *s.syncedVersion) SyncColliderPose(*standalone[i]);
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody& rb = *bodies[i];
        detail::BodyState& bs = *rb._state;
        btRigidBody& body = *bs.body;
        const Transform& t = rb.GetTransform();
        // Finishes what ForgetCollider put off. RebuildBody records the current Transform version,
        // so the check below then finds nothing to do.
        if (bs.needsRebuild) {
            bs.needsRebuild = false;
            RebuildBody(rb);
        }
        if (t.Version() != bs.syncedVersion) {
            // Size is built into the shapes, so a new scale needs a rebuild, while a new pose does
            // not.
            if (t.LossyScale() != bs.shapeScale) {
                RebuildBody(rb);
            } else {
                const btTransform pose = ToBt(t.Position(), t.Rotation());
                if (rb.IsKinematic()) {
                    // Bullet reads the motion state during the step and derives a velocity from
                    // the distance covered, which is what lets a kinematic body push others.
                    bs.motion.pose = pose; // Bullet moves it there during the step
                } else {
                    // Both poses are set so that the jump is not taken for motion; the velocities
                    // are left as they were.
                    body.setWorldTransform(pose);
                    body.setInterpolationWorldTransform(pose);
                    body.activate(true);
                    world->updateSingleAabb(&body);
                }
            }
            bs.syncedVersion = t.Version();
        }
        // The solver changes velocities during the step, so the value from before any impact is
        // kept for VelocityBefore.
        bs.velocityBefore = ToVec(body.getLinearVelocity());
    }
}

void PhysicsWorld::Impl::WriteAfterStep() {
    bool moved = false;
    for (Rigidbody* rb : bodies) {
        detail::BodyState& bs = *rb->_state;
        const btRigidBody& body = *bs.body;
        // A sleeping body has not moved, and a kinematic one follows its Transform rather than
        // writing to it.
        if (rb->IsKinematic() || !body.isActive()) continue;
        const btTransform& pose = body.getWorldTransform();
        Transform& t = rb->GetTransform();
        t.SetPositionAndRotation(ToVec(pose.getOrigin()), detail::ToQuat(pose.getRotation()));
        // Writing the pose changes the version. Recording it here keeps the next SyncBeforeStep
        // from treating Bullet's own result as a teleport.
        bs.syncedVersion = t.Version();
        moved = true;
    }
    // Colliders riding with bodies (and children of moved objects) catch up,
    // so queries made after the step see them where they are. Nothing else
    // moves objects between the sync before the step and here.
    if (!moved) return;
    for (std::size_t i = 0; i < standaloneSync.size(); ++i) {
        const StandaloneSync& s = standaloneSync[i];
        if (s.transform->Version() != *s.syncedVersion) SyncColliderPose(*standalone[i]);
    }
}

// ---- Lookup --------------------------------------------------------------------------------

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) {
    const detail::ObjectInfo* info = o ? InfoOf(o) : nullptr;
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    if (!info->body || !info->body->_state) return nullptr;
    const auto& solids = info->body->_state->solids;
    // An index outside the list, such as -1 when no child is known, falls back to the oldest solid
    // collider.
    if (childIndex >= 0 && childIndex < static_cast<int>(solids.size())) return solids[childIndex];
    return solids.empty() ? nullptr : solids.front();
}

btCollisionObject* PhysicsWorld::Impl::ObjectOf(const Collider& c) {
    if (!c._state || !c._state->world) return nullptr;
    if (c._state->standalone) return &c._state->object;
    // All solids of a body share this one object. The result is null while the body waits outside
    // the world for a rebuild.
    if (c._state->body && c._state->body->_state && c._state->body->_state->inWorld) return c._state->body->_state->body.get();
    return nullptr;
}

bool PhysicsWorld::Impl::PassesQuery(const btCollisionObject* o, LayerMask mask, QueryTriggers triggers) const {
    const detail::ObjectInfo* info = InfoOf(o);
    // Rejects objects without a real shape, such as an empty mesh or a body with no solid
    // colliders.
    if (!info || !info->solid) return false;
    if (info->trigger && triggers == QueryTriggers::Ignore) return false;
    return (mask & LayerBit(info->owner->Layer())) != 0;
}

} // namespace arena

namespace arena {

std::uint64_t PhysicsWorld::Impl::IncarnationOf(const Collider& c) { return c._state ? c._state->incarnation : 0; }

Vec3 PhysicsWorld::Impl::VelocityBefore(const Collider& c) {
    // Colliders without a controller or body, and those never attached, count as standing still. A
    // controller reports its current velocity, not one saved before the step.
    if (!c._state) return Vec3(0);
    if (c._state->controller) return static_cast<const CharacterController&>(c).Velocity();
    if (c._state->body && c._state->body->_state) return c._state->body->_state->velocityBefore;
    return Vec3(0);
}

} // namespace arena
