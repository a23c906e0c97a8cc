/*
 * Turns an XML table into a map from term to texts by language and looks texts up in it with two
 * fallbacks. LoadResource fetches the text and hands it to LoadText, which checks the whole table
 * before putting it in place. Lookups cannot fail: after a failed load the table is empty and each
 * term comes back as its own key.
 */
#include "engine/services/Localization.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "engine/storage/XmlDocument.h"

#include <optional>
#include <utility>

namespace engine {

namespace {
constexpr const char* Fallback = "en";

const std::string* Find(const std::map<std::string, std::string>& texts, const std::string& language)
{
    // An empty text counts as missing, so the caller goes on to the fallback language. The pointer
    // leads into the table and lasts only as long as the entry.
    auto found = texts.find(language);
    return found == texts.end() || found->second.empty() ? nullptr : &found->second;
}
} // namespace

bool Localization::LoadResource(std::string_view name)
{
    // LoadText clears the table too, but is not reached when the resource is missing.
    terms.clear();
    const std::optional<std::string> text = Resources::LoadText(name);
    std::string error;
    if (!text)
        error = "the resource is missing";
    else if (LoadText(*text, error))
        return true;
    Debug::Log("localization table " + std::string(name) + " not loaded (" + error + "); terms read as their keys");
    return false;
}

bool Localization::LoadText(std::string_view xml, std::string& error)
{
    terms.clear();
    XmlDocument document;
    if (!document.LoadText(xml, error))
        return false;
    const XmlNode root = document.Root();
    if (!root || root.Name() != "localization") {
        error = "its root element is not <localization>";
        return false;
    }
    // Entries gather here and replace the table only after the last one has passed, so a fault
    // halfway leaves no partial table behind.
    decltype(terms) read;
    for (const XmlNode& term : root.Children()) {
        const std::string key = term.Attribute("key");
        if (term.Name() != "term" || key.empty()) {
            error = "every entry must be a <term> with a key";
            return false;
        }
        auto [entry, added] = read.emplace(key, std::map<std::string, std::string>{});
        if (!added) {
            error = "term " + key + " appears twice";
            return false;
        }
        // Each child's element name is taken as the language code, so a second <en> in one term is
        // refused.
        for (const XmlNode& text : term.Children())
            if (!entry->second.emplace(text.Name(), text.Text()).second) {
                error = "term " + key + " has two <" + text.Name() + "> texts";
                return false;
            }
    }
    terms = std::move(read);
    return true;
}

std::string Localization::Get(const std::string& term) const { return Get(term, CurrentLanguage()); }

std::string Localization::Get(const std::string& term, const std::string& language) const
{
    auto found = terms.find(term);
    if (found == terms.end())
        return term;
    // With only "en" filled in for "home", asking for "fr" gives the English text; with neither,
    // the result is "home".
    if (const std::string* text = Find(found->second, language))
        return *text;
    if (const std::string* text = Find(found->second, Fallback))
        return *text;
    return term;
}

std::string Localization::CurrentLanguage() { return Runtime::HasCurrent() ? Application::languageCode() : Fallback; }

} // namespace engine
