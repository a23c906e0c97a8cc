/*
 * Records which board cell a tile stands for; Block::GetPos reads it.
 */
#include "game/board/Background.h"

namespace game {

void Background::SetPos(int x, int y)
{
    xPos = x;
    yPos = y;
}

} // namespace game
