#pragma once
// A JSON value together with its path in the file ("boxes[12].size"), so that
// every complaint about authored data names the file and the field. All
// readers throw arena::AssetError on a missing or malformed value.
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/Math.h"

namespace Content::Maps {

class JsonField {
public:
    JsonField(const nlohmann::json& value, const std::string& file, std::string path)
        : _value(&value), _file(&file), _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    const std::string& File() const { return *_file; }
    const nlohmann::json& Value() const { return *_value; }

    [[noreturn]] void Fail(const std::string& message) const;

    // Object access. Child() of a missing key throws "is required".
    bool IsObject() const { return _value->is_object(); }
    bool Has(std::string_view key) const;
    JsonField Child(std::string_view key) const;
    // Throws "is required" when the key is absent.
    void Require(std::string_view key) const { Child(key); }
    // Throws unless this is an object whose keys all appear in `allowed`.
    void ExpectObject(std::initializer_list<std::string_view> allowed) const;

    // Array access.
    bool IsArray() const { return _value->is_array(); }
    std::size_t Size() const; // throws unless an array
    JsonField At(std::size_t index) const;

    float Number() const;
    float NumberIn(float min, float max) const; // inclusive
    float Positive() const;                     // > 0
    int Integer() const;
    int IntegerIn(int min, int max) const;
    bool Bool() const;
    std::string String() const;
    arena::Vec3 Point() const;         // [x, y, z]
    arena::Vec3 PositiveSize() const;  // [x, y, z], each > 0
    arena::Vec2 Point2() const;        // [x, z]
    arena::Color ColorValue() const;   // "#rrggbb" or "#rrggbbaa"

    // Optional members: the default when the key is absent.
    float Number(std::string_view key, float fallback) const;
    bool Bool(std::string_view key, bool fallback) const;

private:
    const nlohmann::json* _value;
    const std::string* _file;
    std::string _path;
};

} // namespace Content::Maps
