/*
 * Captures the screen into a file and, as a separate step, passes that file's path with a text to
 * the share sheet. Start has to run before a share because it fills screenShotPath; GetScrennShot
 * builds the path itself.
 */
#include "game/services/ShareManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/AppSettings.h"
#include "engine/services/Services.h"
#include "engine/services/ShareSheet.h"
#include "engine/storage/DataDirectory.h"
#include "game/services/RunWideInstance.h"

namespace game {

engine::Ref<ShareManager> ShareManager::instance;

namespace {
constexpr const char* storeLinkSetting = "storeLink";
constexpr const char* subject = "game";
constexpr const char* mimeType = "image/png";
} // namespace

ShareManager::ShareManager() : link(engine::AppSettings::Get(storeLinkSetting)) {}

void ShareManager::Awake() { BecomeRunWideInstance(instance, *this); }

// The data directory, "/", the file name: the very path the settle cycle captures into.
void ShareManager::Start() { screenShotPath = engine::DataDirectory::File(ScreenshotName).string(); }

void ShareManager::ShareScreenshotWithText(const std::string& text) { StartTask(delayedShare(text)); }

void ShareManager::GetScrennShot() { engine::Runtime::Current().RequestScreenshot(engine::DataDirectory::File(ScreenshotName)); }

// The text is taken by value because the coroutine goes on after the caller's string may be gone.
engine::TimedTask ShareManager::delayedShare(std::string text)
{
    co_await engine::EndOfFrame{};
    // The link goes on a line of its own, after one space.
    text += "\n " + link;
    engine::Services::Sharing().Share(text, screenShotPath, subject, mimeType);
}

} // namespace game
