/*
 * Reports the title scene's theme as a section of its own, and the tutorial as one key inside the
 * board's `game` section. Both read singleton instances at dump time and add nothing when these
 * are not set.
 */
#include "game/automation/TitleAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "game/automation/BoardAutomation.h"
#include "game/title/ThemeManager.h"
#include "game/title/WelcomeUIManager.h"
#include "game/tutorial/Tutorial.h"

namespace game {

namespace {

std::optional<engine::Json> TitleDump()
{
    // Both managers must exist, since the theme index is read through the second one.
    if (!WelcomeUIManager::instance || !ThemeManager::instance)
        return std::nullopt;
    return engine::Json::Object().Set("themeIndex", ThemeManager::instance->themeIndex);
}

void TutorialDump(engine::Json& game)
{
    if (!Tutorial::instance)
        return;
    const Tutorial& tutorial = *Tutorial::instance;
    // A tutorial without a hint label still gets a caption key, holding "".
    game.Set("tutorial", engine::Json::Object()
                             .Set("shown", tutorial.IsShown())
                             .Set("caption", tutorial.hintText ? tutorial.hintText->text : std::string())
                             .Set("dir", tutorial.Dir()));
}

} // namespace

void RegisterTitleAutomation()
{
    engine::Automation::RegisterDumpSection("title", TitleDump);
    AddGameDumpKeys(TutorialDump);
}

} // namespace game
