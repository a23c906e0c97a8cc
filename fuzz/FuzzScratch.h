#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/storage/DataDirectory.h"

namespace fuzz {

// One scratch data directory per fuzzing process, removed when the process ends, so that every
// input is written to disk and read back by the game's own code, as a player's files would be.
// Each input runs in a runtime of its own, as a new run of the app.
class FuzzScratch {
public:
    // The directory, made on first use.
    static const std::filesystem::path& Dir()
    {
        static FuzzScratch scratch;
        return scratch.dir;
    }

    // Keeps the current run's debug log quiet unless MERGEFALL_FUZZ_ECHO is set.
    static void QuietLog() { engine::Debug::SetEcho(std::getenv("MERGEFALL_FUZZ_ECHO") != nullptr); }

    // Makes the scratch directory the current run's data directory, its log quiet.
    static void UseAsDataDirectory()
    {
        QuietLog();
        std::string error;
        if (!engine::DataDirectory::Set(Dir(), error))
            std::abort();
    }

    // Empties the directory, so that no file of an earlier input is seen by the next one.
    static void Clear()
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(Dir(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }

private:
    FuzzScratch()
    {
        // Every input is written and synced; a memory-backed directory keeps that cheap where there is one.
        std::error_code ignored;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored) && ::access("/dev/shm", W_OK) == 0
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "mergefall-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        dir = pattern;
    }
    ~FuzzScratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path dir;
};

} // namespace fuzz
