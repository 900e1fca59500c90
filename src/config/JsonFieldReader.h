#pragma once
// Reads typed values out of a JSON document while keeping the JSON path of
// the value in hand ("_nextbots[3].Sound"), so every failure throws one
// arena::AssetError naming the file and the field.
//
// Limitations: made for the configuration's layout: objects with a fixed set
// of keys, arrays, numbers, strings and "#RRGGBB"/"#RRGGBBAA" colours. Holds a
// reference to the document, which must outlive the reader.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/Math.h"

class JsonFieldReader {
public:
    JsonFieldReader(const nlohmann::json& value, std::string path, const std::string& file)
        : _value(&value), _path(std::move(path)), _file(&file) {}

    const std::string& Path() const { return _path; }

    // Checks that this value is an object holding exactly these keys: a
    // missing key or an unknown one throws, naming that key.
    void ExpectObject(std::initializer_list<std::string_view> keys) const;
    // The value under `key` of this object (ExpectObject first).
    JsonFieldReader Field(std::string_view key) const;

    // JSON null: an optional part left out.
    bool IsNull() const { return _value->is_null(); }

    // Checks that this value is an array and returns its length.
    std::size_t ArraySize() const;
    JsonFieldReader Item(std::size_t index) const;

    // Any JSON number that fits a finite 32-bit float.
    float Float() const;
    // A JSON integer within the 32-bit signed range (2.0 is not an integer).
    std::int32_t Int32() const;
    std::string String() const;
    // "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits of either case.
    arena::Color Color() const;

    // A string naming an enumeration value through `parse`; `kind` names the
    // enumeration in the message ("MapType").
    template <typename Enum, typename ParseFn>
    Enum EnumName(ParseFn parse, std::string_view kind) const {
        const std::string name = String();
        const std::optional<Enum> value = parse(name);
        if (!value) Fail("unknown " + std::string(kind) + " name \"" + name + "\"");
        return *value;
    }

    [[noreturn]] void Fail(const std::string& message) const;

private:
    const nlohmann::json* _value;
    std::string _path;
    const std::string* _file;
};
