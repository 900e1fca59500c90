#include "platform/nav/NearestPoly.h"

#include <algorithm>
#include <cfloat>

#include <DetourCommon.h>

namespace arena {

namespace {

// Lower bound of Detour's measure over everything inside the box lo..hi.
float BoundsLowerBound(const float* centre, const float* lo, const float* hi, float climb) {
    float gap[3];
    for (int k = 0; k < 3; ++k) gap[k] = std::max({lo[k] - centre[k], centre[k] - hi[k], 0.0f});
    // Off to a side, the point is over none of the polygons inside: the plain
    // distance counts. Above or below, the climb height is free.
    if (gap[0] > 0 || gap[2] > 0) return gap[0] * gap[0] + gap[1] * gap[1] + gap[2] * gap[2];
    const float v = gap[1] - climb;
    return v > 0 ? v * v : 0;
}

class PrunedNearestQuery final : public dtPolyQuery {
public:
    // `bound`: a score some polygon in the box reaches (FLT_MAX if none known).
    PrunedNearestQuery(const dtNavMeshQuery& query, const float* centre, float bound)
        : _query(query), _centre(centre), _bestSq(bound) {}

    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        const float climb = tile->header->walkableClimb;
        for (int i = 0; i < count; ++i) {
            if (!Worth(LowerBound(tile, polys[i], climb))) continue;
            float closest[3];
            bool over = false;
            _query.closestPointOnPoly(refs[i], _centre, closest, &over);
            // Detour's measure: right above or below a polygon, the first
            // climb height of vertical distance is free.
            const float dx = _centre[0] - closest[0], dy = _centre[1] - closest[1], dz = _centre[2] - closest[2];
            float d;
            if (over) {
                d = std::abs(dy) - climb;
                d = d > 0 ? d * d : 0;
            } else {
                d = dx * dx + dy * dy + dz * dz;
            }
            // Detour keeps the first polygon at the lowest score; under a
            // bound not yet met by a polygon of this walk, that score may
            // equal the bound.
            if (d < _bestSq || (_best == 0 && d <= _bestSq)) {
                _bestSq = d;
                _best = refs[i];
                std::copy(closest, closest + 3, _nearest);
            }
        }
    }

    // Whether anything scoring at least `lowerBound` could still be the answer.
    bool Worth(float lowerBound) const { return lowerBound < _bestSq || (_best == 0 && lowerBound <= _bestSq); }
    dtPolyRef Best() const { return _best; }
    float BestSq() const { return _bestSq; }
    const float* Nearest() const { return _nearest; }

private:
    // No point of the polygon's surface scores below this: the surface lies
    // inside the bounds of its corners and detail vertices.
    float LowerBound(const dtMeshTile* tile, const dtPoly* poly, float climb) const {
        float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
        auto grow = [&](const float* v) {
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], v[k]);
                hi[k] = std::max(hi[k], v[k]);
            }
        };
        for (int j = 0; j < poly->vertCount; ++j) grow(&tile->verts[poly->verts[j] * 3]);
        if (tile->detailMeshes && poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION) {
            const dtPolyDetail& pd = tile->detailMeshes[poly - tile->polys];
            for (unsigned int j = 0; j < pd.vertCount; ++j) grow(&tile->detailVerts[(pd.vertBase + j) * 3]);
        }
        return BoundsLowerBound(_centre, lo, hi, climb);
    }

    const dtNavMeshQuery& _query;
    const float* _centre;
    float _bestSq = FLT_MAX;
    dtPolyRef _best = 0;
    float _nearest[3] = {0, 0, 0};
};

// Detour's walk of a tile's bounding-volume tree (same box test, same order),
// skipping every subtree whose bounds cannot hold anything nearer than the
// best polygon found so far.
void WalkTree(const dtNavMesh& mesh, const dtMeshTile& tile, const float* centre,
              const float* halfExtents, const dtQueryFilter& filter, PrunedNearestQuery& nearest) {
    const dtMeshHeader& h = *tile.header;
    // Detour visits the tiles on the grid cells the box covers.
    const float boxMin[3] = {centre[0] - halfExtents[0], centre[1] - halfExtents[1], centre[2] - halfExtents[2]};
    const float boxMax[3] = {centre[0] + halfExtents[0], centre[1] + halfExtents[1], centre[2] + halfExtents[2]};
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    mesh.calcTileLoc(boxMin, &minX, &minY);
    mesh.calcTileLoc(boxMax, &maxX, &maxY);
    if (h.x < minX || h.x > maxX || h.y < minY || h.y > maxY) return;
    const float* tbmin = h.bmin;
    const float* tbmax = h.bmax;
    const float qfac = h.bvQuantFactor;
    unsigned short qmin[3], qmax[3];
    for (int k = 0; k < 3; ++k) {
        const float lo = std::clamp(boxMin[k], tbmin[k], tbmax[k]) - tbmin[k];
        const float hi = std::clamp(boxMax[k], tbmin[k], tbmax[k]) - tbmin[k];
        qmin[k] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * lo) & 0xfffe);
        qmax[k] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * hi + 1) | 1);
    }
    // Node bounds are quantised by truncation: widen them by a step each way.
    const float step = 1.0f / qfac;
    const dtPolyRef base = mesh.getPolyRefBase(&tile);
    const float climb = h.walkableClimb;
    const dtBVNode* node = tile.bvTree;
    const dtBVNode* end = tile.bvTree + h.bvNodeCount;
    while (node < end) {
        const bool overlap = qmin[0] <= node->bmax[0] && qmax[0] >= node->bmin[0] && qmin[1] <= node->bmax[1] &&
                             qmax[1] >= node->bmin[1] && qmin[2] <= node->bmax[2] && qmax[2] >= node->bmin[2];
        const bool leaf = node->i >= 0;
        bool worth = overlap;
        if (worth) {
            float lo[3], hi[3];
            for (int k = 0; k < 3; ++k) {
                lo[k] = tbmin[k] + node->bmin[k] * step - step;
                hi[k] = tbmin[k] + node->bmax[k] * step + step;
            }
            worth = nearest.Worth(BoundsLowerBound(centre, lo, hi, climb));
        }
        if (worth && leaf) {
            dtPolyRef ref = base | static_cast<dtPolyRef>(node->i);
            dtPoly* poly = &tile.polys[node->i];
            // Detour's default filter (its test is not exported).
            if ((poly->flags & filter.getIncludeFlags()) != 0 && (poly->flags & filter.getExcludeFlags()) == 0)
                nearest.process(&tile, &poly, &ref, 1);
        }
        if (worth || leaf) ++node;
        else node += -node->i;
    }
}

} // namespace

namespace {

dtPolyRef Search(const dtNavMeshQuery& query, const float* centre, const float* halfExtents, const dtQueryFilter& filter,
                 float bound, float* nearest, float* score) {
    PrunedNearestQuery q(query, centre, bound);
    const dtNavMesh* mesh = query.getAttachedNavMesh();
    const dtMeshTile* tile = mesh && mesh->getMaxTiles() == 1 ? mesh->getTile(0) : nullptr;
    if (tile && tile->header && tile->bvTree && dtVisfinite(centre) && dtVisfinite(halfExtents)) {
        WalkTree(*mesh, *tile, centre, halfExtents, filter, q);
    } else if (dtStatusFailed(query.queryPolygons(centre, halfExtents, &filter, &q))) {
        return 0;
    }
    if (q.Best() && nearest) std::copy(q.Nearest(), q.Nearest() + 3, nearest);
    if (q.Best() && score) *score = q.BestSq();
    return q.Best();
}

// Metres: half the width of the column searched first under a wide box.
constexpr float kColumn = 2;

} // namespace

dtPolyRef FindNearestPoly(const dtNavMeshQuery& query, const float* centre, const float* halfExtents,
                          const dtQueryFilter& filter, float* nearest, float* score) {
    float bound = score ? *score : FLT_MAX;
    if (bound == FLT_MAX && (halfExtents[0] > 2 * kColumn || halfExtents[2] > 2 * kColumn)) {
        // A wide box: first the narrow column of it right above and below the
        // point, which most often holds the answer or one close to it; its
        // score then bounds the wide search from the start.
        const float column[3] = {std::min(halfExtents[0], kColumn), halfExtents[1], std::min(halfExtents[2], kColumn)};
        Search(query, centre, column, filter, FLT_MAX, nullptr, &bound);
    }
    return Search(query, centre, halfExtents, filter, bound, nearest, score);
}

} // namespace arena
