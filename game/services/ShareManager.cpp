#include "game/services/ShareManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataDirectory.h"

namespace game {

engine::Ref<ShareManager> ShareManager::instance;

void ShareManager::Awake()
{
    if (instance) {
        DestroyImmediate(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void ShareManager::Start() { screenShotPath = engine::DataDirectory::Get().string() + "/" + ScreenshotName; }

void ShareManager::ShareScreenshotWithText(const std::string& text) { StartTask(delayedShare(text)); }

void ShareManager::GetScrennShot() { engine::Runtime::Current().RequestScreenshot(engine::DataDirectory::File(ScreenshotName)); }

engine::TimedTask ShareManager::delayedShare(std::string text)
{
    co_await engine::EndOfFrame{};
    text += "\n " + link;
    engine::Debug::Log("share: " + text + " | " + screenShotPath + " | game | image/png");
}

} // namespace game
