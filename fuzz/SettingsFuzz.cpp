// The stored settings file as the game finds it on disk at start-up: whatever the bytes, the game
// reads every good line of it (of a file too large, those of its first 64 KB, moving the file aside
// whole), keeps a file that lost lines aside before rewriting it, reads only keys that it writes
// back the same, and what it reads survives a write and a read back unchanged.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/Require.h"

namespace {

bool AnyLineDropped()
{
    for (const std::string& line : engine::Debug::Lines())
        if (line.find("; line dropped") != std::string::npos)
            return true;
    return false;
}

// The values a fresh run reads from a file holding TEXT.
std::map<std::string, int32_t> ValuesOf(const std::string& text)
{
    engine::Runtime run;
    fuzz::FuzzScratch::UseAsDataDirectory();
    fuzz::FuzzScratch::Clear();
    fuzz::Require(engine::Files::WriteAtomic(engine::DataDirectory::File("settings.txt"), text));
    return engine::Settings::All();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t largest = 64 * 1024;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool large = text.size() > largest;
    // A file too large counts as far as its first 64 KB.
    const std::map<std::string, int32_t> start = large ? ValuesOf(text.substr(0, largest)) : std::map<std::string, int32_t>();

    engine::Runtime runtime;
    fuzz::FuzzScratch::UseAsDataDirectory();
    fuzz::FuzzScratch::Clear();
    const std::filesystem::path file = engine::DataDirectory::File("settings.txt");
    const std::filesystem::path aside = engine::DataDirectory::File("settings.txt.bad-1");
    fuzz::Require(engine::Files::WriteAtomic(file, text));

    engine::Settings::Load();
    const std::map<std::string, int32_t> read = engine::Settings::All();
    if (large) {
        // Moved aside whole, as it was.
        fuzz::Require(!engine::Files::Exists(file));
        fuzz::Require(engine::Files::ReadText(aside) == text);
        fuzz::Require(read == start);
    } else {
        fuzz::Require(engine::Files::ReadText(file) == text);
    }
    for (const auto& [key, value] : read) {
        fuzz::Require(engine::Settings::IsStorableKey(key));
        fuzz::Require(engine::Settings::GetInt(key, value == 0 ? 1 : 0) == value);
    }

    // A write keeps every other value, a file that lost lines is kept aside first, and the next run
    // reads exactly what this one holds.
    const bool dropped = AnyLineDropped();
    // A value the file does not hold already, so that the file is rewritten; no longer than what it replaces, so
    // that it fits where the file is full.
    const std::string key = read.empty() ? "CoinsNum" : read.begin()->first;
    const int32_t value = !read.empty() && read.begin()->second == 0 ? 1 : 0;
    engine::Settings::SetInt(key, value);
    std::map<std::string, int32_t> expected = read;
    expected[key] = value;
    fuzz::Require(engine::Settings::All() == expected);
    fuzz::Require(engine::Files::Exists(aside) == (dropped || large));
    if (dropped || large)
        fuzz::Require(engine::Files::ReadText(aside) == text);
    fuzz::Require(!engine::Files::Exists(engine::DataDirectory::File("settings.txt.bad-2")));
    engine::Runtime nextRun;
    fuzz::FuzzScratch::UseAsDataDirectory();
    fuzz::Require(engine::Settings::All() == expected);
    fuzz::Require(!AnyLineDropped());
    return 0;
}
