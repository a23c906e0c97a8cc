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
    // reason in ERROR when another copy holds it or it cannot be taken.
    bool Acquire(const std::filesystem::path& dir, std::string& error);

private:
    int fd = -1;
};

} // namespace engine
