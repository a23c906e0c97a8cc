#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Shares the last game-over screenshot with a text; one copy lives for the whole run of the app.
class ShareManager : public engine::Component {
public:
    static engine::Ref<ShareManager> instance;
    // The screenshot's file name in the data directory.
    static inline const std::string ScreenshotName = "screenshot.png";
    // The app's store page, appended to every share text.
    std::string link = "https://apps.apple.com/app/id1450000000";
    // Full path of the screenshot, set at scene start.
    std::string screenShotPath;

    // Keeps the first copy for the whole run; a later copy removes its own object.
    void Awake() override;
    // Works out where the screenshot lives.
    void Start() override;
    // Shares the screenshot with the given text at the end of this frame.
    void ShareScreenshotWithText(const std::string& text);
    // Captures the screen into the screenshot file.
    void GetScrennShot();

private:
    engine::TimedTask delayedShare(std::string text);
};

} // namespace game
