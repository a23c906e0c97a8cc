#pragma once

#include <string>

namespace engine {

// The languages the game tells apart.
enum class SystemLanguage { English, Chinese, Other };

// The app as a whole: quitting, the system language, opening links.
class Application {
public:
    // Quits the app at the end of this frame, as the operating system would; nothing where the app cannot end
    // itself (a web page).
    static void Quit();
    // Opens a web page in the system browser.
    static void OpenURL(const std::string& url);
    // The user's language; any "zh" locale counts as Chinese.
    static SystemLanguage systemLanguage();
    // The preferred locale's language code ("en", "zh", ...), lower case.
    static std::string languageCode();
    // Replaces the system's locale for this run (tests, scripted runs); empty restores it.
    static void SetLocaleOverride(const std::string& locale);

private:
    // The locale in use: the override, else the platform's.
    static std::string Locale();

    std::string localeOverride;
};

} // namespace engine
