#pragma once
// Reading a JSON document of authored data. Every way a file can be unusable
// (missing, a folder, unreadable, malformed, a number too large for a
// double) throws one AssetError naming the file, so loaders need no other
// catch.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace arena {

struct JsonReadOptions {
    bool comments = false; // accept // and /* */ comments
};

// `fileName` names the source in messages.
nlohmann::json ParseJsonText(std::string_view text, const std::string& fileName, JsonReadOptions options = {});
nlohmann::json ReadJsonFile(const std::filesystem::path& file, JsonReadOptions options = {});

} // namespace arena
