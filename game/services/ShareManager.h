#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Names the game's screenshot file and hands it, with a text and the store link, to the share
// sheet. One share manager serves the whole run: the first copy survives scene loads; a copy
// brought by a later load removes its own object at once.
class ShareManager : public engine::Component {
public:
    static engine::Ref<ShareManager> instance;
    // The screenshot's file name in the data directory.
    static inline const std::string ScreenshotName = "screenshot.png";
    // The app's store page (an app setting), appended to every share text.
    std::string link;
    // Full path of the screenshot, set at scene start.
    std::string screenShotPath;

    ShareManager();

    // Keeps the first copy for the whole run; a later copy removes its own object.
    void Awake() override;
    // Works out where the screenshot lives.
    void Start() override;
    // Shares the screenshot with TEXT and the store link at the end of this frame; returns at once.
    void ShareScreenshotWithText(const std::string& text);
    // Captures the screen into the screenshot file once this frame is drawn.
    void GetScrennShot();

private:
    engine::TimedTask delayedShare(std::string text);
};

} // namespace game
