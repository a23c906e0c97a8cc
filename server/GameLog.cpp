#include "server/GameLog.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>

#include "game/board/Board.h"
#include "server/ApiError.h"

namespace server {

namespace {

using Kind = LoggedIntent::Kind;

struct Word {
    Kind kind;
    std::string_view text;
    // The cells the word takes after it.
    int cells;
};

constexpr std::array<Word, 8> Words = {{{Kind::left, "left", 0},
                                        {Kind::right, "right", 0},
                                        {Kind::turn, "turn", 0},
                                        {Kind::drop, "drop", 0},
                                        {Kind::destroy, "destroy", 1},
                                        {Kind::exchange, "exchange", 2},
                                        {Kind::rise, "rise", 0},
                                        {Kind::reward, "reward", 0}}};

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

bool GameLog::DecodeIntent(std::string_view text, LoggedIntent& intent)
{
    const std::string_view head = text.substr(0, text.find(' '));
    for (const Word& word : Words) {
        if (word.text != head)
            continue;
        intent = LoggedIntent{word.kind, {}, {}};
        size_t at = head.size();
        if (word.cells >= 1 && !ReadCell(text, at, intent.cell))
            return false;
        if (word.cells >= 2 && !ReadCell(text, at, intent.other))
            return false;
        return at == text.size();
    }
    return false;
}

std::string GameLog::EncodeIntent(const LoggedIntent& intent)
{
    for (const Word& word : Words) {
        if (word.kind != intent.kind)
            continue;
        std::string text(word.text);
        if (word.cells >= 1)
            text += " " + std::to_string(intent.cell.x) + " " + std::to_string(intent.cell.y);
        if (word.cells >= 2)
            text += " " + std::to_string(intent.other.x) + " " + std::to_string(intent.other.y);
        return text;
    }
    return {};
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
        LoggedIntent intent;
        if (!entry.is_string() || !DecodeIntent(entry.get_ref<const std::string&>(), intent))
            Refuse("bad_log", "intent " + std::to_string(i) + " is not an intent of the game");
        log.intents.push_back(intent);
    }
    return log;
}

std::string GameLog::Encode() const
{
    nlohmann::json list = nlohmann::json::array();
    for (const LoggedIntent& intent : intents)
        list.push_back(EncodeIntent(intent));
    return nlohmann::json{{"wallet", wallet}, {"intents", std::move(list)}}.dump();
}

} // namespace server
