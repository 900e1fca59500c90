// Fuzz target: any bytes as a map file under assets/maps/. The loader must
// accept the layout or refuse it with an AssetError, and an accepted layout
// must turn into the navigation builder's input.
// Links: arena_content_maps arena_nav arena_core arena_base
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/maps/MapLayoutLoader.h"
#include "content/maps/MapNavigation.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Content::Maps::MapLayout layout = Content::Maps::ParseMapLayout(arena::ParseJsonText(text, "Fuzzed.json"), "Fuzzed.json");
        const arena::NavMeshBuildSource source = Content::Maps::NavSourceFromLayout(layout);
        if (source.vertices.empty()) __builtin_trap(); // an accepted layout has walkable ground
    } catch (const arena::AssetError&) {
    }
    return 0;
}
