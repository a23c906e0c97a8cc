#pragma once

#include <vector>

#include "engine/render/Color.h"

namespace engine {

// What a phone offers a game beside its screen: vibration, keeping the screen awake, installing the app, the
// colour of its own bars, a way back. The desktop and headless runs have only the back (the Escape key); in a
// web page the browser is asked, where it offers it.
class Device {
public:
    // Whether the device can vibrate.
    static bool CanVibrate();
    // Vibrates in PATTERN: milliseconds on, off, on, ...; nothing where the device cannot.
    static void Vibrate(const std::vector<int>& pattern);
    // Keeps the screen from dimming and locking while ON (a game in play), and lets it again when not.
    static void KeepScreenAwake(bool on);
    // Whether the system offers to install the app now (a browser that would add the page to the home screen).
    static bool CanInstall();
    // Opens the system's offer to install the app.
    static void Install();
    // Gives the system's bars around the app (a browser's toolbar, a phone's status bar) this colour.
    static void ColourSystemBars(Color color);
    // Whether the system gives the player a way back outside the game's screen: a back key or gesture, a
    // browser's back button. An app an iPhone keeps on its home screen has none.
    static bool OffersBack();
};

} // namespace engine
