// The words a game's log holds: each intent's text and back, and the texts that are no intent.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/board/IntentText.h"

namespace game {
namespace {

TEST(IntentTextTest, EachIntentReadsAsItsTextAndBack)
{
    const std::vector<std::pair<std::string, Intent>> intents = {
        {"left", Intent::Move(-1)},
        {"right", Intent::Move(1)},
        {"turn", Intent::Turn()},
        {"drop", Intent::Drop()},
        {"pick destroy", Intent::Pick(ToolClass::DestroyBlock)},
        {"pick exchange", Intent::Pick(ToolClass::ExchangeBlock)},
        {"destroy 6 10", Intent::Destroy({6, 10})},
        {"exchange 0 1 2 3", Intent::Exchange({0, 1}, {2, 3})},
        {"rise", Intent::Rise()},
        {"reward", Intent::Reward(IntentText::RewardCoins)},
    };
    for (const auto& [text, intent] : intents) {
        Intent read;
        EXPECT_TRUE(IntentText::Decode(text, read)) << text;
        EXPECT_EQ(read, intent) << text;
        EXPECT_EQ(IntentText::Encode(intent), text);
    }
    // A claimed reward of more coins is still one video's.
    EXPECT_EQ(IntentText::Encode(Intent::Reward(100000)), "reward");
    for (const char* bad : {"", "Left", "left ", " left", "drop 1", "destroy", "destroy 1", "destroy 1 2 3", "destroy 7 0",
                            "destroy 0 11", "destroy -1 0", "destroy +1 0", "destroy 1  2", "exchange 0 0 1",
                            "destroy 99999999999 0", "turn\n", "pick", "pick none", "reward 5000", "destroy3 4"}) {
        Intent read;
        EXPECT_FALSE(IntentText::Decode(bad, read)) << bad;
    }
}

} // namespace
} // namespace game
