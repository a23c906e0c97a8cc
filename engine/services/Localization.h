#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// The localisation table: the text of each term in each language, read from an XML text resource
// such as <localization><term key="home"><en>Home</en><zh>主页</zh></term></localization>.
// A term's text is that of the current language, else the English one, else the term's key.
class Localization {
public:
    // The resource the app's table is read from.
    static constexpr const char* ResourceName = "localization";

    // An empty table: every term reads as its key.
    Localization() = default;

    // Reads the table from the text resource NAME; a missing or damaged one leaves the table empty, with one log line.
    bool LoadResource(std::string_view name = ResourceName);
    // Reads the table from XML text; a damaged one leaves the table empty and ERROR says why.
    bool LoadText(std::string_view xml, std::string& error);
    // The text of TERM in the current language.
    std::string Get(const std::string& term) const;
    // The text of TERM in LANGUAGE (a code such as "en" or "zh").
    std::string Get(const std::string& term, const std::string& language) const;
    // The language the game speaks now: the system's language code ("zh" for any Chinese locale), "en" outside a run.
    static std::string CurrentLanguage();

private:
    // Term key -> language code -> text.
    std::map<std::string, std::map<std::string, std::string>, std::less<>> terms;
};

} // namespace engine
