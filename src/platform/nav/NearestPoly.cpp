#include "platform/nav/NearestPoly.h"

#include <algorithm>
#include <cfloat>

namespace arena {

namespace {

class PrunedNearestQuery final : public dtPolyQuery {
public:
    PrunedNearestQuery(const dtNavMeshQuery& query, const float* centre) : _query(query), _centre(centre) {}

    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        const float climb = tile->header->walkableClimb;
        for (int i = 0; i < count; ++i) {
            if (LowerBound(tile, polys[i], climb) >= _bestSq) continue;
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
            if (d < _bestSq) {
                _bestSq = d;
                _best = refs[i];
                std::copy(closest, closest + 3, _nearest);
            }
        }
    }

    dtPolyRef Best() const { return _best; }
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
        float gap[3];
        for (int k = 0; k < 3; ++k) gap[k] = std::max({lo[k] - _centre[k], _centre[k] - hi[k], 0.0f});
        if (gap[0] > 0 || gap[2] > 0) return gap[0] * gap[0] + gap[1] * gap[1] + gap[2] * gap[2]; // never over it
        const float v = gap[1] - climb;
        return v > 0 ? v * v : 0;
    }

    const dtNavMeshQuery& _query;
    const float* _centre;
    float _bestSq = FLT_MAX;
    dtPolyRef _best = 0;
    float _nearest[3] = {0, 0, 0};
};

} // namespace

dtPolyRef FindNearestPoly(const dtNavMeshQuery& query, const float* centre, const float* halfExtents,
                          const dtQueryFilter& filter, float* nearest) {
    PrunedNearestQuery q(query, centre);
    if (dtStatusFailed(query.queryPolygons(centre, halfExtents, &filter, &q))) return 0;
    if (q.Best() && nearest) std::copy(q.Nearest(), q.Nearest() + 3, nearest);
    return q.Best();
}

} // namespace arena
