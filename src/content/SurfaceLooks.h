#pragma once
// How each surface kind of the maps is drawn: its generated texture, how many
// metres one repeat of it covers, and whether it is see-through or shades the
// rooms under it.
#include "content/maps/MapLayout.h"
#include "platform/render/Material.h"

namespace Content {

// Sets the texture, world mapping, opacity and shadow casting of `material`
// for `kind` (None leaves it a flat colour). The colour stays the map's.
void ApplySurfaceLook(Maps::SurfaceKind kind, arena::Material& material);

} // namespace Content
