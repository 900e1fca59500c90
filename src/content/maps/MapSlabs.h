#pragma once
// Floor and ceiling plates with rectangular holes (a river bed, a stair well,
// a pit), cut into as few axis-aligned boxes as the hole layout allows.
#include <vector>

#include "content/maps/MapLayout.h"

namespace Content::Maps {

struct SlabRect {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

struct SlabShape {
    SlabRect area;
    float top = 0;         // metres, height of the upper face
    float thickness = 1;   // metres, > 0
    std::vector<SlabRect> holes; // clipped to the area; may overlap
    SurfaceTag surface = SurfaceTag::Concrete;
    int material = 0;
    bool walkable = true;
};

// Appends the boxes that cover the slab's area minus its holes.
void AppendSlabBoxes(const SlabShape& slab, std::vector<MapBox>& out);

} // namespace Content::Maps
