#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// What a service's leaderboard or achievements screen lists, and the screen built from it: a title and a line
// under it, a row of tabs where the screen has several boards, the heads of its columns and its rows, each with a
// place, a name and an amount (the player's own marked), notes under the rows, and Close inside a card only as
// tall as all that. Without rows it says so, with a hint.
struct ScoreTable {
    struct Row {
        std::string place;
        std::string name;
        std::string amount;
        bool mine = false;
    };
    // A button above the rows that shows another board: its object's NAME, its caption, whether its board is the one
    // shown, and what a click does.
    struct Tab {
        std::string name;
        std::string caption;
        bool chosen = false;
        std::function<void()> onClick;
    };

    std::string title;
    std::string subtitle;
    std::vector<Tab> tabs;
    std::array<std::string, 3> heads;
    std::vector<Row> rows;
    // Rows past this many are told as "and N more".
    size_t mostRows = 10;
    std::string empty;
    std::string emptyHint;
    std::vector<std::string> notes;

    // Builds the screen over the game, a canvas named NAME that stays over scenes loaded under it; ONCLOSE runs for
    // its `CloseService` button and for the back key.
    GameObject& Show(const std::string& name, const std::function<void()>& onClose) const;
};

} // namespace engine
