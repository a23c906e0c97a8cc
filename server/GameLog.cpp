#include "server/GameLog.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>

#include "game/board/Board.h"
#include "server/ApiError.h"

namespace server {

namespace {

using game::Intent;
using game::IntentKind;
using game::ToolClass;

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
                                         {"reward", IntentKind::Reward, GameLog::RewardCoins, 0}}};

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

bool ReadCell(std::string_view text, size_t& at, game::BoardCell& cell)
{
    return ReadNumber(text, at, cell.x) && ReadNumber(text, at, cell.y) && game::Board::Inside(cell);
}

[[noreturn]] void Refuse(const std::string& code, const std::string& why)
{
    throw ApiError(400, code, why);
}

} // namespace

bool GameLog::DecodeIntent(std::string_view text, Intent& intent)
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

std::string GameLog::EncodeIntent(const Intent& intent)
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

GameLog GameLog::Decode(std::string_view body)
{
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object())
        Refuse("bad_json", "the body is not a JSON object");
    GameLog log;
    const auto wallet = json.find("wallet");
    if (wallet == json.end() || !wallet->is_number_integer())
        Refuse("bad_wallet", "\"wallet\" must be the whole number of coins the game started with");
    if (wallet->is_number_unsigned() ? wallet->get<uint64_t>() > MaxWallet
                                     : wallet->get<int64_t>() < 0 || wallet->get<int64_t>() > MaxWallet)
        Refuse("bad_wallet", "\"wallet\" must be from 0 to " + std::to_string(MaxWallet) + " coins");
    log.wallet = wallet->get<int64_t>();
    const auto intents = json.find("intents");
    if (intents == json.end() || !intents->is_array())
        Refuse("bad_log", "\"intents\" must be the list of the game's intents");
    if (intents->size() > MaxIntents)
        throw ApiError(413, "too_many_intents", "a log holds at most " + std::to_string(MaxIntents) + " intents");
    log.intents.reserve(intents->size());
    for (size_t i = 0; i < intents->size(); ++i) {
        const nlohmann::json& entry = (*intents)[i];
        Intent intent;
        if (!entry.is_string() || !DecodeIntent(entry.get_ref<const std::string&>(), intent))
            Refuse("bad_log", "intent " + std::to_string(i) + " is not an intent of the game");
        log.intents.push_back(intent);
    }
    return log;
}

std::string GameLog::Encode() const
{
    nlohmann::json list = nlohmann::json::array();
    for (const Intent& intent : intents)
        list.push_back(EncodeIntent(intent));
    return nlohmann::json{{"wallet", wallet}, {"intents", std::move(list)}}.dump();
}

} // namespace server
