/*
 * Implements a cursor over a JSON document: Field and Item step down to a child and extend the
 * path, and the typed reads check the value's kind and range before converting it. Each failure
 * goes through Fail, which throws with the path gathered so far. Readers hold pointers to the
 * value and the file name, so both must outlive them.
 */
#include "config/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Resources.h"

namespace {

const char* TypeName(const nlohmann::json& value) {
    // Tested first because is_number is true for fractional numbers as well.
    if (value.is_number_float()) return "a fractional number";
    if (value.is_number()) return "an integer";
    return value.type_name();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

void JsonFieldReader::Fail(const std::string& message) const {
    throw arena::AssetError(*_file, _path, message);
}

void JsonFieldReader::ExpectObject(std::initializer_list<std::string_view> keys) const {
    if (!_value->is_object()) Fail(std::string("expected an object, found ") + TypeName(*_value));
    // Missing keys are reported before unknown ones, in the order of the list. Field gives a
    // reader even for an absent key, so the error carries the full path of that key.
    for (std::string_view key : keys)
        if (!_value->contains(key)) Field(key).Fail("missing");
    for (const auto& [key, value] : _value->items())
        if (std::find(keys.begin(), keys.end(), std::string_view(key)) == keys.end())
            JsonFieldReader(value, _path.empty() ? key : _path + "." + key, *_file).Fail("unknown field");
}

JsonFieldReader JsonFieldReader::Field(std::string_view key) const {
    // Stands in for an absent key. It is static because the returned reader keeps a pointer to it;
    // a typed read on it then fails with "found null".
    static const nlohmann::json kNull;
    std::string path = _path.empty() ? std::string(key) : _path + "." + std::string(key);
    const auto it = _value->is_object() ? _value->find(key) : _value->end();
    if (!_value->is_object() || it == _value->end()) return JsonFieldReader(kNull, std::move(path), *_file);
    return JsonFieldReader(*it, std::move(path), *_file);
}

std::size_t JsonFieldReader::ArraySize() const {
    if (!_value->is_array()) Fail(std::string("expected an array, found ") + TypeName(*_value));
    return _value->size();
}

// The index is not checked here and must be below ArraySize.
JsonFieldReader JsonFieldReader::Item(std::size_t index) const {
    return JsonFieldReader((*_value)[index], _path + "[" + std::to_string(index) + "]", *_file);
}

float JsonFieldReader::Float() const {
    if (!_value->is_number()) Fail(std::string("expected a number, found ") + TypeName(*_value));
    const double value = _value->get<double>();
    // Checked as a double, before narrowing, because converting a value beyond float's range is
    // undefined.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        Fail("number out of range");
    return static_cast<float>(value);
}

std::int32_t JsonFieldReader::Int32() const {
    if (!_value->is_number_integer()) Fail(std::string("expected an integer, found ") + TypeName(*_value));
    // Non-negative integers are parsed as unsigned 64-bit, so they are compared in that type; read
    // as signed, a huge one could wrap to a negative number and pass.
    if (_value->is_number_unsigned()) {
        const auto value = _value->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            Fail("integer out of the 32-bit range");
        return static_cast<std::int32_t>(value);
    }
    const auto value = _value->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Fail("integer out of the 32-bit range");
    return static_cast<std::int32_t>(value);
}

std::string JsonFieldReader::String() const {
    if (!_value->is_string()) Fail(std::string("expected a string, found ") + TypeName(*_value));
    return _value->get<std::string>();
}

arena::Color JsonFieldReader::Color() const {
    const std::string text = String();
    const bool sizeOk = text.size() == 7 || text.size() == 9;
    if (!sizeOk || text[0] != '#')
        Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
    float channels[4] = {0, 0, 0, 1};
    // Seven characters give c = 0 to 2 and leave alpha at its preset 1; nine also give c = 3.
    // "#FF8000" becomes 1, 128/255 (about 0.502) and 0.
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const int high = HexDigit(text[1 + c * 2]);
        const int low = HexDigit(text[2 + c * 2]);
        if (high < 0 || low < 0) Fail("colour \"" + text + "\" has a character that is not a hex digit");
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}
