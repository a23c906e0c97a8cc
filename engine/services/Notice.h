#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// A short notice to the player over whatever is on screen (a save that failed, storage that is full): a card near
// the top of the screen that takes no press, stops nothing and changes nothing in the game, gone after a few
// seconds. It comes up at the next frame, so that it may be asked for anywhere, in the middle of a save too, and
// stays over screens built after it (a scene loaded meanwhile).
class Notice final : public Component {
public:
    // How long a notice stays on screen.
    static constexpr double Seconds = 6;
    // The name of the notice's object.
    static constexpr const char* ObjectName = "Notice";

    // Shows TEXT from the next frame on, in place of a notice still on screen, and writes it to the log.
    static void Show(const std::string& text);
    // The player's words for a file of the game that could not be written, from the system's error number ERROR.
    static std::string WriteFailureText(int error);

    // Raises the card over a screen built after it, for the time it has left.
    void Update() override;

private:
    // Puts up the card with TEXT for SECONDS.
    static void PutUp(const std::string& text, double seconds);

    std::string text;
    double goneAt = 0;
};

} // namespace engine
