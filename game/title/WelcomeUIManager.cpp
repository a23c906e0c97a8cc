/*
 * Carries out the title's buttons and picks its image. Choices meant for other scenes travel
 * through the stored settings: SetTheme writes the number that a ThemeManager reads when it wakes,
 * and Help clears the tutorial flag before it loads the scene. Nothing on the title itself is
 * recoloured by SetTheme.
 */
#include "game/title/WelcomeUIManager.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/services/AppSettings.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"
#include "game/save/SavedKeys.h"
#include "game/services/GooglePlayGameService.h"
#include "game/services/ShareManager.h"
#include "game/save/StoredCoins.h"

namespace game {

engine::Ref<WelcomeUIManager> WelcomeUIManager::instance;

namespace {
// The help button replays the tutorial in the domino game.
constexpr int tutorialScene = 1;
constexpr size_t defaultTitle = 0;
constexpr size_t chineseTitle = 1;
} // namespace

void WelcomeUIManager::Awake() { instance = this; }

void WelcomeUIManager::Start()
{
    GooglePlayGameService::Init();
    GooglePlayGameService::SignInPlayGame();
    // Players expect the title in their own language.
    SetTitles();
}

void WelcomeUIManager::Update() { QuitGame(); }

void WelcomeUIManager::QuitGame()
{
    if (engine::Input::GetKeyDown(engine::Key::Escape))
        engine::Application::Quit();
}

void WelcomeUIManager::LoadScene(int index) { engine::SceneManager::LoadScene(index); }

// The number goes between the two texts with nothing added, so any spaces must come from the texts
// themselves.
std::string WelcomeUIManager::ShareText(int bestScore)
{
    const engine::Localization& texts = engine::Services::Texts();
    return texts.Get("shareTile") + std::to_string(bestScore) + texts.Get("shreTile2");
}

void WelcomeUIManager::Share()
{
    // With no best score stored yet, the text is built with 0.
    std::string text = ShareText(engine::Settings::GetInt(SavedKeys::keyBestscore, 0));
    engine::Debug::Log(text);
    if (ShareManager::instance)
        ShareManager::instance->ShareScreenshotWithText(text);
}

void WelcomeUIManager::Rate() { engine::Application::OpenURL(engine::AppSettings::Get("storeLink")); }

void WelcomeUIManager::ShowLeadership()
{
    GooglePlayGameService::SignInPlayGame();
    GooglePlayGameService::ShowLeaderboarUI();
}

void WelcomeUIManager::ShowStore() {}

void WelcomeUIManager::Help()
{
    // Written before the load, so that the flag is already cleared when the new scene starts.
    engine::Settings::SetInt(SavedKeys::tutrial, 0);
    LoadScene(tutorialScene);
}

void WelcomeUIManager::SetTheme(int n) { engine::Settings::SetInt(SavedKeys::themeIndex, n); }

void WelcomeUIManager::SetTitles()
{
    if (!titleImage)
        return;
    bool chinese = engine::Application::systemLanguage() == engine::SystemLanguage::Chinese;
    // The Chinese image needs a second entry in the list: with one painter a Chinese system gets
    // entry 0, and with none the image keeps its sprite.
    size_t pick = chinese && titles.size() > chineseTitle ? chineseTitle : defaultTitle;
    // The entry is a function, and calling it here is what paints the picture.
    if (pick < titles.size())
        titleImage->sprite = titles[pick]();
}

void WelcomeUIManager::DelKey()
{
    if (engine::Input::GetKeyDown(engine::Key::D))
        engine::Settings::DeleteAll();
    StoredCoins::Reset();
}

} // namespace game
