/*
 * Turns a script's key name into a Key: a small table covers the named keys, arithmetic the single
 * capital letters.
 */
#include "engine/input/Key.h"

namespace engine {

std::optional<Key> KeyFromName(std::string_view name)
{
    static constexpr std::pair<std::string_view, Key> named[] = {
        {"Escape", Key::Escape}, {"Space", Key::Space}, {"Return", Key::Return}, {"Left", Key::Left},
        {"Right", Key::Right},   {"Up", Key::Up},       {"Down", Key::Down},     {"F11", Key::F11},
    };
    for (auto& [text, key] : named)
        if (name == text)
            return key;
    // Needs A to Z unbroken and in order in the enum: "C" gives Key::A + 2, while "a" gives
    // nothing.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    return std::nullopt;
}

} // namespace engine
