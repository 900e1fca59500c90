// The cached asset and its resource loader. Kept apart from the accessors so
// code that only builds Configurations (tools, tests) does not pull in the
// resource system.
#include "config/Configuration.h"

namespace {
Configuration* LoadCached() { return arena::Resources::Load<Configuration>("Configuration"); }
} // namespace

Configuration& Configuration::Data() {
    if (Configuration* live = _data.Get()) return *live;
    Configuration* loaded = LoadCached();
    if (!loaded) {
        // Nothing registered under the path (the resource system then reads
        // the file as plain JSON): register our loader and try once more.
        arena::Resources::Unload("Configuration");
        RegisterLoader();
        loaded = LoadCached();
    }
    if (!loaded) throw arena::AssetError("Configuration", "", "the configuration asset could not be loaded");
    _data = loaded;
    return *loaded;
}

void Configuration::RegisterLoader() {
    arena::Resources::RegisterLoader(
        "Configuration",
        [](const std::filesystem::path& assetsDir, const std::string& path) -> std::unique_ptr<arena::Asset> {
            return LoadFile(assetsDir / (path + ".json"));
        });
}
