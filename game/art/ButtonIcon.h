#pragma once

namespace game {

// The pictures a screen button can carry; the caption, if any, is a separate text.
enum class ButtonIcon {
    Restart,
    Home,
    Share,
    Leaderboard,
    Pause,
    Play,
    Save,
    Close,
    Store,
    Help,
    Video,
    Star,
    Palette,
    Settings,
    Sound,
    Music,
    Vibration,
    Install,
};

// Number of button icons, for tables and loops over all of them.
constexpr int ButtonIconCount = 18;

} // namespace game
