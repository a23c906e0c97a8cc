/*
 * Holds an exclusive flock on a file in the data directory for as long as its descriptor stays
 * open. Closing the descriptor, in the destructor or when the process ends, gives the lock up.
 */
#include "engine/storage/DataDirectoryLock.h"

#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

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
    // O_CLOEXEC keeps a program started from the game from inheriting the descriptor, which would
    // hold the lock after the game has ended.
    const int opened = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (opened < 0) {
        error = "cannot lock the data directory " + dir.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may change errno.
        const int why = errno;
        ::close(opened);
        error = why == EWOULDBLOCK ? "the game is already running with the data directory " + dir.string()
                                   : "cannot lock the data directory " + dir.string() + ": " + std::strerror(why);
        return false;
    }
    // An earlier lock is let go only once the new one is held, so a failed call leaves it in
    // place.
    if (fd >= 0)
        ::close(fd);
    fd = opened;
    // No other copy writes here now: what a killed one left half-written can go.
    Files::RemoveLeftTemporaries(dir);
    return true;
}
#endif

} // namespace engine
