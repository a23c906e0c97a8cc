#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe writes.
class Files {
public:
    // True when something exists at PATH.
    static bool Exists(const std::filesystem::path& path);
    // The whole content of the regular file at PATH, or nothing when it cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    // Replaces the file at PATH by TEXT through a synced temporary beside it, so PATH always holds the old or the new content whole.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view text);
    // Renames the file at PATH to PATH.bad, replacing an older one, so a damaged file is kept for inspection.
    static bool MoveAside(const std::filesystem::path& path);
};

} // namespace engine
