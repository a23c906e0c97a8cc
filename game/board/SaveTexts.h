#pragma once

#include <string>
#include <vector>

namespace game {

// The texts of a save file's elements that hold a game, as the file holds them: cells in save order (columns
// left to right, each from row 0 up to the top spawn row), one token a cell or a piece block, each token
// followed by one space.
struct SaveTexts {
    // "1 " where a block stands, "0 " where none.
    std::string BlockState;
    // The block's value where one stands, "-1 " where none.
    std::string BlockColor;
    std::string Score;
    // The shape of the piece in play.
    std::string BlockIndex;
    // The values of the piece's blocks, in block order.
    std::string CreateBlockListColor;
    // The price of the exchange tool, and of the destroy tool.
    std::string ExchangeNum;
    std::string DelNum;

    // Splits a text at every single space: two spaces in a row give an empty token between them, a trailing
    // space an empty last token.
    static std::vector<std::string> Split(const std::string& text)
    {
        std::vector<std::string> tokens;
        size_t start = 0;
        for (size_t space = text.find(' '); space != std::string::npos; space = text.find(' ', start)) {
            tokens.push_back(text.substr(start, space - start));
            start = space + 1;
        }
        tokens.push_back(text.substr(start));
        return tokens;
    }
};

} // namespace game
