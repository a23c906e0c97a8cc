/*
 * Feeds argument lists to CommandLine::Parse and checks both halves of its contract: an empty
 * string means success, with the values left in the object's fields, and anything else is the
 * error text. Each parse starts from a fresh CommandLine, so no value carries over from one
 * argument list to the next.
 */
#include "engine/automation/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(AutomationCommandLineTest, ReadsEveryFlag)
{
    CommandLine options;
    // The seed is 2^64 - 1, the largest uint64_t, so reading it through a signed or floating type
    // would fail here. --setting may be repeated, and a name may hold a blank inside it.
    ASSERT_EQ(options.Parse({"--data-dir", "/tmp/d", "--scene", "2", "--seed", "18446744073709551615", "--setting",
                             "CoinsNum=-5", "--setting", "a b=0", "--headless", "--script", "s.txt"}),
              "");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.scene, 2);
    EXPECT_EQ(options.seed, 18446744073709551615ull);
    // The pairs stay in the order they were given.
    EXPECT_EQ(options.settings, (std::vector<std::pair<std::string, int32_t>>{{"CoinsNum", -5}, {"a b", 0}}));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.autoplay);
    EXPECT_FALSE(options.games);
}

TEST(AutomationCommandLineTest, AutoplayPlaysOnOrForAGivenNumberOfGames)
{
    CommandLine endless;
    ASSERT_EQ(endless.Parse({"--headless", "--autoplay", "--seed", "4", "--scene", "1"}), "");
    EXPECT_TRUE(endless.autoplay);
    // Without --games the count is unset, which is how endless play differs from a counted run.
    EXPECT_FALSE(endless.games);
    CommandLine counted;
    ASSERT_EQ(counted.Parse({"--games", "20", "--autoplay"}), "");
    EXPECT_TRUE(counted.autoplay);
    EXPECT_EQ(counted.games, 20);
}

TEST(AutomationCommandLineTest, BadFlagsGiveOneLine)
{
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Range cases sit one past the limit: 18446744073709551616 is 2^64 and 2147483648 is 2^31. A
    // setting's name may not be empty, start with a blank or hold a control character.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", "-1"}, "--scene takes"},
        {{"--scene", "1x"}, "--scene takes"},
        {{"--seed", "-3"}, "--seed takes"},
        {{"--seed", "18446744073709551616"}, "--seed takes"},
        {{"--setting", "CoinsNum"}, "--setting takes"},
        {{"--setting", "=4"}, "--setting takes"},
        {{"--setting", "k=2147483648"}, "--setting takes"},
        {{"--setting", "k=1.5"}, "--setting takes"},
        {{"--setting", " k=1"}, "--setting takes"},
        {{"--setting", "k\t=1"}, "--setting takes"},
        {{"--setting", "k\n=1"}, "--setting takes"},
        {{"--bogus\nflag"}, "unknown flag --bogus\\x0aflag (see --help)"},
        {{"stray\r"}, "unexpected argument \"stray\\x0d\""},
        {{"--data-dir", ""}, "--data-dir needs"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--autoplay", "--games", "0"}, "--games takes"},
        {{"--autoplay", "--games", "two"}, "--games takes"},
        {{"--games", "3"}, "give --autoplay too"},
    };
    for (const Case& c : cases) {
        CommandLine options;
        std::string error = options.Parse(c.args);
        // Only a fragment has to match, so the rest of the wording may change.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.args[0] << ": " << error;
        // A line break in an argument must come out escaped, as \x0a, to keep the error on one
        // line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

} // namespace
} // namespace engine
