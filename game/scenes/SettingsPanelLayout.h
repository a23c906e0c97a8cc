#pragma once

#include "engine/core/GameObject.h"

namespace game {

class SettingsPanel;

// Builds the settings panel on CANVAS, hidden, with its two switches and its close button bound to PANEL, and
// returns the card. It is drawn at the size the other panels open to.
engine::GameObject& BuildSettingsPanel(engine::GameObject& canvas, SettingsPanel& panel);

// A button named "ShowSettings" on PARENT that opens the settings panel.
engine::GameObject& SettingsButton(engine::GameObject& parent, engine::Vector2 anchor, engine::Vector2 position,
                                   float size, SettingsPanel& panel);

} // namespace game
