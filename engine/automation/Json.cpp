#include "engine/automation/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
const Json& NullValue()
{
    static const Json null;
    return null;
}

void WriteString(std::string& out, const std::string& text)
{
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void WriteDouble(std::string& out, double value)
{
    // JSON has no infinities or NaN; null is the honest stand-in.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char digits[32];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, error == std::errc() ? end : digits);
}

// Recursive descent over the text; every step skips leading whitespace.
class Parser {
public:
    explicit Parser(std::string_view source) : text(source) {}

    std::optional<Json> Document()
    {
        std::optional<Json> value = Value(0);
        SkipSpace();
        if (!value || at != text.size())
            return std::nullopt;
        return value;
    }

private:
    static constexpr int MaxDepth = 256;

    void SkipSpace()
    {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
            ++at;
    }
    bool Take(char c)
    {
        SkipSpace();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word)
    {
        if (text.substr(at, word.size()) != word)
            return false;
        at += word.size();
        return true;
    }

    std::optional<Json> Value(int depth)
    {
        if (depth > MaxDepth)
            return std::nullopt;
        SkipSpace();
        if (at >= text.size())
            return std::nullopt;
        char c = text[at];
        if (c == '{')
            return ObjectValue(depth);
        if (c == '[')
            return ArrayValue(depth);
        if (c == '"') {
            std::optional<std::string> s = String();
            if (!s)
                return std::nullopt;
            return Json(std::move(*s));
        }
        if (Word("true"))
            return Json(true);
        if (Word("false"))
            return Json(false);
        if (Word("null"))
            return Json();
        return Number();
    }

    std::optional<Json> ObjectValue(int depth)
    {
        ++at;
        Json object = Json::Object();
        if (Take('}'))
            return object;
        do {
            SkipSpace();
            std::optional<std::string> key = String();
            if (!key || !Take(':'))
                return std::nullopt;
            std::optional<Json> value = Value(depth + 1);
            if (!value)
                return std::nullopt;
            object.Set(std::move(*key), std::move(*value));
        } while (Take(','));
        if (!Take('}'))
            return std::nullopt;
        return object;
    }

    std::optional<Json> ArrayValue(int depth)
    {
        ++at;
        Json array = Json::Array();
        if (Take(']'))
            return array;
        do {
            std::optional<Json> value = Value(depth + 1);
            if (!value)
                return std::nullopt;
            array.Push(std::move(*value));
        } while (Take(','));
        if (!Take(']'))
            return std::nullopt;
        return array;
    }

    static void AppendUtf8(std::string& out, uint32_t code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::optional<uint32_t> Hex4()
    {
        if (at + 4 > text.size())
            return std::nullopt;
        uint32_t code = 0;
        auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 4, code, 16);
        if (error != std::errc() || end != text.data() + at + 4)
            return std::nullopt;
        at += 4;
        return code;
    }

    std::optional<std::string> String()
    {
        if (at >= text.size() || text[at] != '"')
            return std::nullopt;
        ++at;
        std::string out;
        while (at < text.size()) {
            char c = text[at++];
            if (c == '"')
                return out;
            if (static_cast<unsigned char>(c) < 0x20)
                return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at >= text.size())
                return std::nullopt;
            char e = text[at++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                std::optional<uint32_t> code = Hex4();
                if (!code)
                    return std::nullopt;
                if (*code >= 0xD800 && *code < 0xDC00) {
                    if (!Word("\\u"))
                        return std::nullopt;
                    std::optional<uint32_t> low = Hex4();
                    if (!low || *low < 0xDC00 || *low >= 0xE000)
                        return std::nullopt;
                    *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
                }
                AppendUtf8(out, *code);
                break;
            }
            default: return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<Json> Number()
    {
        size_t start = at;
        if (at < text.size() && text[at] == '-')
            ++at;
        size_t digits = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        if (at == digits || (text[digits] == '0' && at - digits > 1))
            return std::nullopt;
        bool whole = true;
        if (at < text.size() && text[at] == '.') {
            whole = false;
            size_t fraction = ++at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9')
                ++at;
            if (at == fraction)
                return std::nullopt;
        }
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            whole = false;
            ++at;
            if (at < text.size() && (text[at] == '+' || text[at] == '-'))
                ++at;
            size_t exponent = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9')
                ++at;
            if (at == exponent)
                return std::nullopt;
        }
        const char* first = text.data() + start;
        const char* last = text.data() + at;
        if (whole) {
            int64_t value = 0;
            auto [end, error] = std::from_chars(first, last, value);
            if (error == std::errc() && end == last)
                return Json(value);
        }
        double value = 0;
        auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last)
            return std::nullopt;
        return Json(value);
    }

    std::string_view text;
    size_t at = 0;
};
} // namespace

Json Json::Array()
{
    Json array;
    array.type = Type::Array;
    return array;
}

Json Json::Object()
{
    Json object;
    object.type = Type::Object;
    return object;
}

std::optional<Json> Json::Parse(std::string_view text) { return Parser(text).Document(); }

void Json::Push(Json value)
{
    if (type == Type::Null)
        type = Type::Array;
    items.push_back(std::move(value));
}

Json& Json::Set(std::string key, Json value)
{
    if (type == Type::Null)
        type = Type::Object;
    for (auto& [name, existing] : fields) {
        if (name == key) {
            existing = std::move(value);
            return *this;
        }
    }
    fields.emplace_back(std::move(key), std::move(value));
    return *this;
}

int64_t Json::AsInt() const
{
    if (type == Type::Int)
        return integer;
    if (type == Type::Double && std::isfinite(number))
        return static_cast<int64_t>(number);
    return 0;
}

double Json::AsDouble() const
{
    if (type == Type::Int)
        return static_cast<double>(integer);
    return type == Type::Double ? number : 0;
}

const Json& Json::operator[](size_t index) const
{
    return type == Type::Array && index < items.size() ? items[index] : NullValue();
}

const Json& Json::operator[](std::string_view key) const
{
    for (auto& [name, value] : fields)
        if (name == key)
            return value;
    return NullValue();
}

bool Json::Has(std::string_view key) const
{
    for (auto& field : fields)
        if (field.first == key)
            return true;
    return false;
}

std::vector<std::string> Json::Keys() const
{
    std::vector<std::string> keys;
    for (auto& field : fields)
        keys.push_back(field.first);
    return keys;
}

bool operator==(const Json& a, const Json& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case Json::Type::Null: return true;
    case Json::Type::Bool: return a.boolean == b.boolean;
    case Json::Type::Int: return a.integer == b.integer;
    case Json::Type::Double: return a.number == b.number;
    case Json::Type::String: return a.text == b.text;
    case Json::Type::Array: return a.items == b.items;
    case Json::Type::Object: return a.fields == b.fields;
    }
    return false;
}

std::string Json::Dump() const
{
    std::string out;
    Write(out, 0);
    return out;
}

void Json::Write(std::string& out, int indent) const
{
    auto newline = [&out](int depth) {
        out += '\n';
        out.append(static_cast<size_t>(depth) * 2, ' ');
    };
    switch (type) {
    case Type::Null: out += "null"; return;
    case Type::Bool: out += boolean ? "true" : "false"; return;
    case Type::Int: out += std::to_string(integer); return;
    case Type::Double: WriteDouble(out, number); return;
    case Type::String: WriteString(out, text); return;
    case Type::Array: {
        // Rows of numbers (a board column, a list of names) read best on one line.
        bool flat = true;
        for (const Json& item : items)
            flat = flat && item.type != Type::Array && item.type != Type::Object;
        out += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                out += flat ? ", " : ",";
            if (!flat)
                newline(indent + 1);
            items[i].Write(out, indent + 1);
        }
        if (!flat && !items.empty())
            newline(indent);
        out += ']';
        return;
    }
    case Type::Object: {
        out += '{';
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                out += ',';
            newline(indent + 1);
            WriteString(out, fields[i].first);
            out += ": ";
            fields[i].second.Write(out, indent + 1);
        }
        if (!fields.empty())
            newline(indent);
        out += '}';
        return;
    }
    }
}

} // namespace engine
