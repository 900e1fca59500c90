/*
 * Keeps the entries in a plain vector searched from the front, so a key holds its first position
 * through later sets and the JSON text follows that order.
 */
#include "analytics/AnalyticsData.h"

#include <nlohmann/json.hpp>

void AnalyticsData::Set(std::string_view key, AnalyticsValue value) {
    for (Entry& e : _entries)
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    _entries.emplace_back(std::string(key), std::move(value));
}

const AnalyticsValue* AnalyticsData::Find(std::string_view key) const {
    for (const Entry& e : _entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

std::string AnalyticsData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _entries) std::visit([&, &k = key](const auto& v) { j[k] = v; }, value);
    // Invalid UTF-8 in a text becomes the replacement character; the default handler would throw
    // here.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
