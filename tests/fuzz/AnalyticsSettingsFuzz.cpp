// Fuzz target: any bytes as assets/Analytics.json. The loader must accept the
// file or refuse it with an AssetError; nothing else may escape.
// Links: arena_config arena_net arena_core arena_base
// Sources: src/analytics/AnalyticsSettings.cpp
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analytics/AnalyticsSettings.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        AnalyticsSettings::FromJson(arena::ParseJsonText(text, "Analytics.json"), "Analytics.json");
    } catch (const arena::AssetError&) {
    }
    return 0;
}
