/*
 * Wraps nlohmann's ordered JSON in a value type whose readers answer a wrong type or a missing
 * entry with a default instead of an error. Parse reads text with exceptions off and a depth
 * limit, Push and Set build values up, and Dump hands the tree to the recursive Write. Write lays
 * out strings, doubles, arrays and objects itself and leaves only the remaining plain values to
 * nlohmann.
 */
#include "engine/automation/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {
using Ordered = nlohmann::ordered_json;

// Write calls itself once per level, so this limit also bounds its recursion for values that came
// from Parse.
constexpr int MaxParseDepth = 256;

// Escapes as JSON requires; bytes that are not UTF-8 become U+FFFD rather than an invalid text.
void WriteString(std::string& out, const std::string& text)
{
    // dump adds the surrounding quotes as well, which is why Write can use this for keys and
    // values alike.
    out += Ordered(text).dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

// The shortest text that reads back as the same double ("2", "0.3", "-1e-07").
void WriteDouble(std::string& out, double number)
{
    // JSON has no infinities or NaN; null is the honest stand-in.
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char digits[32];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    // A whole double such as 2.0 is written as "2", which Parse reads back as Type::Int; AsDouble
    // still gives 2. On an error the range is empty and nothing is added.
    out.append(digits, error == std::errc() ? end : digits);
}

bool IsPlain(const Ordered& node) { return !node.is_array() && !node.is_object(); }
} // namespace

Json Json::Array() { return Json(Ordered::array()); }

Json Json::Object() { return Json(Ordered::object()); }

// Set looks through the keys already present on each call, so filling a large object that way
// takes quadratic time; a map's keys are known to be unique.
Json Json::Object(const std::map<std::string, int32_t>& entries) { return Json(Ordered(entries)); }

std::optional<Json> Json::Parse(std::string_view text)
{
    bool tooDeep = false;
    // The flag stays set once a level is too deep, so everything after it is refused too.
    auto depthCheck = [&tooDeep](int depth, Ordered::parse_event_t, Ordered&) {
        tooDeep = tooDeep || depth > MaxParseDepth;
        return !tooDeep;
    };
    Ordered parsed = Ordered::parse(text.begin(), text.end(), depthCheck, false);
    // With exceptions off, a syntax error shows up as a discarded value. The flag is tested as
    // well so that a too deep text fails as a whole instead of losing only its deep parts.
    if (parsed.is_discarded() || tooDeep)
        return std::nullopt;
    return Json(std::move(parsed));
}

// Anything but an array is replaced by an empty one first, so a null Json can be pushed to
// directly, but an object or number loses its contents.
void Json::Push(Json item)
{
    if (!value.is_array())
        value = Ordered::array();
    value.push_back(std::move(item.value));
}

// Starts a new object in the same way when this is not one. A key already there gets the new
// value.
Json& Json::Set(std::string key, Json item)
{
    if (!value.is_object())
        value = Ordered::object();
    value[std::move(key)] = std::move(item.value);
    return *this;
}

Json::Type Json::Kind() const
{
    switch (value.type()) {
    case Ordered::value_t::boolean: return Type::Bool;
    // Integers built by the constructors are held as signed, while Parse holds non-negative ones
    // as unsigned; both count as Int.
    case Ordered::value_t::number_integer:
    case Ordered::value_t::number_unsigned: return Type::Int;
    case Ordered::value_t::number_float: return Type::Double;
    case Ordered::value_t::string: return Type::String;
    case Ordered::value_t::array: return Type::Array;
    case Ordered::value_t::object: return Type::Object;
    default: return Type::Null;
    }
}

int64_t Json::AsInt() const
{
    if (value.is_number_integer())
        return value.get<int64_t>();
    if (value.is_number_float() && std::isfinite(value.get<double>()))
        return static_cast<int64_t>(value.get<double>());
    return 0;
}

double Json::AsDouble() const { return value.is_number() ? value.get<double>() : 0; }

std::string Json::AsString() const { return value.is_string() ? value.get<std::string>() : std::string(); }

// The result is a copy, so changing it leaves this value as it was. A miss gives null, whose own
// lookups give null again, so chains of lookups need no test between them.
Json Json::operator[](size_t index) const
{
    return value.is_array() && index < value.size() ? Json(value[index]) : Json();
}

Json Json::operator[](std::string_view key) const
{
    if (!value.is_object())
        return Json();
    // nlohmann's const operator[] requires the key to exist, hence the search first.
    const auto found = value.find(key);
    return found == value.end() ? Json() : Json(*found);
}

bool Json::Has(std::string_view key) const { return value.is_object() && value.contains(key); }

std::vector<std::string> Json::Keys() const
{
    std::vector<std::string> keys;
    // For an array, items() would give the indices "0", "1" and so on as keys.
    if (value.is_object())
        for (const auto& entry : value.items())
            keys.push_back(entry.key());
    return keys;
}

std::string Json::Dump() const
{
    std::string out;
    Write(value, out, 0);
    return out;
}

// Writes NODE at the current position; INDENT is the depth of the line it starts on, used for its
// closing bracket, while its children go one deeper. An object holding a = [1, 2] thus puts "a":
// [1, 2] on a line of its own, indented by two spaces.
void Json::Write(const Ordered& node, std::string& out, int indent)
{
    auto newline = [&out](int depth) {
        out += '\n';
        out.append(static_cast<size_t>(depth) * 2, ' ');
    };
    if (node.is_string()) {
        WriteString(out, node.get_ref<const std::string&>());
    } else if (node.is_number_float()) {
        WriteDouble(out, node.get<double>());
    } else if (node.is_array()) {
        // Rows of numbers (a board column, a list of names) read best on one line.
        const bool flat = std::all_of(node.begin(), node.end(), IsPlain);
        out += '[';
        for (size_t i = 0; i < node.size(); ++i) {
            // In the multi-line form a line break follows the comma, so no blank is left at the
            // line's end.
            if (i > 0)
                out += flat ? ", " : ",";
            if (!flat)
                newline(indent + 1);
            Write(node[i], out, indent + 1);
        }
        if (!flat && !node.empty())
            newline(indent);
        out += ']';
    } else if (node.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& entry : node.items()) {
            if (!first)
                out += ',';
            first = false;
            newline(indent + 1);
            WriteString(out, entry.key());
            out += ": ";
            Write(entry.value(), out, indent + 1);
        }
        // An empty object stays "{}" on one line.
        if (!node.empty())
            newline(indent);
        out += '}';
    } else {
        // Null, flags and integers: nlohmann's text is JSON's own.
        out += node.dump();
    }
}

} // namespace engine
