#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Stored 32-bit integers by string key, kept in "settings.txt" in the data directory; every change is on disk at once.
// Each runtime reads the file afresh on first use, as a new run of the app does.
class Settings {
public:
    // The value stored under KEY, or DEFAULTVALUE when there is none.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    // Whether the file gives KEY back as it was stored: not empty, no '=' or newline, no blanks at either end.
    static bool IsStorableKey(std::string_view key);
    // Stores VALUE under KEY; a key that is not storable, or one that would make the file larger than 64 KB, is
    // refused with a log line.
    static void SetInt(const std::string& key, int32_t value);
    // True when a value is stored under KEY.
    static bool HasKey(const std::string& key);
    // Removes the value stored under KEY.
    static void DeleteKey(const std::string& key);
    // Removes every stored value.
    static void DeleteAll();
    // Runs CHANGES, every value they store or remove reaching the file in one replace once they are done, so that
    // values that belong together are on disk all or none; within it the values read are the changed ones. Files
    // written meanwhile reach the disk before the settings. Nested, the outermost one writes.
    static void Together(const std::function<void()>& changes);
    // Every stored value, sorted by key.
    static std::map<std::string, int32_t> All();
    // Reads the stored values from the data directory, replacing those in memory. Every whole line that holds
    // key=integer with a storable key counts, the last of a repeated key winning; a line that does not, or one
    // cut short, is dropped with a log line, and the file's old text is kept aside (settings.txt.bad-N) before it
    // is first rewritten. A file that cannot be read is moved aside whole; so is one larger than 64 KB, once the
    // lines of its first 64 KB are read.
    static void Load();

private:
    // The current runtime's values.
    static Settings& State();
    // The current runtime's values as the data directory's file holds them, read first when they came from another.
    static Settings& Loaded();
    // Writes the values to the file, or once the outermost Together is done.
    void Persist();
    // Before a file with dropped lines is first rewritten, its text goes aside whole; false while that cannot be done.
    bool KeepOldText(const std::filesystem::path& path);

    std::map<std::string, int32_t> values;
    // The file the values came from; compared on every use so that values of one data
    // directory are never written into another.
    std::optional<std::filesystem::path> loadedFrom;
    // The text of a file some of whose lines were dropped, kept aside before the file is first
    // rewritten so that nothing the player had is lost.
    std::optional<std::string> keepBeforeWrite;
    // How many Together calls are running, and whether a change waits for the last to end.
    int together = 0;
    bool changed = false;
};

} // namespace engine
