#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The app's text resources, files in the assets directory found by bare name.
class Resources {
public:
    // The text of resource NAME: the file NAME, else NAME.xml, NAME.txt or NAME.json, the first that exists.
    static std::optional<std::string> LoadText(std::string_view name);
    // Looks for resources in DIR from now on.
    static void SetDirectory(const std::filesystem::path& dir);
    // The assets directory in use: by default "assets" beside the executable, else in the working directory, else in the source tree.
    static const std::filesystem::path& Directory();
};

} // namespace engine
