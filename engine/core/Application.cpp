/*
 * Static helpers that act on the current runtime: they ask its platform about the locale, links
 * and quitting, and keep a locale override in the runtime's own Application. The language calls
 * form a chain from locale to code to enum value, so an override changes them all.
 */
#include "engine/core/Application.h"

#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

std::string Application::Locale()
{
    Runtime& runtime = Runtime::Current();
    const std::string& chosen = runtime.application->localeOverride;
    return chosen.empty() ? runtime.platformLayer().PreferredLocale() : chosen;
}

void Application::Quit()
{
    // Where the platform cannot end itself the request is dropped here, so no quit hooks run.
    if (!Runtime::Current().platformLayer().CanQuitItself())
        return;
    Runtime::Current().RequestQuit();
}

void Application::OpenURL(const std::string& url)
{
    Debug::Log("open url " + url);
    Runtime::Current().platformLayer().OpenURL(url);
}

std::string Application::languageCode()
{
    std::string locale = Locale();
    std::string code;
    // Copies up to the first separator, so "zh_CN" gives "zh". The cast matters because tolower is
    // undefined for negative char values.
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.')
            break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

SystemLanguage Application::systemLanguage()
{
    std::string code = languageCode();
    if (code == "zh")
        return SystemLanguage::Chinese;
    if (code == "en")
        return SystemLanguage::English;
    return SystemLanguage::Other;
}

void Application::SetLocaleOverride(const std::string& locale)
{
    Runtime::Current().application->localeOverride = locale;
}

} // namespace engine
