#pragma once
// One agent of a NavCrowd: where it is on the mesh, the corridor of polygons
// it follows, the walls around it and what the last update found for it.
// Internal to the navigation module.
#include <DetourNavMesh.h>

#include "platform/nav/LocalWalls.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/PathCorridor.h"

namespace arena::detail {

struct CrowdAgent {
    static constexpr int kMaxNeighbours = 6;
    static constexpr int kMaxCorners = 4;

    bool active = false;
    bool onMesh = false;    // placed on a polygon; an agent off the mesh waits for a warp
    bool hasTarget = false; // follows the corridor to targetPos
    bool partial = false;   // the planned path stops short of the target

    NavCrowdAgentParams params;
    float queryRange = 0;    // metres: neighbours and walls within this are avoided
    float optimizeRange = 0; // metres: shortcuts are looked for this far ahead

    PathCorridor corridor;
    LocalWalls boundary;

    float pos[3] = {0, 0, 0};
    float vel[3] = {0, 0, 0};  // actual velocity
    float dvel[3] = {0, 0, 0}; // wanted velocity, from the corners
    float nvel[3] = {0, 0, 0}; // wanted velocity after avoidance
    float disp[3] = {0, 0, 0}; // push out of other agents
    float desiredSpeed = 0;

    dtPolyRef targetRef = 0;
    float targetPos[3] = {0, 0, 0};
    float sincePlanned = 0; // seconds since the path was planned

    int neighbourCount = 0;
    int neighbours[kMaxNeighbours] = {};
    float neighbourDistSqr[kMaxNeighbours] = {};

    int cornerCount = 0;
    float cornerVerts[kMaxCorners * 3] = {};
    unsigned char cornerFlags[kMaxCorners] = {};
    dtPolyRef cornerPolys[kMaxCorners] = {};
};

} // namespace arena::detail
