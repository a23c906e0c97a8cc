#pragma once

// Boards laid out for the benchmarks: the game of the active scene given a board, as a resumed save gives
// it, and shown; and the player's moves that start a turn.

#include <cstdlib>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/board/BlockCreator.h"
#include "game/board/GameDate.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/board/SaveTexts.h"
#include "game/scenes/GameScene.h"

namespace bench {

// The owner of the active game scene.
inline game::GameScene& Scene() { return *engine::Runtime::Current().scene().FindActive<game::GameScene>(); }

// The game of the active scene takes a board where VALUE(x, y) stands in each cell (-1: none) and a piece of
// one block of value PIECE, and the scene shows it.
template <class ValueOf>
void SetGame(ValueOf value, int piece = 0)
{
    game::SaveTexts texts;
    for (int x = 0; x < game::GameDate::width; ++x)
        for (int y = 0; y < game::GameDate::height + game::GameDate::blockWidth; ++y) {
            const int v = value(x, y);
            texts.BlockState += v < 0 ? "0 " : "1 ";
            texts.BlockColor += std::to_string(v) + " ";
        }
    texts.Score = "0";
    texts.BlockIndex = "0";
    texts.CreateBlockListColor = std::to_string(piece) + " ";
    texts.ExchangeNum = "100";
    texts.DelNum = "100";
    std::string why;
    if (!Scene().table->Setup().Load(texts, why))
        std::abort();
    Scene().mapManager->ShowGame();
}

// An empty board, the piece a block of value 0.
inline void ClearBoard()
{
    SetGame([](int, int) { return -1; });
}

// Moves the one-block piece in play to COLUMN and drops it: the turn begins to be shown.
inline void DropInto(int column)
{
    game::MainControl& control = *Scene().mainControl;
    const int from = Scene().table->Game().GetPiece().CellOf(1).x;
    for (int x = from; x != column; x += column > from ? 1 : -1)
        control.MoveBlock(column > from ? 1 : -1);
    control.isDrop = false;
    control.DropBlock();
}

// The screen point of the centre of cell (X, Y).
inline engine::Vector2 CellPoint(int x, int y)
{
    return engine::Camera::main()->WorldToScreenPoint(Scene().mapManager->CellPosition(x, y));
}

// No turn is being shown.
inline bool TurnShown() { return Scene().table->Game().GetPhase() == game::Phase::ready; }

} // namespace bench
