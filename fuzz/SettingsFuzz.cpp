// The stored settings file as the game finds it on disk at start-up: whatever the bytes, the game
// reads every good line of it (or moves a file too large aside whole), keeps a file that lost lines
// aside before rewriting it, and what it reads survives a write and a read back unchanged.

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Runtime runtime;
    fuzz::FuzzScratch::UseAsDataDirectory();
    fuzz::FuzzScratch::Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = engine::DataDirectory::File("settings.txt");
    const std::filesystem::path aside = engine::DataDirectory::File("settings.txt.bad-1");
    fuzz::Require(engine::Files::WriteAtomic(file, text));

    engine::Settings::Load();
    const std::map<std::string, int32_t> read = engine::Settings::All();
    if (engine::Files::Exists(aside)) {
        // Refused whole only when too large to be a settings file: kept aside as it was.
        fuzz::Require(text.size() > 64 * 1024);
        fuzz::Require(read.empty());
        fuzz::Require(!engine::Files::Exists(file));
        fuzz::Require(engine::Files::ReadText(aside) == text);
        return 0;
    }
    fuzz::Require(text.size() <= 64 * 1024);
    fuzz::Require(engine::Files::ReadText(file) == text);
    for (const auto& [key, value] : read)
        fuzz::Require(engine::Settings::GetInt(key, value == 0 ? 1 : 0) == value);

    // A write keeps every other value, a file that lost lines is kept aside first, and the next run
    // reads exactly what this one holds.
    const bool dropped = AnyLineDropped();
    // A value the file does not hold already, so that the file is rewritten.
    const int32_t coins = read.contains("CoinsNum") && read.at("CoinsNum") == 7 ? 8 : 7;
    engine::Settings::SetInt("CoinsNum", coins);
    std::map<std::string, int32_t> expected = read;
    expected["CoinsNum"] = coins;
    fuzz::Require(engine::Settings::All() == expected);
    fuzz::Require(engine::Files::Exists(aside) == dropped);
    if (dropped)
        fuzz::Require(engine::Files::ReadText(aside) == text);
    engine::Runtime nextRun;
    fuzz::FuzzScratch::UseAsDataDirectory();
    fuzz::Require(engine::Settings::All() == expected);
    fuzz::Require(!AnyLineDropped());
    return 0;
}
