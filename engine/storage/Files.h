#pragma once

#include <cstddef>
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
    static std::optional<std::string> ReadText(const std::filesystem::path& path, size_t limit, std::string& why);
    // Replaces the file at PATH by TEXT through a synced temporary beside it, so PATH always holds the old or the new
    // content whole. The temporary has a name of its own, is created exclusively and is never reached through a link.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view text);
    // As WriteAtomic, for a file that can be made again (a cache): not synced, so a power cut may leave it
    // damaged, but never half old and half new, and never a write through a link.
    static bool WriteReplaceable(const std::filesystem::path& path, std::string_view text);
    // Writes TEXT to PATH as a program's output: into what is there when that is not a regular file (a pipe, a
    // terminal, a device, or a link to one), else as WriteAtomic.
    static bool WriteOutput(const std::filesystem::path& path, std::string_view text);
    // Removes the temporaries WriteAtomic left in DIR when its process was killed mid-write; only while no other
    // process can be writing there.
    static void RemoveLeftTemporaries(const std::filesystem::path& dir);
    // Creates a new empty file in DIR, never through a link, and removes it again: whether files can be written there.
    static bool CanCreateIn(const std::filesystem::path& dir);
    // Renames the file at PATH to PATH.bad-N, N one more than the newest such copy, and keeps only the newest
    // KeptAside copies, so a damaged file is kept for inspection; the new path, or nothing when it cannot be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
    // Writes TEXT, what the file at PATH held, to a new PATH.bad-N as MoveAside names it, before PATH is rewritten.
    static std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path, std::string_view text);

private:
    static bool Replace(const std::filesystem::path& path, std::string_view text, bool sync);
};

} // namespace engine
