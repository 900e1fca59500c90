/*
 * Checks a layout whose geometry is already boxes and records its walkable bounds in it, throwing
 * on the first problem found. One pass over the boxes yields those bounds and the highest top,
 * which the later checks measure against, so it has to come first. Props are checked for every
 * kind of layout; after that a lobby is done, a range has two points checked, and other kinds go
 * through size, spawns, kill volume and loot zones.
 */
#include "content/maps/MapValidation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/maps/MapLayoutLoader.h"
#include "platform/core/Resources.h"

namespace Content::Maps {

namespace {

std::string Fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

std::string Fmt(const Vec3& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buf;
}

// Horizontal bounds of a loot zone turned by its yaw.
void ZoneBounds(const MapLootZone& z, Vec3& min, Vec3& max) {
    // A temporary box lets the zone share the boxes' own bounds code. The heights are filled in
    // too, and the loot zone check reads them.
    MapBox b;
    b.center = z.center;
    b.halfExtents = z.halfExtents;
    b.rotation = arena::AngleAxis(z.yawDegrees, arena::kUp);
    b.Bounds(min, max);
}

bool OverlapXZ(const Vec3& aMin, const Vec3& aMax, const Vec3& bMin, const Vec3& bMax) {
    // Strict comparisons, so rectangles that only share an edge do not overlap: x from 0 to 4 and
    // from 4 to 8 fails on 4 < 4.
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.z < bMax.z && bMin.z < aMax.z;
}

} // namespace

// Both path lists run parallel to the layout's loot zones and props: entry i is the JSON path
// reported for item i.
void ValidateMapLayout(MapLayout& layout, const std::string& file, const std::vector<std::string>& lootPaths,
                       const std::vector<std::string>& propPaths) {
    auto fail = [&](const std::string& field, const std::string& message) {
        throw arena::AssetError(file, field, message);
    };

    // Inverted start values, so the first walkable box replaces both corners.
    Vec3 lo(1e30f), hi(-1e30f);
    float highest = -1e30f;
    bool any = false;
    for (const MapBox& b : layout.boxes) {
        Vec3 mn, mx;
        b.Bounds(mn, mx);
        // Taken before the walkable test, so walls and other solid boxes raise the height limit
        // too.
        highest = std::max(highest, mx.y);
        if (!b.walkable) continue;
        any = true;
        // The low corner takes the box's top, not its underside: floors spanning y -1 to 0 and 0
        // to 3 give lo.y = 0 and hi.y = 3.
        lo = glm::min(lo, Vec3(mn.x, mx.y, mn.z));
        hi = glm::max(hi, mx);
    }
    if (!any) fail("boxes", "the layout has no walkable geometry");
    layout.walkableMin = lo;
    layout.walkableMax = hi;
    layout.lowestFloor = lo.y;

    for (std::size_t i = 0; i < layout.props.size(); ++i) {
        const Vec3& p = layout.props[i].position;
        if (p.x < lo.x || p.x > hi.x || p.z < lo.z || p.z > hi.z || p.y < lo.y - 1 || p.y > highest + 1)
            fail(propPaths[i] + ".position", "puts the prop at " + Fmt(p) + ", outside the map");
    }
    if (layout.kind == LayoutKind::Lobby) return;
    if (layout.kind == LayoutKind::Range) {
        for (const auto& [field, p] : {std::pair{"playerSpawn", layout.playerSpawn}, std::pair{"portal.center", layout.portal.center}})
            if (p.x < lo.x || p.x > hi.x || p.z < lo.z || p.z > hi.z || p.y < lo.y - 0.5f || p.y > highest + 3)
                fail(field, Fmt(p) + " lies outside the range's floor from " + Fmt(lo) + " to " + Fmt(hi));
        return;
    }

    const float width = hi.x - lo.x, depth = hi.z - lo.z;
    if (width < kMinPlayArea || depth < kMinPlayArea)
        fail("boxes", "the walkable play area is " + Fmt(width) + " x " + Fmt(depth) + " units; a map needs at least " +
                          std::to_string(static_cast<int>(kMinPlayArea)) + " x " +
                          std::to_string(static_cast<int>(kMinPlayArea)));

    auto checkPoint = [&](const char* field, const Vec3& p) {
        if (p.x < lo.x || p.x > hi.x || p.z < lo.z || p.z > hi.z)
            fail(field, Fmt(p) + " lies outside the walkable area from " + Fmt(lo) + " to " + Fmt(hi));
        if (p.y < lo.y - 0.5f || p.y > highest + 3)
            fail(field, Fmt(p) + " is below the lowest floor or far above the highest top");
    };
    checkPoint("spawnCenter", layout.spawnCenter);
    checkPoint("playerSpawn", layout.playerSpawn);

    const MapTriggerBox& k = layout.killVolume;
    const float killTop = k.center.y + k.halfExtents.y;
    // With the lowest floor at 0, a top at -1 passes and one at -0.5 throws.
    if (killTop > layout.lowestFloor - 1)
        fail("killVolume", "its top at " + Fmt(killTop) + " is not below the lowest floor at " +
                               Fmt(layout.lowestFloor) + " (it must stay at least 1 unit under it)");
    const Vec3 kMin = k.center - k.halfExtents, kMax = k.center + k.halfExtents;
    if (kMin.x > lo.x || kMax.x < hi.x || kMin.z > lo.z || kMax.z < hi.z)
        fail("killVolume.size", "does not reach under the whole walkable area from " + Fmt(lo) + " to " + Fmt(hi));

    if (layout.lootZones.empty()) fail("lootZones", "a map needs at least one loot zone");
    for (std::size_t i = 0; i < layout.lootZones.size(); ++i) {
        const MapLootZone& z = layout.lootZones[i];
        Vec3 zMin, zMax;
        ZoneBounds(z, zMin, zMax);
        bool covers = false;
        for (const MapBox& b : layout.boxes) {
            if (!b.walkable) continue;
            Vec3 mn, mx;
            b.Bounds(mn, mx);
            // Heights are inclusive: a zone from 0 to 2 accepts a top at 0 or 2, but not at 2.5.
            covers = covers || (OverlapXZ(zMin, zMax, mn, mx) && mx.y >= zMin.y && mx.y <= zMax.y);
            if (covers) break;
        }
        if (!covers)
            fail(lootPaths[i], "covers no walkable top between heights " + Fmt(zMin.y) + " and " + Fmt(zMax.y));
    }
}

} // namespace Content::Maps
