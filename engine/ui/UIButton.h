#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A pressable UI control: a press and release inside its RectTransform calls its listeners in order.
class UIButton : public Component {
public:
    // The sound every click starts, once the listeners have run; empty for none.
    static inline std::string clickSound;

    bool interactable = true;
    std::vector<std::function<void()>> onClick;

    // Adds a listener.
    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    // Calls every listener, in order.
    void Click();
    // Active, interactable, and has a rectangle: a press can reach it.
    bool IsClickable() const;
    // The button's rectangle in screen pixels.
    Rect ScreenRect() const;
    // Held down by the pointer right now (for the pressed look).
    bool pressed = false;
};

} // namespace engine
