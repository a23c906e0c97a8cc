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

    void Awake() override;
    // Shares the screenshot file with the given text.
    void ShareScreenshotWithText(const std::string& text);
};

} // namespace game
