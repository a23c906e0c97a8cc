#include "engine/storage/Settings.h"

#include "engine/core/Debug.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view FileName = "settings.txt";

struct Store {
    std::map<std::string, int32_t> values;
    // The file the values came from; compared on every use so that values of one data
    // directory are never written into another.
    std::optional<fs::path> loadedFrom;
};

Store& State()
{
    static Store store;
    return store;
}

// Empty when no data directory is set: the values then live in memory only.
fs::path FilePath()
{
    if (DataDirectory::Get().empty())
        return {};
    return DataDirectory::File(FileName);
}

bool IsStorableKey(std::string_view key)
{
    return !key.empty() && key.find_first_of("=\n") == std::string_view::npos;
}

std::string Printable(std::string_view key)
{
    std::string out;
    for (char c : key) {
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Fills VALUES from the file text, or returns why the text is not a settings file.
std::optional<std::string> Parse(std::string_view text, std::map<std::string, int32_t>& values)
{
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::string where = std::string(FileName) + " line " + std::to_string(lineNumber);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0)
            return where + " is not key=integer";
        const std::string_view digits = line.substr(equals + 1);
        int32_t value = 0;
        const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error == std::errc::result_out_of_range)
            return where + " holds a value outside the 32-bit range";
        if (digits.empty() || error != std::errc() || rest != digits.data() + digits.size())
            return where + " is not key=integer";
        if (!values.emplace(std::string(line.substr(0, equals)), value).second)
            return where + " repeats the key " + std::string(line.substr(0, equals));
    }
    return std::nullopt;
}

std::string Format(const std::map<std::string, int32_t>& values)
{
    std::string text;
    for (const auto& [key, value] : values)
        text += key + "=" + std::to_string(value) + "\n";
    return text;
}

void Persist()
{
    const fs::path path = FilePath();
    if (path.empty())
        return;
    if (!Files::WriteAtomic(path, Format(State().values)))
        Debug::Log("settings: cannot write " + path.string() + "; the change holds for this run only");
}

Store& Loaded()
{
    Store& store = State();
    if (store.loadedFrom != FilePath())
        Settings::Load();
    return store;
}
} // namespace

void Settings::Load()
{
    Store& store = State();
    store.values.clear();
    const fs::path path = FilePath();
    store.loadedFrom = path;
    if (path.empty() || !Files::Exists(path))
        return;
    std::optional<std::string> why;
    if (const std::optional<std::string> text = Files::ReadText(path))
        why = Parse(*text, store.values);
    else
        why = std::string(FileName) + " cannot be read";
    if (!why)
        return;
    store.values.clear();
    const std::string bad = std::string(FileName) + ".bad";
    if (Files::MoveAside(path))
        Debug::Log("settings: " + *why + "; moved aside to " + bad);
    else
        Debug::Log("settings: " + *why + "; could not move it aside to " + bad);
}

int32_t Settings::GetInt(const std::string& key, int32_t defaultValue)
{
    const auto& values = Loaded().values;
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void Settings::SetInt(const std::string& key, int32_t value)
{
    if (!IsStorableKey(key)) {
        Debug::Log("settings: key \"" + Printable(key) + "\" is empty or holds '=' or a newline; not stored");
        return;
    }
    auto& values = Loaded().values;
    const auto [where, added] = values.try_emplace(key, value);
    if (!added && where->second == value)
        return;
    where->second = value;
    Persist();
}

bool Settings::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void Settings::DeleteKey(const std::string& key)
{
    if (Loaded().values.erase(key) > 0)
        Persist();
}

void Settings::DeleteAll()
{
    Loaded().values.clear();
    Persist();
}

std::map<std::string, int32_t> Settings::All() { return Loaded().values; }

void Settings::Reset()
{
    State().values.clear();
    State().loadedFrom.reset();
}

} // namespace engine
