// A posted body read as a game's log, and every way a body can fail to be a log.

#include <gtest/gtest.h>

#include "server/ApiError.h"
#include "server/GameLog.h"

namespace server::tests {
namespace {

using game::Intent;
using game::ToolClass;

TEST(GameLogTest, ABodyThatIsNoLogIsRefusedSayingWhy)
{
    // Each case holds the posted body, then the status and code of the ApiError that Decode must
    // throw for it.
    struct Case {
        const char* body;
        int status;
        const char* code;
    };
    // "[]" is valid JSON but not an object, so it gets the same code as text that does not parse.
    // The wallet 1000000001 is one above the amount the next test accepts, and
    // 18446744073709551615 is 2^64 - 1, which a careless read into int64_t would turn into -1.
    for (const Case& test : {Case{"", 400, "bad_json"}, Case{"[]", 400, "bad_json"}, Case{"{\"wallet\": 5", 400, "bad_json"},
                             Case{R"({"wallet": "500", "intents": []})", 400, "bad_wallet"},
                             Case{R"({"wallet": 1000000001, "intents": []})", 400, "bad_wallet"},
                             Case{R"({"wallet": 18446744073709551615, "intents": []})", 400, "bad_wallet"},
                             Case{R"({"wallet": 0, "intents": {}})", 400, "bad_log"},
                             Case{R"({"wallet": 0, "intents": ["drop", null]})", 400, "bad_log"}}) {
        try {
            GameLog::Decode(test.body);
            // Reached only when Decode returns instead of throwing; without it an accepted body
            // would pass unnoticed.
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
    // The largest wallet a log may hold, so this also pins the upper bound from the accepted side.
    log.wallet = 1000000000;
    log.intents = {Intent::Move(-1), Intent::Pick(ToolClass::ExchangeBlock), Intent::Exchange({1, 2}, {3, 4}), Intent::Drop()};
    const GameLog read = GameLog::Decode(log.Encode());
    EXPECT_EQ(read.wallet, log.wallet);
    EXPECT_EQ(read.intents, log.intents);
    // Keys beside wallet and intents do not make a body bad, and the claimed turns and score have
    // no say in what is read.
    const GameLog claimed = GameLog::Decode(R"({"score": 99999, "wallet": 0, "intents": ["drop"], "turns": 1})");
    EXPECT_EQ(claimed.intents.size(), 1u);
}

} // namespace
} // namespace server::tests
