/*
 * Converts a game log between its JSON body and a GameLog. Decode checks the wallet, then the
 * list's length, then each intent, and the first fault throws an ApiError, so a caller gets either
 * a whole log or none. Encode writes the same two fields that Decode reads.
 */
#include "server/GameLog.h"

#include <nlohmann/json.hpp>

#include "game/board/IntentText.h"
#include "server/ApiError.h"

namespace server {

namespace {

[[noreturn]] void Refuse(const std::string& code, const std::string& why)
{
    throw ApiError(400, code, why);
}

} // namespace

GameLog GameLog::Decode(std::string_view body)
{
    // With exceptions turned off, malformed text parses to a discarded value, which fails the
    // object test like a bare array or number.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object())
        Refuse("bad_json", "the body is not a JSON object");
    GameLog log;
    const auto wallet = json.find("wallet");
    if (wallet == json.end() || !wallet->is_number_integer())
        Refuse("bad_wallet", "\"wallet\" must be the whole number of coins the game started with");
    // The parser stores non-negative integers as unsigned, so they are compared as uint64_t; the
    // signed branch catches negatives such as -1.
    if (wallet->is_number_unsigned() ? wallet->get<uint64_t>() > MaxWallet
                                     : wallet->get<int64_t>() < 0 || wallet->get<int64_t>() > MaxWallet)
        Refuse("bad_wallet", "\"wallet\" must be from 0 to " + std::to_string(MaxWallet) + " coins");
    log.wallet = wallet->get<int64_t>();
    const auto intents = json.find("intents");
    if (intents == json.end() || !intents->is_array())
        Refuse("bad_log", "\"intents\" must be the list of the game's intents");
    // Checked before the reserve and the loop, so an oversized list costs no decoding.
    if (intents->size() > MaxIntents)
        throw ApiError(413, "too_many_intents", "a log holds at most " + std::to_string(MaxIntents) + " intents");
    log.intents.reserve(intents->size());
    for (size_t i = 0; i < intents->size(); ++i) {
        const nlohmann::json& entry = (*intents)[i];
        game::Intent intent;
        // The position in the message counts from 0.
        if (!entry.is_string() || !game::IntentText::Decode(entry.get_ref<const std::string&>(), intent))
            Refuse("bad_log", "intent " + std::to_string(i) + " is not an intent of the game");
        log.intents.push_back(intent);
    }
    return log;
}

std::string GameLog::Encode() const
{
    nlohmann::json list = nlohmann::json::array();
    for (const game::Intent& intent : intents)
        list.push_back(game::IntentText::Encode(intent));
    return nlohmann::json{{"wallet", wallet}, {"intents", std::move(list)}}.dump();
}

} // namespace server
