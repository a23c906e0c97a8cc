/*
 * Picks and checks the data directory, turns names into paths in it, and passes on the first
 * failed write there. The directory, the callback and the told flag belong to the current runtime,
 * so a runtime must exist before they are used; Holds alone checks for one. File writers report
 * each failure, and Holds and the flag decide whether the callback hears of it.
 */
#include "engine/storage/DataDirectory.h"

#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

DataDirectory& DataDirectory::State() { return *Runtime::Current().dataDirectory; }

bool DataDirectory::Set(const fs::path& dir, std::string& error)
{
    if (dir.empty()) {
        error = "data directory: no path given";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "data directory " + dir.string() + " cannot be created: " + ec.message();
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        error = "data directory " + dir.string() + " is not a directory";
        return false;
    }
    // Writability is proven by creating and removing a file: permission bits alone do not tell
    // (read-only mounts, root, access lists).
    if (int why = 0; !Files::CanCreateIn(dir, why)) {
        error = WhyNotWritable(dir, why);
        return false;
    }
    // Kept without a trailing separator ("/home/me/.local/share/mergefall/" from the platform),
    // so that a path joined as text ("dir/name") names the same file as File("name").
    fs::path absolute = fs::absolute(dir, ec);
    // State is first touched here, after the last check, so a failed call leaves the previous
    // directory in place.
    fs::path& kept = State().dir;
    kept = (ec ? dir : absolute).lexically_normal();
    // Normalising "/a/./b/" gives "/a/b/", whose file name is empty; its parent path is "/a/b". A
    // bare root stays as it is.
    if (!kept.has_filename() && kept.has_parent_path() && kept != kept.root_path())
        kept = kept.parent_path();
    return true;
}

bool DataDirectory::UseDefault(std::string& error)
{
    char* pref = SDL_GetPrefPath("Mergefall", "mergefall");
    if (pref == nullptr) {
        error = std::string("data directory: the platform gives no per-user path: ") + SDL_GetError();
        return false;
    }
    // Copied before the free below, because SDL hands the string over to the caller.
    const fs::path dir(pref);
    SDL_free(pref);
    return Set(dir, error);
}

const fs::path& DataDirectory::Get() { return State().dir; }

fs::path DataDirectory::File(std::string_view name) { return State().dir / fs::path(name); }

bool DataDirectory::Holds(const fs::path& path)
{
    // The runtime is checked first because Get needs one, and files may be written while there is
    // none.
    if (!Runtime::HasCurrent() || Get().empty())
        return false;
    std::error_code ec;
    // Only the direct parent counts: for "/d/sub/x" the folder is "/d/sub", so "/d" does not hold
    // it. Comparing the folders on disk also matches one reached through a link.
    const fs::path folder = fs::absolute(path, ec).lexically_normal().parent_path();
    return !ec && fs::equivalent(folder, Get(), ec);
}

std::string DataDirectory::WhyNotWritable(const fs::path& dir, int error)
{
    const std::string named = "data directory " + dir.string();
    if (error == ENOSPC || error == EDQUOT)
        return "the disk holding the " + named + " is full: free some space and start the game again";
    if (error == EROFS)
        return named + " is on a read-only disk";
    return named + " is not writable: " + std::strerror(error);
}

// Replaces the earlier callback but leaves the told flag alone, so a new one hears nothing if a
// failure was already told.
void DataDirectory::OnWriteFailure(std::function<void(int error)> tell) { State().tellWriteFailure = std::move(tell); }

void DataDirectory::ReportWriteFailure(const fs::path& path, int error)
{
    if (!Holds(path))
        return;
    DataDirectory& state = State();
    // A failure before a callback is set does not use up the one report.
    if (state.writeFailureTold || !state.tellWriteFailure)
        return;
    // Set before the call, so a write that fails inside the callback returns above instead of
    // calling it again.
    state.writeFailureTold = true;
    state.tellWriteFailure(error);
}

} // namespace engine
