// Fuzz target: any bytes as assets/Prefabs.json. The loader must accept the
// file or refuse it with an AssetError; nothing else may escape.
// Links: arena_config arena_core arena_base
// Sources: src/content/TemplateTuning.cpp src/content/GearTuning.cpp src/content/PlayerTuning.cpp src/content/FirstPersonTuning.cpp src/content/SoundTuning.cpp src/content/TuningChecks.cpp
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/TemplateTuning.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        TemplateTuning::FromJson(arena::ParseJsonText(text, "Prefabs.json"), "Prefabs.json");
    } catch (const arena::AssetError&) {
    }
    return 0;
}
