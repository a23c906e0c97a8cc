#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Keeps a second copy of the game off a data directory that one is already using: two copies
// writing the same saves and settings would undo each other's work. The lock is a lock on a
// file in the directory that the system drops when the process ends, however it ends, so a
// crash never leaves it held. The web edition's page keeps its tabs apart itself: there the
// lock always succeeds.
class DataDirectoryLock {
public:
    // The file in the data directory that carries the lock.
    static constexpr const char* FileName = ".lock";

    DataDirectoryLock() = default;
    // Lets the next copy in.
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    // Takes the lock of DIR for this process and removes the temporaries a killed copy left there; false with the
    // reason in ERROR when another copy holds it or it cannot be taken. Something other than a regular file in the
    // lock file's place (a link, a directory, a pipe, a device) is moved aside (.lock.bad-N) with a log line, and
    // the game starts; where it cannot be, ERROR says what it is.
    bool Acquire(const std::filesystem::path& dir, std::string& error);

private:
    // Moves what was planted in the lock file's place in DIR aside under a lock on DIR itself, left held in GUARD;
    // false with the reason in ERROR when it cannot.
    static bool SetPlantedAside(const std::filesystem::path& dir, int& guard, std::string& error);

    int fd = -1;
};

} // namespace engine
