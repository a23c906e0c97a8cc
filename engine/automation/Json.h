#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A JSON value whose objects keep their keys in insertion order, so that a dump written twice
// from the same state is the same text byte for byte. Held in nlohmann's ordered JSON; nothing
// here throws, so the web edition builds it without exceptions.
class Json {
public:
    enum class Type { Null, Bool, Int, Double, String, Array, Object };

    // Null.
    Json() = default;
    Json(bool value) : value(value) {}
    // Any integer type but bool (int, int64_t, size_t, ...).
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Json(T value) : value(static_cast<int64_t>(value))
    {
    }
    Json(double value) : value(value) {}
    Json(std::string value) : value(std::move(value)) {}
    Json(const char* value) : value(value) {}

    // An empty array.
    static Json Array();
    // An empty object.
    static Json Object();
    // An object of ENTRIES in the map's order, built in time linear in their number.
    static Json Object(const std::map<std::string, int32_t>& entries);
    // Reads JSON text; nothing when the text is not one well-formed JSON value (of at most 256 levels).
    static std::optional<Json> Parse(std::string_view text);

    // Appends a value to an array.
    void Push(Json item);
    // Sets key to value in an object (a key already there keeps its place); returns *this for chaining.
    Json& Set(std::string key, Json item);
    // The text: two-space indents, arrays of plain values on one line, no trailing newline. Always valid
    // JSON: bytes of a string that are not UTF-8 become U+FFFD.
    std::string Dump() const;

    Type Kind() const;
    bool IsNull() const { return value.is_null(); }
    // The flag, or false when this is not a flag.
    bool AsBool() const { return value.is_boolean() && value.get<bool>(); }
    // The integer (a whole number, rounded toward zero), or 0 when this is not a number.
    int64_t AsInt() const;
    // The number, or 0 when this is not a number.
    double AsDouble() const;
    // The string, or "" when this is not a string.
    std::string AsString() const;
    // Elements of an array or entries of an object.
    size_t Size() const { return value.is_array() || value.is_object() ? value.size() : 0; }
    // Element i of an array; null when there is none.
    Json operator[](size_t index) const;
    // The value under key in an object; null when there is none.
    Json operator[](std::string_view key) const;
    // Whether an object has the key.
    bool Has(std::string_view key) const;
    // The keys of an object, in order.
    std::vector<std::string> Keys() const;

    friend bool operator==(const Json& a, const Json& b) { return a.value == b.value; }

private:
    explicit Json(nlohmann::ordered_json held) : value(std::move(held)) {}
    static void Write(const nlohmann::ordered_json& node, std::string& out, int indent);

    nlohmann::ordered_json value;
};

} // namespace engine
