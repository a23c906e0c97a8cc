#include "engine/storage/Settings.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view FileName = "settings.txt";
// The game stores a handful of keys; a file far larger than that is not a settings file.
constexpr size_t MaxFileSize = 64 * 1024;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* Blanks = " \t\r";

// Empty when no data directory is set: the values then live in memory only.
fs::path FilePath()
{
    if (DataDirectory::Get().empty())
        return {};
    return DataDirectory::File(FileName);
}

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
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

// Why LINE is not key=integer, or nothing when it is; then KEY and VALUE hold what it says.
std::optional<std::string> ParseLine(std::string_view line, std::string_view& key, int32_t& value)
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return "is not key=integer";
    key = Trim(line.substr(0, equals));
    const std::string_view digits = Trim(line.substr(equals + 1));
    const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range)
        return "holds a value outside the 32-bit range";
    if (key.empty() || digits.empty() || error != std::errc() || rest != digits.data() + digits.size())
        return "is not key=integer";
    return std::nullopt;
}

// Fills VALUES from every line of the file text that holds key=integer, the last line winning for a
// repeated key; blank lines, CR line ends, byte-order marks and blanks around '=' are fine. A last line
// without its line end was cut short (the writer ends every line), and a key the file would not give back
// as it stands is no key of ours: both are dropped too. Returns why each line was dropped.
std::vector<std::string> Parse(std::string_view text, std::map<std::string, int32_t>& values)
{
    std::vector<std::string> dropped;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.starts_with(ByteOrderMark))
            line.remove_prefix(ByteOrderMark.size());
        if (Trim(line).empty())
            continue;
        std::string_view key;
        int32_t value = 0;
        std::optional<std::string> why = ParseLine(line, key, value);
        if (!why && end == std::string_view::npos)
            why = "is cut short (it has no line end)";
        if (!why && !Settings::IsStorableKey(key))
            why = "has a key that would read back as another";
        if (why)
            dropped.push_back(std::string(FileName) + " line " + std::to_string(lineNumber) + " " + *why);
        else
            values[std::string(key)] = value;
    }
    return dropped;
}

size_t LineSize(const std::string& key, int32_t value) { return key.size() + std::to_string(value).size() + 2; }

size_t FileSize(const std::map<std::string, int32_t>& values)
{
    size_t size = 0;
    for (const auto& [key, value] : values)
        size += LineSize(key, value);
    return size;
}

std::string Format(const std::map<std::string, int32_t>& values)
{
    std::string text;
    for (const auto& [key, value] : values)
        text += key + "=" + std::to_string(value) + "\n";
    return text;
}

} // namespace

Settings& Settings::State() { return *Runtime::Current().settings; }

Settings& Settings::Loaded()
{
    Settings& store = State();
    if (store.loadedFrom != FilePath())
        Load();
    return store;
}

// While the old text cannot be kept aside the file is left as it is.
bool Settings::KeepOldText(const fs::path& path)
{
    if (!keepBeforeWrite)
        return true;
    const std::optional<fs::path> aside = Files::CopyAside(path, *keepBeforeWrite);
    if (!aside)
        return false;
    Debug::Log("settings: the old " + std::string(FileName) + " is kept as " + aside->filename().string());
    keepBeforeWrite.reset();
    return true;
}

void Settings::Persist()
{
    if (together > 0) {
        changed = true;
        return;
    }
    const fs::path path = FilePath();
    if (path.empty())
        return;
    if (!KeepOldText(path) || !Files::WriteAtomic(path, Format(values)))
        Debug::Log("settings: cannot write " + path.string() + "; the change holds for this run only");
}

void Settings::Load()
{
    Settings& store = State();
    store.values.clear();
    store.keepBeforeWrite.reset();
    const fs::path path = FilePath();
    store.loadedFrom = path;
    if (path.empty() || !Files::Exists(path))
        return;
    bool whole = false;
    const std::optional<std::string> text = Files::ReadStart(path, MaxFileSize, whole);
    if (!text || !whole) {
        // What a file too large holds within the size the game writes still counts; the file goes aside whole.
        const std::optional<fs::path> aside = Files::MoveAside(path);
        Debug::Log("settings: " + std::string(FileName) + ": " +
                   (text ? "it is larger than 64 KB" : "it cannot be read") + "; " +
                   (aside ? "moved aside to " + aside->filename().string() : std::string("could not move it aside")) +
                   (text ? "; the lines of its first 64 KB are read" : ""));
    }
    if (!text)
        return;
    const std::vector<std::string> dropped = Parse(*text, store.values);
    for (const std::string& line : dropped)
        Debug::Log("settings: " + line + "; line dropped");
    if (!dropped.empty() && whole)
        store.keepBeforeWrite = *text;
}

// A key the file gives back as it was written: the reader trims blanks and a byte-order mark.
bool Settings::IsStorableKey(std::string_view key)
{
    return !key.empty() && key.find_first_of("=\n") == std::string_view::npos && Trim(key) == key &&
           !key.starts_with(ByteOrderMark);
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
        Debug::Log("settings: key \"" + Printable(key) +
                   "\" is empty, holds '=' or a newline, or starts or ends with a blank; not stored");
        return;
    }
    Settings& store = Loaded();
    const auto found = store.values.find(key);
    if (found != store.values.end() && found->second == value)
        return;
    // Never a file the next start would refuse.
    const size_t size = FileSize(store.values) - (found == store.values.end() ? 0 : LineSize(key, found->second));
    if (size + LineSize(key, value) > MaxFileSize) {
        Debug::Log("settings: \"" + Printable(key).substr(0, 64) + "\" not stored: " + std::string(FileName) +
                   " would be larger than 64 KB");
        return;
    }
    store.values[key] = value;
    store.Persist();
}

bool Settings::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void Settings::DeleteKey(const std::string& key)
{
    Settings& store = Loaded();
    if (store.values.erase(key) > 0)
        store.Persist();
}

void Settings::DeleteAll()
{
    Settings& store = Loaded();
    store.values.clear();
    store.Persist();
}

void Settings::Together(const std::function<void()>& changes)
{
    Settings& store = State();
    ++store.together;
    changes();
    if (--store.together == 0 && std::exchange(store.changed, false))
        store.Persist();
}

std::map<std::string, int32_t> Settings::All() { return Loaded().values; }

} // namespace engine
