/*
 * Cuts a plate with holes into boxes by sweeping strips along X. The X edges of the holes become
 * strip borders, the open stretches along Z are found for each strip, and neighbours with equal
 * stretches are joined before boxes are written.
 */
#include "content/maps/MapSlabs.h"

#include <algorithm>
#include <utility>

namespace Content::Maps {

namespace {

using Spans = std::vector<std::pair<float, float>>;

// The parts of [from, to] along Z left by the holes that cover the strip [x0, x1].
Spans OpenSpans(const SlabShape& slab, float x0, float x1) {
    Spans cut;
    // Hole edges within the area are strip borders, so a hole spans a strip's full width or misses
    // it; partial cover cannot occur.
    for (const SlabRect& h : slab.holes)
        if (h.minX <= x0 && h.maxX >= x1) cut.emplace_back(std::max(h.minZ, slab.area.minZ), std::min(h.maxZ, slab.area.maxZ));
    std::sort(cut.begin(), cut.end());
    Spans open;
    float z = slab.area.minZ;
    for (const auto& [a, b] : cut) {
        // A hole outside the area along Z is clipped to an empty or reversed range.
        if (b <= a) continue;
        if (a > z) open.emplace_back(z, a);
        // Keeps a nested hole from moving z back: with area 0 to 10, holes 2 to 6 and 3 to 4 leave
        // 0 to 2 and 6 to 10.
        z = std::max(z, b);
    }
    if (z < slab.area.maxZ) open.emplace_back(z, slab.area.maxZ);
    return open;
}

} // namespace

void AppendSlabBoxes(const SlabShape& slab, std::vector<MapBox>& out) {
    std::vector<float> xs{slab.area.minX, slab.area.maxX};
    for (const SlabRect& h : slab.holes)
        for (float x : {h.minX, h.maxX})
            if (x > slab.area.minX && x < slab.area.maxX) xs.push_back(x);
    std::sort(xs.begin(), xs.end());
    // Holes sharing an edge would otherwise produce strips of zero width.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    auto emit = [&](float x0, float x1, const Spans& spans) {
        for (const auto& [z0, z1] : spans) {
            MapBox b;
            b.center = Vec3((x0 + x1) * 0.5f, slab.top - slab.thickness * 0.5f, (z0 + z1) * 0.5f);
            b.halfExtents = Vec3((x1 - x0) * 0.5f, slab.thickness * 0.5f, (z1 - z0) * 0.5f);
            b.surface = slab.surface;
            b.material = slab.material;
            b.walkable = slab.walkable;
            b.source = BoxSource::Slab;
            out.push_back(b);
        }
    };
    // Neighbouring strips with the same open spans become one box.
    float runStart = xs[0];
    // Relies on the area having width, so that xs holds at least two borders.
    Spans run = OpenSpans(slab, xs[0], xs[1]);
    for (std::size_t i = 1; i + 1 < xs.size(); ++i) {
        Spans next = OpenSpans(slab, xs[i], xs[i + 1]);
        if (next == run) continue;
        emit(runStart, xs[i], run);
        runStart = xs[i];
        run = std::move(next);
    }
    // The loop writes a run when the next one differs, so the last is still pending.
    emit(runStart, xs.back(), run);
}

} // namespace Content::Maps
