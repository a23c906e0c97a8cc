#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {

// Marks a screen that lies over the whole game (an ad, a service's own screen). While one is up it
// takes every press and every key of the frame: nothing beneath sees them, and the back key calls
// onBack instead. Final: the event system finds overlays by their exact class.
class FullScreenOverlay final : public Component {
public:
    // What the back key does over this screen.
    std::function<void()> onBack;
    // Called when the screen goes, however it goes (closed, or taken down with its scene).
    std::function<void()> onGone;

    void OnDestroy() override;
};

} // namespace engine
