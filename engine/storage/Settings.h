#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

// Stored 32-bit integers by string key, kept in "settings.txt" in the data directory; every change is on disk at once.
class Settings {
public:
    // The value stored under KEY, or DEFAULTVALUE when there is none.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    // Stores VALUE under KEY; a key that is empty or holds '=' or a newline is refused with a log line.
    static void SetInt(const std::string& key, int32_t value);
    // True when a value is stored under KEY.
    static bool HasKey(const std::string& key);
    // Removes the value stored under KEY.
    static void DeleteKey(const std::string& key);
    // Removes every stored value.
    static void DeleteAll();
    // Every stored value, sorted by key.
    static std::map<std::string, int32_t> All();
    // Reads the stored values from the data directory, replacing those in memory.
    static void Load();
    // Forgets the values in memory without touching the disk, so the next use reads the file again as a new run would; for tests.
    static void Reset();
};

} // namespace engine
