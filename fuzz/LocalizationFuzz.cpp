// The localisation table as read from its text resource: any bytes give a table or a clear
// refusal, never a crash, and a refused table leaves every term reading as its key.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/Require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Runtime runtime;
    fuzz::FuzzScratch::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Localization table;
    std::string error;
    const bool loaded = table.LoadText(text, error);
    fuzz::Require(loaded == error.empty());
    for (const char* term : {"shareTile", "shreTile2", "home", ""}) {
        const std::string english = table.Get(term, "en");
        if (!loaded)
            fuzz::Require(english == term);
        // A language the table lacks falls back to English, or to the key.
        fuzz::Require(table.Get(term, "xx") == english);
        table.Get(term, "zh");
    }
    return 0;
}
