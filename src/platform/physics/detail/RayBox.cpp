#include "platform/physics/detail/RayBox.h"

#include <cmath>

namespace arena::detail {

RayBoxResult RayEntersBox(const btVector3& from, const btVector3& to, const btBoxShape& box, const btTransform& pose,
                          RayBoxHit& hit) {
    // The box's faces lie at its extents with the margin (Bullet's box is
    // sharp, its margin inside its size).
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 a = pose.invXform(from);
    const btVector3 d = pose.invXform(to) - a;
    if (std::abs(a.x()) <= half.x() && std::abs(a.y()) <= half.y() && std::abs(a.z()) <= half.z())
        return RayBoxResult::StartsInside;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (std::abs(a[i]) > half[i]) return RayBoxResult::Miss; // runs beside the slab
            continue;
        }
        const btScalar t0 = (-half[i] - a[i]) / d[i];
        const btScalar t1 = (half[i] - a[i]) / d[i];
        const btScalar near = t0 < t1 ? t0 : t1;
        const btScalar far = t0 < t1 ? t1 : t0;
        if (near > enter) {
            enter = near;
            axis = i;
            side = d[i] > 0 ? -1 : 1; // in through the face that looks back at the ray
        }
        if (far < leave) leave = far;
    }
    // From outside, the last slab entered is the face crossed; moving away
    // from the box leaves some slab before the start.
    if (axis < 0 || enter > leave || leave < 0 || enter > 1) return RayBoxResult::Miss;
    hit.fraction = enter;
    hit.normal = pose.getBasis().getColumn(axis) * side;
    return RayBoxResult::Hit;
}

} // namespace arena::detail
