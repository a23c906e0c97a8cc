#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class GameObject;
class UIButton;
class UIText;

// Builds the screens the local services put over the game (an ad, a leaderboard, a toast):
// UI objects that lie on top of everything made before them; a toast and a leaderboard survive
// scene loads, an ad goes with its scene.
class ServiceOverlay {
public:
    // What a screen does when a scene is loaded under it.
    enum class OnSceneLoad { Stay, Go };

    // A full-screen canvas over the game: its dim backdrop takes every press meant for the game beneath, it takes
    // every key, and the back key calls ONBACK.
    static GameObject& CreateCanvas(const std::string& name, OnSceneLoad onLoad, std::function<void()> onBack);
    // A short card near the bottom of the screen with TEXT, gone after SECONDS; it takes none of the game's presses.
    static GameObject& ShowToast(const std::string& name, const std::string& text, double seconds);
    // A filled rectangle of SIZE inside PARENT, its centre OFFSET from the parent's centre.
    static GameObject& AddPanel(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size, Color color);
    // A text of SIZE inside PARENT, its centre OFFSET from the parent's centre.
    static UIText& AddText(GameObject& parent, const std::string& name, const std::string& text, Vector2 offset,
                           Vector2 size, int fontSize);
    // The localisation table's text of TERM, or ENGLISH when the table has none (a missing or damaged table).
    static std::string Term(const std::string& term, const std::string& english);
    // A button object named NAME with a caption, calling ONCLICK when clicked.
    static UIButton& AddButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 offset,
                               Vector2 size, std::function<void()> onClick);
};

} // namespace engine
