/*
 * Keeps a map of setting texts per runtime, filled from one XML resource when a setting is first
 * asked for. Get calls Reload while the loaded flag is down, and Reload passes the text to Parse.
 * The map is kept only if the whole document passes, so callers see either all the settings or
 * none.
 */
#include "engine/services/AppSettings.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "engine/storage/XmlDocument.h"

#include <optional>

namespace engine {

namespace {
// Fills VALUES from the resource text, or says why it is not a settings file.
std::optional<std::string> Parse(std::string_view text, std::map<std::string, std::string, std::less<>>& values)
{
    XmlDocument document;
    std::string error;
    if (!document.LoadText(text, error))
        return error;
    const XmlNode root = document.Root();
    if (!root || root.Name() != "appSettings")
        return std::string("its root element is not <appSettings>");
    for (const XmlNode& setting : root.Children()) {
        const std::string key = setting.Attribute("key");
        if (setting.Name() != "setting" || key.empty())
            return std::string("every entry must be a <setting> with a key");
        // A repeated key leaves the first value in place and makes second false, which rejects the
        // whole document.
        if (!values.emplace(key, setting.Text()).second)
            return "setting " + key + " appears twice";
    }
    return std::nullopt;
}
} // namespace

AppSettings& AppSettings::State() { return *Runtime::Current().appSettings; }

bool AppSettings::Reload()
{
    AppSettings& store = State();
    // Raised before the read, so a failed load counts too: Get does not try again or repeat the
    // log line at each lookup.
    store.loaded = true;
    store.values.clear();
    const std::optional<std::string> text = Resources::LoadText(ResourceName);
    std::optional<std::string> problem = text ? Parse(*text, store.values) : std::string("the resource is missing");
    if (!problem)
        return true;
    // Parse adds entries as it goes, so a bad third entry would leave the first two behind.
    store.values.clear();
    Debug::Log(std::string("app settings not loaded (") + *problem + "); every setting reads as empty");
    return false;
}

std::string AppSettings::Get(std::string_view key)
{
    AppSettings& store = State();
    if (!store.loaded)
        Reload();
    auto found = store.values.find(key);
    return found == store.values.end() ? std::string() : found->second;
}

} // namespace engine
