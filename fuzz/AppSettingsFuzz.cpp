// The app settings resource (ad key, leaderboard identifiers, store link) as the game reads it
// from its assets: any bytes give settings or a logged refusal, and a refusal leaves every one empty.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/AppSettings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/Require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Runtime runtime;
    fuzz::FuzzScratch::QuietLog();
    const std::filesystem::path& assets = fuzz::FuzzScratch::Dir();
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::Require(engine::Files::WriteAtomic(assets / "app_settings.xml", text));
    engine::Resources::SetDirectory(assets);
    const bool loaded = engine::AppSettings::Reload();
    fuzz::Require(loaded == engine::Debug::Lines().empty());
    for (const char* key : {"storeLink", "adAppKey", "leaderboardBestScoreAndroid", ""}) {
        const std::string value = engine::AppSettings::Get(key);
        if (!loaded)
            fuzz::Require(value.empty());
    }
    return 0;
}
