/*
 * Loads map layouts on demand, keeps them for the life of the process, and tells raised platforms
 * from ground by box-top height.
 */
#include "ShippedMaps.h"

#include <cmath>
#include <map>

#include "content/maps/MapLayoutLoader.h"

namespace Content::Maps::test {

const MapLayout& ShippedLayout(const std::string& name) {
    static std::map<std::string, MapLayout> cache;
    auto it = cache.find(name);
    // A throwing load adds no entry, so a later call tries again; map nodes never move, so
    // references handed out earlier stay valid.
    if (it == cache.end()) it = cache.emplace(name, LoadMapLayout(MapLayoutPath(ARENA_DEFAULT_ASSETS, name))).first;
    return it->second;
}

float GroundLevel(const MapLayout& layout) {
    std::map<int, float> areaByHeight; // key: top in 5 cm steps
    // Tops of 0.99 and 1.01 both round to key 20, so near-equal floors pool their areas; 4 times
    // the half extents is the full footprint.
    for (const MapBox& b : layout.boxes)
        if (b.walkable && b.source != BoxSource::Stair && b.source != BoxSource::Ramp)
            areaByHeight[static_cast<int>(std::lround(b.Top() * 20))] += 4 * b.halfExtents.x * b.halfExtents.z;
    int best = 0;
    float bestArea = -1;
    // Keys ascend and the test is strict, so equal areas give the lower height; with no flat
    // walkable box the result is 0.
    for (const auto& [key, area] : areaByHeight)
        if (area > bestArea) {
            bestArea = area;
            best = key;
        }
    return static_cast<float>(best) / 20;
}

bool IsRaisedPlatform(const MapLayout& layout, const MapBox& b, float rise) {
    if (!b.walkable || b.source == BoxSource::Stair || b.source == BoxSource::Ramp) return false;
    // A half-extent product of 1 is a footprint of 4 square metres, such as 2 x 2; smaller tops do
    // not count.
    return b.Top() - GroundLevel(layout) >= rise && b.halfExtents.x * b.halfExtents.z >= 1;
}

} // namespace Content::Maps::test
