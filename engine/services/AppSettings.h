#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Settings that belong to the app's accounts (ad network key, leaderboard identifiers, store
// link), read once from the text resource "app_settings":
// <appSettings><setting key="storeLink">https://...</setting>...</appSettings>. Each runtime reads it on first use.
class AppSettings {
public:
    // The resource the settings are read from.
    static constexpr const char* ResourceName = "app_settings";

    // The setting KEY, or empty when there is none.
    static std::string Get(std::string_view key);
    // Reads the resource again (after the resource directory changed); a missing or damaged one leaves no settings, with one log line.
    static bool Reload();

private:
    // The current runtime's settings.
    static AppSettings& State();

    bool loaded = false;
    std::map<std::string, std::string, std::less<>> values;
};

} // namespace engine
