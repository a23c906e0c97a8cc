#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe writes.
class Files {
public:
    // How many set-aside copies of one file are kept: the newest ones.
    static constexpr int KeptAside = 5;

    // True when something exists at PATH.
    static bool Exists(const std::filesystem::path& path);
    // The whole content of the regular file at PATH, or nothing when it cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    // The content of the regular file at PATH when it holds at most LIMIT bytes; otherwise nothing, with the reason in WHY.
    // Never waits on a pipe or a device planted in the file's place, and never faults on a file cut short meanwhile.
    static std::optional<std::string> ReadText(const std::filesystem::path& path, size_t limit, std::string& why);
    // The first LIMIT bytes of the regular file at PATH (all of it when it is no longer), WHOLE telling whether that
    // is all of it; nothing when it cannot be read.
    static std::optional<std::string> ReadStart(const std::filesystem::path& path, size_t limit, bool& whole);
    // Replaces the file at PATH by TEXT through a synced temporary beside it, so PATH always holds the old or the new
    // content whole. The temporary has a name of its own, is created exclusively and is never reached through a link.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view text);
    // As WriteAtomic, for a file that can be made again (a cache): not synced, so a power cut may leave it
    // damaged, but never half old and half new, and never a write through a link.
    static bool WriteReplaceable(const std::filesystem::path& path, std::string_view text);
    // Writes TEXT to PATH as a program's output: into what is there when that is not a regular file (a pipe, a
    // terminal, a device, or a link to one), else as WriteAtomic. In the data directory, whose files are the
    // game's own, always as WriteAtomic: whatever was planted there is replaced by a regular file.
    static bool WriteOutput(const std::filesystem::path& path, std::string_view text);
    // Removes the temporaries WriteAtomic left in DIR when its process was killed mid-write; only while no other
    // process can be writing there.
    static void RemoveLeftTemporaries(const std::filesystem::path& dir);
    // Creates a new file in DIR, never through a link, writes a byte and removes it again: whether files can be
    // written there; when not, the system's error number in ERROR.
    static bool CanCreateIn(const std::filesystem::path& dir, int& error);
    // Renames what is at PATH (a file, or whatever was planted in its place) to PATH.bad-N, N one more than the
    // newest such copy and never the name of anything already there, so a damaged file is kept for inspection; of
    // the copies, only regular files, and only those beyond the newest KeptAside, are ever removed. The new path,
    // or nothing when it cannot be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
    // Writes TEXT, what the file at PATH held, to a new PATH.bad-N as MoveAside names it, before PATH is rewritten.
    static std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path, std::string_view text);
    // The largest N of a copy PATH.bad-N the game makes or counts: numbers stay far from any overflow.
    static constexpr uint64_t LargestAsideNumber = 999'999'999;

private:
    static bool Replace(const std::filesystem::path& path, std::string_view text, bool sync);
};

} // namespace engine
