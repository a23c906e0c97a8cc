// A posted body read as a game's log: each intent's text, and every way a body can fail to be a log.

#include <gtest/gtest.h>

#include "server/ApiError.h"
#include "server/GameLog.h"

namespace server::tests {
namespace {

using Kind = LoggedIntent::Kind;

TEST(GameLogTest, EachIntentReadsAsItsTextAndBack)
{
    const std::vector<std::pair<std::string, LoggedIntent>> intents = {
        {"left", {Kind::left, {}, {}}},
        {"right", {Kind::right, {}, {}}},
        {"turn", {Kind::turn, {}, {}}},
        {"drop", {Kind::drop, {}, {}}},
        {"rise", {Kind::rise, {}, {}}},
        {"reward", {Kind::reward, {}, {}}},
        {"destroy 6 10", {Kind::destroy, {6, 10}, {}}},
        {"exchange 0 1 2 3", {Kind::exchange, {0, 1}, {2, 3}}},
    };
    for (const auto& [text, intent] : intents) {
        LoggedIntent read;
        EXPECT_TRUE(GameLog::DecodeIntent(text, read)) << text;
        EXPECT_EQ(read, intent) << text;
        EXPECT_EQ(GameLog::EncodeIntent(intent), text);
    }
    for (const char* bad : {"", "Left", "left ", " left", "drop 1", "destroy", "destroy 1", "destroy 1 2 3", "destroy 7 0",
                            "destroy 0 11", "destroy -1 0", "destroy +1 0", "destroy 1  2", "exchange 0 0 1",
                            "destroy 99999999999 0", "turn\n"}) {
        LoggedIntent read;
        EXPECT_FALSE(GameLog::DecodeIntent(bad, read)) << bad;
    }
}

TEST(GameLogTest, ABodyThatIsNoLogIsRefusedSayingWhy)
{
    struct Case {
        const char* body;
        int status;
        const char* code;
    };
    for (const Case& test : {Case{"", 400, "bad_json"}, Case{"[]", 400, "bad_json"}, Case{"{\"wallet\": 5", 400, "bad_json"},
                             Case{R"({"wallet": "500", "intents": []})", 400, "bad_wallet"},
                             Case{R"({"wallet": 1000000001, "intents": []})", 400, "bad_wallet"},
                             Case{R"({"wallet": 18446744073709551615, "intents": []})", 400, "bad_wallet"},
                             Case{R"({"wallet": 0, "intents": {}})", 400, "bad_log"},
                             Case{R"({"wallet": 0, "intents": ["drop", null]})", 400, "bad_log"}}) {
        try {
            GameLog::Decode(test.body);
            ADD_FAILURE() << test.body;
        } catch (const ApiError& refused) {
            EXPECT_EQ(refused.status, test.status) << test.body;
            EXPECT_EQ(refused.code, test.code) << test.body;
        }
    }
}

TEST(GameLogTest, ALogReadsBackAsItWasWrittenWhateverElseTheBodyHolds)
{
    GameLog log;
    log.wallet = 1000000000;
    log.intents = {{Kind::left, {}, {}}, {Kind::exchange, {1, 2}, {3, 4}}, {Kind::drop, {}, {}}};
    const GameLog read = GameLog::Decode(log.Encode());
    EXPECT_EQ(read.wallet, log.wallet);
    EXPECT_EQ(read.intents, log.intents);
    const GameLog claimed = GameLog::Decode(R"({"score": 99999, "wallet": 0, "intents": ["drop"], "turns": 1})");
    EXPECT_EQ(claimed.intents.size(), 1u);
}

} // namespace
} // namespace server::tests
