#include "game/classic/UTetris.h"

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Gui.h"
#include "game/sound/SoundNames.h"

namespace game {

using engine::Input;
using engine::Key;

void UTetris::DoInit()
{
    lineCount = 0;
    score = 0;
    curSpeed = 1.0f;
    for (auto& row : aTable)
        row = std::vector<int32_t>(cCol, 0);
}

void UTetris::DoStart()
{
    DoInit();
    DoNextCell();
    bStart = true;
    bGameOver = false;
}

void UTetris::DoNextCell()
{
    // Draws here only when no next piece exists yet. DoInit leaves nextCell alone, so after a
    // restart the piece last shown as next comes first.
    if (!nextCell) {
        nextCellID = rdm.Range(0, static_cast<int>(aCells.size()));
        nextCell = &aCells[static_cast<size_t>(nextCellID)];
    }
    curCell = nextCell;
    curCellCol = 3;
    // Puts the box in rows -4 to -1, wholly above the well.
    curCellRow = -4;
    curCellID = nextCellID;
    nextCellID = rdm.Range(0, static_cast<int>(aCells.size()));
    nextCell = &aCells[static_cast<size_t>(nextCellID)];
}

// Tests the current piece unless another box is given, as DoTransform does for a turn. Only filled
// squares count, so the box itself may hang over a wall: x = -1 is fine while its first column is
// empty. The test for rows above the well must stay ahead of the table read, which would otherwise
// get a negative index.
bool UTetris::CanMoveTo(int x, int y, const Cell* cell) const
{
    const Cell& box = cell ? *cell : *curCell;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            if (box[i][j] == 0)
                continue;
            if (x + j < 0 || x + j > cCol - 1)
                return false;
            if (y + i > cRow - 1)
                return false;
            // Above the well a block only has to stay between the walls.
            if (y + i < 0)
                continue;
            if (aTable[y + i][x + j] != 0)
                return false;
        }
    return true;
}

void UTetris::DoLeft()
{
    if (!CanMoveTo(curCellCol - 1, curCellRow))
        return;
    curCellCol -= 1;
    engine::Audio::Play(sound::classicMove);
}

void UTetris::DoRight()
{
    if (!CanMoveTo(curCellCol + 1, curCellRow))
        return;
    curCellCol += 1;
    engine::Audio::Play(sound::classicMove);
}

void UTetris::DoTransform()
{
    // Shapes lie in aCells in runs of four turns, and this steps within a run: 6 becomes 4 + 3 =
    // 7, and 7 wraps to 4 + 0 = 4. A turn that does not fit is dropped without trying a sideways
    // shift.
    const int next = curCellID / 4 * 4 + (curCellID % 4 + 1) % 4;
    const Cell* turned = &aCells[static_cast<size_t>(next)];
    if (CanMoveTo(curCellCol, curCellRow, turned)) {
        curCellID = next;
        curCell = turned;
        engine::Audio::Play(sound::classicTurn);
    }
}

void UTetris::DoSpeedUp()
{
    // With curSpeed at 1 both values become 0.125. FallStep's comparison is strict, so it takes
    // the next frame's own time to tip it over.
    fCurSpeed = curSpeed * 0.125f;
    // A full interval already gathered: the piece drops a row in the very next frame.
    fDeltaTime = curSpeed * 0.125f;
}

void UTetris::DoSpeedRestore() { fCurSpeed = curSpeed; }

void UTetris::DoSetCurCellDown()
{
    // Top row first, so a piece sticking out of the well ends the game before any of it is written.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            if ((*curCell)[i][j] == 0)
                continue;
            if (curCellRow + i < 0) {
                bGameOver = true;
                engine::Audio::Play(sound::classicOver);
                return;
            }
            aTable[curCellRow + i][curCellCol + j] = (*curCell)[i][j];
        }
    // Ends a fast drop with the piece it was meant for, even if the key or pointer is still held.
    fCurSpeed = curSpeed;
    engine::Audio::Play(sound::classicLock);
    DoLine();
    DoNextCell();
}

void UTetris::DoLine()
{
    std::vector<int> fullRows;
    // Only the four rows of the piece's box can have become full. The box may reach below the
    // floor when its lower rows are empty, and those rows are skipped.
    for (int i = curCellRow; i <= curCellRow + 3; ++i) {
        if (i > cRow - 1)
            continue;
        // A piece locked with its box still reaching above the well ends the game.
        if (i < 0) {
            bGameOver = true;
            engine::Audio::Play(sound::classicOver);
            return;
        }
        bool full = true;
        for (int32_t value : aTable[i])
            full = full && value != 0;
        if (full)
            fullRows.push_back(i);
    }
    if (fullRows.empty())
        return;
    // The full rows must be emptied first, as the stacking below recognises them by IsRowEmpty.
    for (int row : fullRows)
        aTable[row].assign(cCol, 0);
    // Stack the rows above the lowest cleared one down onto it, closing every gap.
    int d = fullRows.back();
    // s looks for rows to keep and d is where the next one goes. With rows 5 and 7 cleared, 6
    // moves to 7, 5 is passed over and 4 moves to 6, so d falls behind s by one for each gap.
    for (int s = d - 1; s >= 0; --s) {
        if (IsRowEmpty(s))
            continue;
        aTable[d] = aTable[s];
        aTable[s].assign(cCol, 0);
        --d;
    }
    const int n = static_cast<int>(fullRows.size());
    lineCount += n;
    engine::Audio::Play(sound::classicRows);
    // Rows cleared together pay more: one gives 1, two give 4, four give 16. The fall interval
    // shrinks by 1% per clear, however many rows it had: 1, 0.99, 0.9801.
    score += n * n;
    curSpeed = curSpeed * 0.99f;
}

bool UTetris::IsRowEmpty(int irow) const
{
    for (int32_t value : aTable[irow])
        if (value != 0)
            return false;
    return true;
}

// True only when the piece has locked. Update then skips input for that frame, so a press meant
// for the old piece does not move the new one.
bool UTetris::FallStep()
{
    fDeltaTime += engine::Time::deltaTime();
    if (fDeltaTime > fCurSpeed) {
        // One row at most per frame; what is left of a long frame carries over.
        fDeltaTime -= fCurSpeed;
        if (CanMoveTo(curCellCol, curCellRow + 1)) {
            curCellRow += 1;
        } else {
            DoSetCurCellDown();
            return true;
        }
    }
    return false;
}

std::string UTetris::GetContent(int cellContent) const
{
    return cellContent == 0 ? std::string() : std::to_string(cellContent);
}

void UTetris::Update()
{
    if (!bStart || bGameOver || bPause)
        return;
    if (FallStep())
        return;
    HandlePointer();
    HandleKeys();
}

void UTetris::HandlePointer()
{
    // The game's screen is the safe area: its sizes, and pointer positions from its corner.
    const engine::Rect safe = engine::Screen::safeArea();
    const int W = static_cast<int>(safe.width);
    const int H = static_cast<int>(safe.height);
    if (Input::GetMouseButtonDown(0)) {
        const engine::Vector2 p = Input::mousePosition() - engine::Vector2{safe.x, safe.y};
        if (p.y < H * 0.2f) {
            // The bottom band: fast drop on the left half, a turn on the right.
            if (p.x < W / 2)
                DoSpeedUp();
            else
                DoTransform();
        } else if (p.y < H - 90) {
            // Three cells into the piece's box splits a move left from a move right.
            if (p.x < 150 + 30 * curCellCol)
                DoLeft();
            else
                DoRight();
        }
    } else if (Input::GetMouseButtonUp(0)) {
        DoSpeedRestore();
    }
}

void UTetris::HandleKeys()
{
    // The tests are independent, so keys pressed in the same frame act one after another, in this
    // order.
    if (Input::GetKeyDown(Key::A) || Input::GetKeyDown(Key::Left))
        DoLeft();
    if (Input::GetKeyDown(Key::D) || Input::GetKeyDown(Key::Right))
        DoRight();
    if (Input::GetKeyDown(Key::W) || Input::GetKeyDown(Key::Up))
        DoTransform();
    if (Input::GetKeyDown(Key::S) || Input::GetKeyDown(Key::Down))
        DoSpeedUp();
    if (Input::GetKeyUp(Key::S) || Input::GetKeyUp(Key::Down))
        DoSpeedRestore();
}

void UTetris::OnGUI()
{
    using engine::Gui;
    using engine::Rect;
    // The game's screen is the safe area: its sizes, and every rectangle from its top-left corner.
    const Rect safe = engine::Screen::safeArea();
    const int W = static_cast<int>(safe.width);
    const int H = static_cast<int>(safe.height);
    const float left = safe.x;
    const float top = engine::Screen::height() - safe.y - safe.height;
    const auto at = [left, top](float x, float y, float width, float height) { return Rect{left + x, top + y, width, height}; };
    const Rect centreButton = at(W / 2 - 100, H / 2 - 40, cButtonWidth, cButtonHeight);

    if (!bStart) {
        if (Gui::Button(centreButton, "Start"))
            DoStart();
        Gui::Label(at(W / 2 - 200, H / 2 + 45, 400, H / 2),
                   "点击屏幕操作，点击当前下落的形状的左侧左移，点击右侧右移。");
        return;
    }

    if (Gui::Button(at(W - 205, 5, cButtonWidth, cButtonHeight), bPause ? "Continue" : "Pause"))
        bPause = !bPause;
    Gui::Label(at(5, 5, W, 30), "Score:" + std::to_string(score));
    Gui::Label(at(5, 35, W, 30), "Line:" + std::to_string(lineCount));
    Gui::Label(at(5, H * 0.45f, 100, 20), "Left");
    Gui::Label(at(W - 30, H * 0.45f, 100, 20), "Right");
    // The bottom band of the pointer controls: a rule across, and one down its middle.
    Gui::Box(at(0, H * 0.8f, W, 2), "");
    Gui::Box(at(W / 2 - 1, H * 0.8f + 2, 2, H * 0.2f), "");
    Gui::Label(at(W / 4, H * 0.9f, 100, 20), "Down");
    Gui::Label(at((W / 4) * 3, H * 0.9f, 100, 20), "Transform");

    const auto cellRect = [&](int row, int col) { return at(cLeft + cSize * col, cTop + cSize * row, cSize, cSize); };
    for (int r = 0; r < cRow; ++r)
        for (int c = 0; c < cCol; ++c) {
            Gui::Box(cellRect(r, c), "");
            if (aTable[r][c] != 0)
                Gui::Box(cellRect(r, c), GetContent(aTable[r][c]));
        }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if ((*curCell)[i][j] != 0 && curCellRow + i >= 0)
                Gui::Box(cellRect(curCellRow + i, curCellCol + j), GetContent((*curCell)[i][j]));
    // The next piece stands beside the well, in the rows of its top.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if ((*nextCell)[i][j] != 0)
                Gui::Box(at(375 + cSize * j, cTop + cSize * i, cSize, cSize), GetContent((*nextCell)[i][j]));

    if (bGameOver && Gui::Button(centreButton, "Restart"))
        DoStart();
}

} // namespace game
