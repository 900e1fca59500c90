#pragma once
// A parameter map of an analytics event: text keys in the order they were
// first set, each with a 32-bit integer, a 64-bit integer or a text.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<std::int32_t, std::int64_t, std::string>;

class AnalyticsData {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    // Sets `key`, keeping its place when it is there already.
    void Set(std::string_view key, AnalyticsValue value);
    const AnalyticsValue* Find(std::string_view key) const;
    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    bool operator==(const AnalyticsData&) const = default;

    // The JSON object text, keys in order, no spaces: {"level":3,"reason":"x"}.
    std::string ToJson() const;

private:
    std::vector<Entry> _entries;
};
