#pragma once

#include <string>
#include <vector>

#include "game/board/Board.h"
#include "game/board/SaveTexts.h"

namespace game {

// Boards drawn as pictures: one string per row, the top row first and row 0 last; '.' is an empty cell,
// '0'-'9' and 'a'-'z' are values 0 to 35.
inline int PictureValue(char c) { return c >= 'a' ? c - 'a' + 10 : c - '0'; }

inline char PictureChar(int value)
{
    return value < 0 ? '.' : value < 10 ? static_cast<char>('0' + value) : static_cast<char>('a' + value - 10);
}

// The save texts of a game whose board is PICTURE, with a piece of SHAPE whose block values are PIECE (as
// the file writes them: "3 1 "), the tools' prices and a score.
inline SaveTexts PictureTexts(const std::vector<std::string>& picture, int shape = 0, const std::string& piece = "",
                              int exchangePrice = 100, int destroyPrice = 100, int score = 0)
{
    std::vector<std::vector<char>> cells(Board::columns, std::vector<char>(Board::rows, '.'));
    const int height = static_cast<int>(picture.size());
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < static_cast<int>(picture[static_cast<size_t>(r)].size()) && x < Board::columns; ++x)
            cells[static_cast<size_t>(x)][static_cast<size_t>(height - 1 - r)] = picture[static_cast<size_t>(r)][static_cast<size_t>(x)];
    SaveTexts texts;
    for (const auto& column : cells)
        for (char c : column) {
            texts.BlockState += c == '.' ? "0 " : "1 ";
            texts.BlockColor += c == '.' ? "-1 " : std::to_string(PictureValue(c)) + " ";
        }
    texts.Score = std::to_string(score);
    texts.BlockIndex = std::to_string(shape);
    texts.CreateBlockListColor = piece;
    texts.ExchangeNum = std::to_string(exchangePrice);
    texts.DelNum = std::to_string(destroyPrice);
    return texts;
}

// The lowest ROWS rows of a board as a picture, top row first.
inline std::vector<std::string> BoardPicture(const Board& board, int rows)
{
    std::vector<std::string> picture;
    for (int y = rows - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < Board::columns; ++x) {
            const int id = board.At({x, y});
            row += PictureChar(id < 0 ? -1 : board.Value(id));
        }
        picture.push_back(row);
    }
    return picture;
}

} // namespace game
