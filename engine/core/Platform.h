#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace engine {

class Scene;

// What the runtime needs from the machine it runs on: events, drawing, capture, the system.
// A window on the desktop, an offscreen target in headless runs, a phone shell later.
class Platform {
public:
    virtual ~Platform() = default;
    // Frame step 1: the events that arrived since the last frame.
    virtual void PollEvents(std::vector<InputEvent>& /*out*/) {}
    // Frame step 8: draws the world and the UI, running guiPass for the immediate-mode GUI.
    virtual void Draw(Scene& /*scene*/, const std::function<void()>& guiPass) { guiPass(); }
    // Writes the drawn frame as PNG now; false when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& /*file*/) { return false; }
    // Frame step 9: takes the drawn frame to be written to file as PNG. The encoding may go on off the frame's
    // thread, and the file is written by a later WriteCaptures; false when the frame cannot be taken.
    virtual bool CaptureScreen(const std::filesystem::path& file) { return SaveScreenshot(file); }
    // Writes the captures encoded by now, in the order they were taken (with waitForAll, every one taken, waiting
    // for it where it can); the files that could not be encoded or written.
    virtual std::vector<std::filesystem::path> WriteCaptures(bool /*waitForAll*/) { return {}; }
    // Frame step 10: shows the frame (and paces it to the display).
    virtual void Present() {}
    // Sleeps until an event arrives or the timeout (seconds) passes.
    virtual void WaitForEvents(double /*timeout*/) {}
    // Opens a web page in the system browser.
    virtual void OpenURL(const std::string& /*url*/) {}
    // The user's preferred locale, "language" or "language_COUNTRY" ("en", "zh_CN").
    virtual std::string PreferredLocale() { return "en"; }
    // Whether the app may end itself (the title's Escape); a web page's cannot: it would leave a dead canvas.
    virtual bool CanQuitItself() const { return true; }
    // Screen size in pixels as the game sees it (720 wide).
    virtual float ScreenHeight() const { return 1280; }
    // The part of the screen nothing of the phone covers (see Screen::safeArea): all of it unless told.
    virtual Rect SafeArea() const { return {0, 0, 720, ScreenHeight()}; }
};

} // namespace engine
