/*
 * Reads values out of parsed JSON while keeping track of the file and the path to each value, so
 * that a failed check throws an AssetError naming the exact place. Child and At step down to a
 * nested value and extend the path, and the typed readers check type and range before they
 * convert. The readers that take a key and a fallback are for optional fields; Child alone makes a
 * field required.
 */
#include "content/maps/JsonField.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/core/Resources.h"

namespace Content::Maps {

// Always throws, so the lines after a failed check can rely on the check having held.
void JsonField::Fail(const std::string& message) const { throw arena::AssetError(*_file, _path, message); }

// False for a value that is not an object, too. A key holding null counts as present, so an
// optional reader then fails on its type instead of using the fallback.
bool JsonField::Has(std::string_view key) const { return _value->is_object() && _value->contains(key); }

JsonField JsonField::Child(std::string_view key) const {
    if (!_value->is_object()) Fail("must be an object");
    // The root has an empty path, so a top-level key gets no leading dot. A missing "size" inside
    // "rooms[2]" is reported as "rooms[2].size".
    const std::string path = _path.empty() ? std::string(key) : _path + "." + std::string(key);
    const auto it = _value->find(key);
    if (it == _value->end()) throw arena::AssetError(*_file, path, "is required");
    return JsonField(*it, *_file, path);
}

// Catches a misspelt optional key, which would otherwise be ignored while its fallback was used.
// It does not ask that the allowed keys be present.
void JsonField::ExpectObject(std::initializer_list<std::string_view> allowed) const {
    if (!_value->is_object()) Fail("must be an object");
    for (auto it = _value->begin(); it != _value->end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || a == it.key();
        if (!known) {
            const std::string path = _path.empty() ? it.key() : _path + "." + it.key();
            throw arena::AssetError(*_file, path, "is not a known field");
        }
    }
}

std::size_t JsonField::Size() const {
    if (!_value->is_array()) Fail("must be an array");
    return _value->size();
}

// The index must be below Size(). Call that first, since it also establishes that the value is an
// array; neither is checked here.
JsonField JsonField::At(std::size_t index) const {
    return JsonField((*_value)[index], *_file, _path + "[" + std::to_string(index) + "]");
}

namespace {
// A JSON number as a float, or nullopt when it is not a number or beyond the float range.
std::optional<float> FiniteFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    // Tested as a double, before the cast: 1e39 is a valid double but lies beyond the float range,
    // where the conversion is undefined.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(v);
}
} // namespace

float JsonField::Number() const {
    if (!_value->is_number()) Fail("must be a number");
    const std::optional<float> v = FiniteFloat(*_value);
    if (!v) Fail("is out of range");
    return *v;
}

float JsonField::NumberIn(float min, float max) const {
    const float v = Number();
    if (v < min || v > max) Fail("must be between " + std::to_string(min) + " and " + std::to_string(max));
    return v;
}

float JsonField::Positive() const {
    const float v = Number();
    if (!(v > 0)) Fail("must be a positive number");
    return v;
}

int JsonField::Integer() const {
    // Goes by how the number is written: 3 passes, while 3.0 is stored as floating point and is
    // refused.
    if (!_value->is_number_integer()) Fail("must be a whole number");
    // Large unsigned values must be caught before the signed read: 18446744073709551615 would turn
    // into -1 there and pass the range check below.
    if (_value->is_number_unsigned() && _value->get<std::uint64_t>() > 1000000000ULL) Fail("is out of range");
    const auto v = _value->get<long long>();
    if (v < -1000000000LL || v > 1000000000LL) Fail("is out of range");
    return static_cast<int>(v);
}

int JsonField::IntegerIn(int min, int max) const {
    const int v = Integer();
    if (v < min || v > max) Fail("must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

bool JsonField::Bool() const {
    if (!_value->is_boolean()) Fail("must be true or false");
    return _value->get<bool>();
}

std::string JsonField::String() const {
    if (!_value->is_string()) Fail("must be a string");
    return _value->get<std::string>();
}

arena::Vec3 JsonField::Point() const {
    if (!_value->is_array() || _value->size() != 3) Fail("must be 3 numbers");
    arena::Vec3 v;
    for (int i = 0; i < 3; ++i) {
        const auto& e = (*_value)[static_cast<std::size_t>(i)];
        if (!e.is_number()) Fail("must be 3 numbers");
        const std::optional<float> f = FiniteFloat(e);
        if (!f) Fail("must be 3 finite numbers");
        v[i] = *f;
    }
    return v;
}

arena::Vec3 JsonField::PositiveSize() const {
    // Checked ahead of Point() so that a wrong shape is reported with the word "positive", as a
    // bad size is.
    if (!_value->is_array() || _value->size() != 3) Fail("must be 3 positive numbers");
    const arena::Vec3 v = Point();
    if (!(v.x > 0 && v.y > 0 && v.z > 0)) Fail("must be 3 positive numbers");
    return v;
}

arena::Vec2 JsonField::Point2() const {
    // The length is tested before the elements are indexed, and || stops at the first failure. The
    // second number is a z coordinate, though it lands in the second component of a Vec2.
    if (!_value->is_array() || _value->size() != 2 || !(*_value)[0].is_number() || !(*_value)[1].is_number())
        Fail("must be 2 numbers [x, z]");
    const std::optional<float> x = FiniteFloat((*_value)[0]), z = FiniteFloat((*_value)[1]);
    if (!x || !z) Fail("must be 2 finite numbers [x, z]");
    return {*x, *z};
}

arena::Color JsonField::ColorValue() const {
    // A value of another type becomes an empty string and fails the shape test, so wrong type and
    // wrong spelling share one message.
    const std::string s = _value->is_string() ? _value->get<std::string>() : std::string();
    const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk) Fail("must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // The shape test has left only hex digits, so stoi cannot fail here. "#ff8000" gives 1, about
    // 0.502 and 0, with alpha 1 because there is no fourth pair.
    auto channel = [&](std::size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
    return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
}

// The fallback covers only an absent key; a value that is present but wrong still throws.
float JsonField::Number(std::string_view key, float fallback) const {
    return Has(key) ? Child(key).Number() : fallback;
}

bool JsonField::Bool(std::string_view key, bool fallback) const { return Has(key) ? Child(key).Bool() : fallback; }

} // namespace Content::Maps
