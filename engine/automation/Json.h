#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A JSON value whose objects keep their keys in insertion order, so that a dump written
// twice from the same state is the same text byte for byte.
class Json {
public:
    enum class Type { Null, Bool, Int, Double, String, Array, Object };

    // Null.
    Json() = default;
    Json(bool value) : type(Type::Bool), boolean(value) {}
    // Any integer type but bool (int, int64_t, size_t, ...).
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Json(T value) : type(Type::Int), integer(static_cast<int64_t>(value))
    {
    }
    Json(double value) : type(Type::Double), number(value) {}
    Json(std::string value) : type(Type::String), text(std::move(value)) {}
    Json(const char* value) : type(Type::String), text(value) {}

    // An empty array.
    static Json Array();
    // An empty object.
    static Json Object();
    // Reads JSON text; nothing when the text is not one well-formed JSON value.
    static std::optional<Json> Parse(std::string_view text);

    // Appends a value to an array.
    void Push(Json value);
    // Sets key to value in an object (a key already there keeps its place); returns *this for chaining.
    Json& Set(std::string key, Json value);
    // The text: two-space indents, arrays of plain values on one line, no trailing newline.
    std::string Dump() const;

    Type Kind() const { return type; }
    bool IsNull() const { return type == Type::Null; }
    // The flag, or false when this is not a flag.
    bool AsBool() const { return type == Type::Bool && boolean; }
    // The integer (a whole number, rounded toward zero), or 0 when this is not a number.
    int64_t AsInt() const;
    // The number, or 0 when this is not a number.
    double AsDouble() const;
    // The string, or "" when this is not a string.
    const std::string& AsString() const { return text; }
    // Elements of an array or entries of an object.
    size_t Size() const { return type == Type::Array ? items.size() : type == Type::Object ? fields.size() : 0; }
    // Element i of an array; null when there is none.
    const Json& operator[](size_t index) const;
    // The value under key in an object; null when there is none.
    const Json& operator[](std::string_view key) const;
    // Whether an object has the key.
    bool Has(std::string_view key) const;
    // The keys of an object, in order.
    std::vector<std::string> Keys() const;

    friend bool operator==(const Json& a, const Json& b);

private:
    void Write(std::string& out, int indent) const;

    Type type = Type::Null;
    bool boolean = false;
    int64_t integer = 0;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> fields;
};

} // namespace engine
