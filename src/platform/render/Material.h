#pragma once
// What a mesh looks like: a colour, an optional picture and whether it is part
// of the level's static geometry.
#include <string>

#include "platform/base/Math.h"

namespace arena {

struct Material {
    // Multiplies the texture. Alpha below 1 draws the mesh blended, after the
    // opaque ones, without depth writes.
    Color color{1, 1, 1, 1};
    // Picture resource name ("Textures/Walls/Brick" -> assets/Textures/Walls/Brick.png);
    // empty for a plain colour.
    std::string texture;
    // Texture repeats per metre, projected in world space along the face's main
    // axis; 0 uses the mesh's own UVs. Range 0 to 16.
    float uvTiling = 0;
    // Static meshes never move: they are merged with others of the same
    // material into one vertex buffer. Moving one re-merges its batch.
    bool isStatic = false;
    // Glows in its own colour: no sun, shade or shadow (lamps, panels).
    bool unlit = false;
    // Drawn into the sun's shadow map (opaque meshes only).
    bool castsShadows = true;
    // Static boxes only: their faces are cut into cells about a metre wide and
    // each corner is darkened by the static boxes of such materials around
    // it, so corners and the foot of walls are darker (baked once, when the
    // batch is built).
    bool bakeOcclusion = false;

    bool operator==(const Material&) const = default;
};

} // namespace arena
