#include "content/maps/MapNavigation.h"

#include <array>
#include <cmath>
#include <vector>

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

// Recast sees surfaces, not solids: ground that runs into a tall box (the
// floor it stands on, or sinks into) would look like a room inside it. A
// hidden face just above each such ground takes the head room away.
void AppendHiddenFaces(const MapLayout& layout, std::size_t index, std::vector<Vec3>& bounds,
                       arena::NavMeshBuildSource& src) {
    const MapBox& b = layout.boxes[index];
    if ((b.rotation * arena::kUp).y < 0.999f) return;
    const Vec3& lo = bounds[2 * index];
    const Vec3& hi = bounds[2 * index + 1];
    const float inset = 0.01f;
    std::vector<float> grounds;
    for (std::size_t j = 0; j < layout.boxes.size(); ++j) {
        if (j == index || !layout.boxes[j].walkable) continue;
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

arena::NavMeshBuildSource NavSourceFromLayout(const MapLayout& layout) {
    arena::NavMeshBuildSource src;
    src.vertices.reserve(layout.boxes.size() * 40);
    std::vector<Vec3> bounds(layout.boxes.size() * 2);
    for (std::size_t i = 0; i < layout.boxes.size(); ++i) layout.boxes[i].Bounds(bounds[2 * i], bounds[2 * i + 1]);
    for (std::size_t i = 0; i < layout.boxes.size(); ++i) {
        AppendBox(layout.boxes[i], src);
        AppendHiddenFaces(layout, i, bounds, src);
    }
    // Props are solid: paths go round them.
    for (const MapProp& prop : layout.props) {
        MapBox b;
        const Vec3 size = PropSize(prop.type);
        b.center = prop.position + Vec3(0, size.y * 0.5f, 0);
        b.halfExtents = size * 0.5f;
        b.rotation = arena::AngleAxis(prop.yawDegrees, arena::kUp);
        b.walkable = false;
        AppendBox(b, src);
    }
    for (const MapLootZone& z : layout.lootZones)
        src.AddAreaBox(z.center, z.halfExtents, z.yawDegrees, arena::NavAreas::kLoot);
    return src;
}

} // namespace Content::Maps
