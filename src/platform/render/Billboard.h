#pragma once
#include <cstdint>

namespace arena {

// How a flat picture or label turns toward the camera.
enum class Billboard : std::uint8_t {
    Spherical, // faces the camera fully (parallel to the view plane)
    Upright,   // turns about the world's up axis only, stays vertical
    None,      // keeps its object's rotation: lies in the object's XY plane, its
               // front toward the object's +Z (LookAt(camera) shows it unmirrored)
};

} // namespace arena
