// The stored settings file as the game finds it on disk at start-up: whatever the bytes, the
// game reads it or moves it aside, and what it reads survives a write and a read back unchanged.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/Require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FuzzScratch::UseAsDataDirectory();
    fuzz::FuzzScratch::Clear();
    engine::Debug::Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = engine::DataDirectory::File("settings.txt");
    fuzz::Require(engine::Files::WriteAtomic(file, text));

    engine::Settings::Reset();
    engine::Settings::Load();
    const std::map<std::string, int32_t> read = engine::Settings::All();
    if (engine::Files::Exists(engine::DataDirectory::File("settings.txt.bad"))) {
        // Refused whole: nothing of it is used, and it is kept aside as it was.
        fuzz::Require(read.empty());
        fuzz::Require(!engine::Files::Exists(file));
        fuzz::Require(engine::Files::ReadText(engine::DataDirectory::File("settings.txt.bad")) == text);
        return 0;
    }
    for (const auto& [key, value] : read)
        fuzz::Require(engine::Settings::GetInt(key, value == 0 ? 1 : 0) == value);

    // A write keeps every other value, and the next run reads exactly what this one holds.
    engine::Settings::SetInt("CoinsNum", 7);
    std::map<std::string, int32_t> expected = read;
    expected["CoinsNum"] = 7;
    fuzz::Require(engine::Settings::All() == expected);
    engine::Settings::Reset();
    fuzz::Require(engine::Settings::All() == expected);
    fuzz::Require(!engine::Files::Exists(engine::DataDirectory::File("settings.txt.bad")));
    return 0;
}
