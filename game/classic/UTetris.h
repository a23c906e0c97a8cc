#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace game {

// The classic falling-block game, whole: a well of 16 rows by 10 columns, seven four-block shapes
// in four rotation states each, full rows that clear, and a fall that quickens with every clear.
// It draws itself with the immediate-mode GUI and reads the pointer and keys every frame.
class UTetris : public engine::Component {
public:
    // One piece in one rotation state: a 4 x 4 box, [row][column], row 0 at the top.
    using Cell = std::array<std::array<int32_t, 4>, 4>;

    static constexpr int cRow = 16;
    static constexpr int cCol = 10;
    // Where the well stands on the screen and how large its cells are (GUI pixels).
    static constexpr int cLeft = 60;
    static constexpr int cTop = 150;
    static constexpr int cSize = 30;
    static constexpr int cButtonWidth = 200;
    static constexpr int cButtonHeight = 80;

    // The well, [row][column], row 0 at the top; 0 is empty. The rows are made by DoInit.
    std::array<std::vector<int32_t>, cRow> aTable;
    int32_t nextCellID = 0;
    int32_t curCellID = 0;
    // Once a game has been started this stays true.
    bool bStart = false;
    bool bGameOver = false;
    // The run's generator: seeded from --seed in scripted runs, else from the clock.
    engine::Random rdm;
    // Entries of aCells, or none before the first piece.
    const Cell* nextCell = nullptr;
    const Cell* curCell = nullptr;
    // Well column and row of the top-left cell of the current piece's box; the row is negative
    // while the box reaches above the well.
    int32_t curCellCol = 0;
    int32_t curCellRow = 0;
    // Seconds per row: the base interval, and the one in effect (an eighth of it in fast drop).
    float curSpeed = 1.0f;
    float fCurSpeed = 1.0f;
    // Time gathered toward the next row step.
    float fDeltaTime = 0;
    bool bPause = false;
    int32_t lineCount = 0;
    int32_t score = 0;
    // Entry 4 * shape + rotation state. Every shape fills four entries (repeating states where
    // it has fewer looks), so one uniform draw picks each shape with the same chance.
    std::array<Cell, 28> aCells = {{
        {{{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 0, 1, 1}, {0, 1, 1, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 0}}},
        {{{0, 0, 0, 0}, {0, 0, 1, 1}, {0, 1, 1, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 0}}},
        {{{0, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 1, 0}, {0, 1, 0, 0}}},
        {{{0, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 1, 0}, {0, 1, 0, 0}}},
        {{{0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}}},
        {{{0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}}},
        {{{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 1, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 0}, {0, 1, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}}},
        {{{0, 0, 0, 0}, {0, 0, 1, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}}},
        {{{0, 0, 0, 0}, {1, 1, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}}},
        {{{0, 0, 0, 0}, {1, 1, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}}},
        {{{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}, {0, 1, 1, 0}}},
        {{{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}}},
    }};

    // Frame handler: the fall step, then the pointer and the keys, while a game runs.
    void Update() override;
    // Draws the Start screen, or the game screen with its Pause and Restart buttons.
    void OnGUI() override;

private:
    // Empties the well and resets the score, the row count and the base interval.
    void DoInit();
    // Starts a new game (Start and Restart).
    void DoStart();
    // The next piece becomes the current one above the well; a new next piece is drawn.
    void DoNextCell();
    // Whether the box `cell` (the current piece when none) fits with its top-left cell at column x, row y.
    bool CanMoveTo(int x, int y, const Cell* cell = nullptr) const;
    // Moves the current piece one column left if it fits.
    void DoLeft();
    // Moves the current piece one column right if it fits.
    void DoRight();
    // Turns the current piece to its next rotation state if it fits where it stands.
    void DoTransform();
    // Switches fast drop on: the piece falls a row at once, then eight times as fast.
    void DoSpeedUp();
    // Switches fast drop off.
    void DoSpeedRestore();
    // Locks the current piece into the well, clears rows and brings the next piece.
    void DoSetCurCellDown();
    // Clears the full rows among the current piece's rows, scores them, shortens the base interval.
    void DoLine();
    // Whether all cells of row irow are empty.
    bool IsRowEmpty(int irow) const;
    // Gathers the frame time and moves the piece down a row, or locks it; true when it locked.
    bool FallStep();
    // The text shown in a block: its value, or nothing for an empty cell.
    std::string GetContent(int cellContent) const;
    // Turns a pointer press into a move and a release into the end of fast drop.
    void HandlePointer();
    // Turns key presses into moves; releasing the fast-drop key ends fast drop.
    void HandleKeys();
};

} // namespace game
