#include "content/maps/MapNavigation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/nav/NavAreas.h"

namespace Content::Maps {

namespace {

// Height of the hidden face above the ground inside a box, metres; below the
// smallest agent height, so no agent fits under it.
constexpr float kHiddenFaceHeight = 1.0f;

void AppendBox(const MapBox& b, arena::NavMeshBuildSource& src) {
    const Vec3& h = b.halfExtents;
    std::array<Vec3, 8> p;
    for (int i = 0; i < 8; ++i) {
        const Vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        p[static_cast<std::size_t>(i)] = b.center + b.rotation * local;
    }
    // Each face wound so that (b - a) x (c - a) points out of the box.
    if (b.walkable) src.AddQuad(p[2], p[6], p[7], p[3]); // top (+y)
    else src.AddQuad(p[2], p[3], p[7], p[6]);            // top, facing down: never ground
    src.AddQuad(p[0], p[1], p[5], p[4]);                 // bottom
    src.AddQuad(p[1], p[3], p[7], p[5]);                 // +x
    src.AddQuad(p[0], p[4], p[6], p[2]);                 // -x
    src.AddQuad(p[4], p[5], p[7], p[6]);                 // +z
    src.AddQuad(p[0], p[2], p[3], p[1]);                 // -z
}

// A downward face across the whole box at height y (inside it).
void AppendHiddenFace(const MapBox& b, float y, arena::NavMeshBuildSource& src) {
    const Vec3& h = b.halfExtents;
    const float dy = y - b.center.y;
    src.AddQuad(b.center + b.rotation * Vec3(-h.x, dy, -h.z), b.center + b.rotation * Vec3(h.x, dy, -h.z),
                b.center + b.rotation * Vec3(h.x, dy, h.z), b.center + b.rotation * Vec3(-h.x, dy, h.z));
}

// The walkable boxes by the columns of a coarse horizontal grid they cover,
// so that finding the ground under a box looks at its neighbours only. Boxes
// covering many columns (floors) are kept in one list that every query reads.
class WalkableColumns {
public:
    WalkableColumns(const MapLayout& layout, const std::vector<Vec3>& bounds) : _bounds(bounds) {
        Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (std::size_t j = 0; j < layout.boxes.size(); ++j) {
            if (!layout.boxes[j].walkable) continue;
            lo = glm::min(lo, bounds[2 * j]);
            hi = glm::max(hi, bounds[2 * j + 1]);
        }
        _origin = arena::Vec2(lo.x, lo.z);
        const float extent = std::max(hi.x - lo.x, hi.z - lo.z);
        _columns = extent > 0 ? std::clamp(static_cast<int>(extent / kColumnSize) + 1, 1, kMaxColumns) : 1;
        _columnSize = extent > 0 ? extent / static_cast<float>(_columns) * 1.0001f : 1.0f;
        _cells.resize(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_columns));
        for (std::size_t j = 0; j < layout.boxes.size(); ++j) {
            if (!layout.boxes[j].walkable) continue;
            const Range r = Cover(bounds[2 * j], bounds[2 * j + 1]);
            if ((r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > kWideBox) {
                _wide.push_back(j);
                continue;
            }
            for (int z = r.z0; z <= r.z1; ++z)
                for (int x = r.x0; x <= r.x1; ++x) _cells[Index(x, z)].push_back(j);
        }
    }

    // The walkable boxes whose columns meet [lo, hi] horizontally, in
    // ascending index order, into `out`.
    void Near(const Vec3& lo, const Vec3& hi, std::vector<std::size_t>& out) const {
        out.assign(_wide.begin(), _wide.end());
        const Range r = Cover(lo, hi);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) out.insert(out.end(), _cells[Index(x, z)].begin(), _cells[Index(x, z)].end());
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

private:
    static constexpr float kColumnSize = 8;  // metres
    static constexpr int kMaxColumns = 256;  // per axis
    static constexpr int kWideBox = 64;      // columns beyond which a box joins the wide list

    struct Range {
        int x0, z0, x1, z1;
    };

    int Clamp(float v) const { return std::clamp(static_cast<int>(std::floor(v / _columnSize)), 0, _columns - 1); }
    Range Cover(const Vec3& lo, const Vec3& hi) const {
        return {Clamp(lo.x - _origin.x), Clamp(lo.z - _origin.y), Clamp(hi.x - _origin.x), Clamp(hi.z - _origin.y)};
    }
    std::size_t Index(int x, int z) const { return static_cast<std::size_t>(z) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(x); }

    const std::vector<Vec3>& _bounds;
    arena::Vec2 _origin{0};
    int _columns = 1;
    float _columnSize = 1;
    std::vector<std::vector<std::size_t>> _cells;
    std::vector<std::size_t> _wide;
};

// Recast sees surfaces, not solids: ground that runs into a tall box (the
// floor it stands on, or sinks into) would look like a room inside it. A
// hidden face just above each such ground takes the head room away.
void AppendHiddenFaces(const MapLayout& layout, std::size_t index, const std::vector<Vec3>& bounds,
                       const WalkableColumns& columns, std::vector<std::size_t>& near, arena::NavMeshBuildSource& src) {
    const MapBox& b = layout.boxes[index];
    if ((b.rotation * arena::kUp).y < 0.999f) return;
    const Vec3& lo = bounds[2 * index];
    const Vec3& hi = bounds[2 * index + 1];
    const float inset = 0.01f;
    std::vector<float> grounds;
    columns.Near(lo, hi, near);
    for (std::size_t j : near) {
        if (j == index) continue;
        const Vec3& wLo = bounds[2 * j];
        const Vec3& wHi = bounds[2 * j + 1];
        const bool overlaps = wLo.x < hi.x - inset && wHi.x > lo.x + inset && wLo.z < hi.z - inset && wHi.z > lo.z + inset;
        const float ground = wHi.y;
        if (!overlaps || ground < lo.y - inset || ground + kHiddenFaceHeight > hi.y - 0.3f) continue;
        bool known = false;
        for (float g : grounds) known = known || std::abs(g - ground) < 0.5f;
        if (!known) grounds.push_back(ground);
    }
    for (float g : grounds) AppendHiddenFace(b, g + kHiddenFaceHeight, src);
}

// The box of a prop, solid: paths go round it.
MapBox PropBox(const MapProp& prop) {
    MapBox b;
    const Vec3 size = PropSize(prop.type);
    b.center = prop.position + Vec3(0, size.y * 0.5f, 0);
    b.halfExtents = size * 0.5f;
    b.rotation = arena::AngleAxis(prop.yawDegrees, arena::kUp);
    b.walkable = false;
    return b;
}

} // namespace

std::array<arena::NavAgentSettings, 2> MapAgentTypes() {
    arena::NavAgentSettings human;
    human.agentTypeId = kHumanAgentType;
    human.radius = 0.4f;
    human.height = 1.8f;
    human.maxClimb = 0.45f;
    human.maxSlope = 40;
    human.cellSize = 0.25f;
    human.cellHeight = 0.1f;

    arena::NavAgentSettings nextbot = human;
    nextbot.agentTypeId = kNextbotAgentType;
    nextbot.radius = 0.8f;
    nextbot.height = 2.5f;
    nextbot.cellSize = 0.4f;
    // Cells of 0.4 are coarser than a 0.5 step, so one cell may see the step
    // above and the one below; Recast calls that a ledge unless both fit in
    // the climb. Nextbots glide on the mesh, so the higher climb costs nothing.
    nextbot.maxClimb = 0.7f;
    return {human, nextbot};
}

double NavigationCells(const MapLayout& layout) {
    double minX = std::numeric_limits<double>::max(), minZ = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxZ = maxX;
    auto add = [&](const MapBox& b) {
        Vec3 lo, hi;
        b.Bounds(lo, hi);
        minX = std::min(minX, static_cast<double>(lo.x));
        minZ = std::min(minZ, static_cast<double>(lo.z));
        maxX = std::max(maxX, static_cast<double>(hi.x));
        maxZ = std::max(maxZ, static_cast<double>(hi.z));
    };
    for (const MapBox& b : layout.boxes) add(b);
    for (const MapProp& p : layout.props) add(PropBox(p));
    if (!(maxX >= minX && maxZ >= minZ)) return 0;
    double finest = std::numeric_limits<double>::max();
    for (const arena::NavAgentSettings& a : MapAgentTypes()) finest = std::min(finest, static_cast<double>(a.cellSize));
    // As Recast counts them: the extent in cells, rounded.
    return std::floor((maxX - minX) / finest + 0.5) * std::floor((maxZ - minZ) / finest + 0.5);
}

void CheckNavigationSize(const MapLayout& layout, const std::string& file) {
    const double cells = NavigationCells(layout);
    if (!(cells <= kMaxNavigationCells)) {
        char text[160];
        std::snprintf(text, sizeof text, "the navigation grid would have %.3g cells; at most %.0f are allowed (make the map smaller)",
                      cells, kMaxNavigationCells);
        throw arena::AssetError(file, "", text);
    }
}

arena::NavMeshBuildSource NavSourceFromLayout(const MapLayout& layout) {
    arena::NavMeshBuildSource src;
    src.vertices.reserve(layout.boxes.size() * 40);
    std::vector<Vec3> bounds(layout.boxes.size() * 2);
    for (std::size_t i = 0; i < layout.boxes.size(); ++i) layout.boxes[i].Bounds(bounds[2 * i], bounds[2 * i + 1]);
    const WalkableColumns columns(layout, bounds);
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < layout.boxes.size(); ++i) {
        AppendBox(layout.boxes[i], src);
        AppendHiddenFaces(layout, i, bounds, columns, near, src);
    }
    for (const MapProp& prop : layout.props) AppendBox(PropBox(prop), src);
    for (const MapLootZone& z : layout.lootZones)
        src.AddAreaBox(z.center, z.halfExtents, z.yawDegrees, arena::NavAreas::kLoot);
    return src;
}

} // namespace Content::Maps
