#include "game/board/IntentText.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "game/board/Board.h"

namespace game {

namespace {

// An intent's word and what it stands for: the kind, the value, and the cells that follow the word.
struct Word {
    std::string_view text;
    IntentKind kind;
    int value;
    int cells;
};

constexpr std::array<Word, 10> Words = {{{"left", IntentKind::Move, -1, 0},
                                         {"right", IntentKind::Move, 1, 0},
                                         {"turn", IntentKind::Turn, 0, 0},
                                         {"drop", IntentKind::Drop, 0, 0},
                                         {"pick destroy", IntentKind::Pick, static_cast<int>(ToolClass::DestroyBlock), 0},
                                         {"pick exchange", IntentKind::Pick, static_cast<int>(ToolClass::ExchangeBlock), 0},
                                         {"destroy", IntentKind::Destroy, 0, 1},
                                         {"exchange", IntentKind::Exchange, 0, 2},
                                         {"rise", IntentKind::Rise, 0, 0},
                                         {"reward", IntentKind::Reward, IntentText::RewardCoins, 0}}};

// The word of an intent, if it has one: a reward of any coins is a "reward".
const Word* WordOf(const Intent& intent)
{
    for (const Word& word : Words)
        if (word.kind == intent.kind && (word.value == intent.value || word.kind == IntentKind::Destroy ||
                                         word.kind == IntentKind::Exchange || word.kind == IntentKind::Reward))
            return &word;
    return nullptr;
}

// The next space-separated number of `text`, from `at` on.
bool ReadNumber(std::string_view text, size_t& at, int& number)
{
    if (at >= text.size() || text[at] != ' ')
        return false;
    ++at;
    const char* begin = text.data() + at;
    const char* end = text.data() + std::min(text.size(), text.find(' ', at));
    const auto [stop, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || stop != end || begin == end || *begin == '-' || *begin == '+')
        return false;
    at = static_cast<size_t>(end - text.data());
    return true;
}

bool ReadCell(std::string_view text, size_t& at, BoardCell& cell)
{
    return ReadNumber(text, at, cell.x) && ReadNumber(text, at, cell.y) && Board::Inside(cell);
}

} // namespace

bool IntentText::Decode(std::string_view text, Intent& intent)
{
    for (const Word& word : Words) {
        // A word with cells is followed by a space; one without ends the text.
        if (!text.starts_with(word.text) || (word.cells == 0 && text.size() != word.text.size()))
            continue;
        intent = Intent{word.kind, word.value, {}, {}};
        size_t at = word.text.size();
        if (word.cells >= 1 && !ReadCell(text, at, intent.first))
            return false;
        if (word.cells >= 2 && !ReadCell(text, at, intent.second))
            return false;
        return at == text.size();
    }
    return false;
}

std::string IntentText::Encode(const Intent& intent)
{
    const Word* word = WordOf(intent);
    if (!word)
        return {};
    std::string text(word->text);
    if (word->cells >= 1)
        text += " " + std::to_string(intent.first.x) + " " + std::to_string(intent.first.y);
    if (word->cells >= 2)
        text += " " + std::to_string(intent.second.x) + " " + std::to_string(intent.second.y);
    return text;
}

} // namespace game
