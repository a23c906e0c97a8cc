/*
 * Reads named texts from one asset directory, shared by the whole process. SetDirectory chooses
 * it; failing that, the first use looks for it and keeps the result, so later changes of working
 * directory do not start a new search.
 */
#include "engine/storage/Resources.h"

#include "engine/storage/Files.h"

#include <SDL.h>

#include <array>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
bool IsDirectory(const fs::path& dir)
{
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

fs::path FindDefault()
{
    if (char* base = SDL_GetBasePath()) {
        const fs::path besideExecutable = fs::path(base) / "assets";
        SDL_free(base);
        if (IsDirectory(besideExecutable))
            return besideExecutable;
    }
    std::error_code ec;
    const fs::path inWorkingDirectory = fs::current_path(ec) / "assets";
    if (!ec && IsDirectory(inWorkingDirectory))
        return inWorkingDirectory;
#ifdef MERGEFALL_SOURCE_ASSETS
    // The last resort is returned without a check, so a missing directory shows only when LoadText
    // finds nothing.
    return fs::path(MERGEFALL_SOURCE_ASSETS);
#else
    return fs::path("assets");
#endif
}

std::optional<fs::path>& Chosen()
{
    static std::optional<fs::path> dir;
    return dir;
}
} // namespace

std::optional<std::string> Resources::LoadText(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    static constexpr std::array<std::string_view, 4> Extensions = {"", ".xml", ".txt", ".json"};
    for (std::string_view extension : Extensions) {
        fs::path candidate = Directory() / fs::path(name);
        // Appends to the name itself, not as a new path part: "localization" is tried bare, then
        // as "localization.xml", and the first readable file wins.
        candidate += extension;
        if (std::optional<std::string> text = Files::ReadText(candidate))
            return text;
    }
    return std::nullopt;
}

void Resources::SetDirectory(const fs::path& dir) { Chosen() = dir; }

const fs::path& Resources::Directory()
{
    if (!Chosen())
        Chosen() = FindDefault();
    return *Chosen();
}

} // namespace engine
