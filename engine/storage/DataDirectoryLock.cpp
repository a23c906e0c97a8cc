#include "engine/storage/DataDirectoryLock.h"

#include "engine/core/Debug.h"
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace engine {

namespace {

#ifndef __EMSCRIPTEN__
// What stands at FILE when it is something other than a regular file (or nothing).
std::optional<std::string> Planted(const std::filesystem::path& file)
{
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    if (S_ISLNK(status.st_mode))
        return "a symbolic link";
    if (S_ISDIR(status.st_mode))
        return "a directory";
    if (S_ISFIFO(status.st_mode))
        return "a pipe";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return "a device";
    return "not a regular file";
}

// Opens the lock file, making it when it is missing: never through a link, never waiting on what was planted
// there in a race; -1 unless it is a regular file.
int OpenRegular(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}
#endif

} // namespace

DataDirectoryLock::~DataDirectoryLock()
{
    if (fd >= 0)
        ::close(fd);
}

#ifdef __EMSCRIPTEN__
bool DataDirectoryLock::Acquire(const std::filesystem::path&, std::string&) { return true; }
#else
bool DataDirectoryLock::Acquire(const std::filesystem::path& dir, std::string& error)
{
    const std::filesystem::path file = dir / FileName;
    int guard = -1;
    if (Planted(file) && !SetPlantedAside(dir, guard, error))
        return false;
    const int opened = OpenRegular(file);
    const int openError = errno;
    const bool locked = opened >= 0 && ::flock(opened, LOCK_EX | LOCK_NB) == 0;
    const int lockError = errno;
    // Once the lock file is held, no other copy can take it whatever it finds.
    if (guard >= 0)
        ::close(guard);
    if (!locked) {
        if (opened >= 0)
            ::close(opened);
        error = opened < 0               ? "cannot lock the data directory " + dir.string() + ": " + std::strerror(openError)
                : lockError == EWOULDBLOCK ? "the game is already running with the data directory " + dir.string()
                                           : "cannot lock the data directory " + dir.string() + ": " + std::strerror(lockError);
        return false;
    }
    if (fd >= 0)
        ::close(fd);
    fd = opened;
    // No other copy writes here now: what a killed one left half-written can go.
    Files::RemoveLeftTemporaries(dir);
    return true;
}

bool DataDirectoryLock::SetPlantedAside(const std::filesystem::path& dir, int& guard, std::string& error)
{
    const std::filesystem::path file = dir / FileName;
    // A lock on the directory itself, held until the new lock file is, so that two copies starting at once
    // never both replace it.
    guard = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool guarded = guard >= 0 && ::flock(guard, LOCK_EX) == 0;
    // Another copy may have set it aside meanwhile.
    const std::optional<std::string> planted = Planted(file);
    if (guarded && !planted)
        return true;
    const std::optional<std::filesystem::path> aside = guarded ? Files::MoveAside(file) : std::nullopt;
    if (!aside) {
        error = "the data directory " + dir.string() + " holds " + FileName + ", which is " +
                planted.value_or("not a regular file") +
                " and not the game's lock file, and it cannot be set aside: remove it and start the game again";
        if (guard >= 0)
            ::close(guard);
        guard = -1;
        return false;
    }
    Debug::Log(std::string("data directory: ") + FileName + " was " + *planted + ", not the game's lock file; moved aside as " +
               aside->filename().string());
    return true;
}
#endif

} // namespace engine
