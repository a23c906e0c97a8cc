#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The app's per-user data directory, where settings, saves and screenshots live; each runtime has its own,
// none until it is set.
class DataDirectory {
public:
    // Uses DIR as the data directory, creating it with its parents; on failure keeps the previous one and says why.
    static bool Set(const std::filesystem::path& dir, std::string& error);
    // Uses the platform's per-user data directory for the app.
    static bool UseDefault(std::string& error);
    // The data directory in use, empty until Set or UseDefault succeeds.
    static const std::filesystem::path& Get();
    // The path of the file NAME inside the data directory.
    static std::filesystem::path File(std::string_view name);
    // Whether PATH names an entry directly in the data directory, whatever way it is spelt; false while there is none.
    static bool Holds(const std::filesystem::path& path);
    // Why files cannot be written in DIR, for the player, from the system's error number ERROR.
    static std::string WhyNotWritable(const std::filesystem::path& dir, int error);
    // Has TELL called, once a run, the first time a file in the data directory cannot be written, with the
    // system's error number: the player hears of it once, not at every save.
    static void OnWriteFailure(std::function<void(int error)> tell);
    // Called by the writers when the file at PATH could not be written, for the system's error number ERROR.
    static void ReportWriteFailure(const std::filesystem::path& path, int error);

private:
    // The current runtime's directory and what it tells.
    static DataDirectory& State();

    std::filesystem::path dir;
    std::function<void(int)> tellWriteFailure;
    bool writeFailureTold = false;
};

} // namespace engine
