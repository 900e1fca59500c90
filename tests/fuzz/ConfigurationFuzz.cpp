// Fuzz target: any bytes as assets/Configuration.json. The loader must
// accept the file or refuse it with an AssetError; nothing else may escape.
// Links: arena_config arena_tools arena_core arena_base
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/Configuration.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Configuration::FromJson(arena::ParseJsonText(text, "Configuration.json", {.comments = true}), "Configuration.json");
    } catch (const arena::AssetError&) {
    }
    return 0;
}
