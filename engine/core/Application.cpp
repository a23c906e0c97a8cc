#include "engine/core/Application.h"

#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::string localeOverride;

std::string Locale()
{
    return localeOverride.empty() ? Runtime::Current().platformLayer().PreferredLocale() : localeOverride;
}
} // namespace

void Application::Quit()
{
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

void Application::SetLocaleOverride(const std::string& locale) { localeOverride = locale; }

} // namespace engine
