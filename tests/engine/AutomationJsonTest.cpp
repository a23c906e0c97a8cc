/*
 * Checks the Json value type from both sides: values are built, written with Dump and compared
 * with exact text, and text is read back with Parse. Parse returns an empty optional for malformed
 * input, so a test asserts the result before using it. Objects keep their keys in insertion order,
 * which makes the dumped text predictable enough to compare as a whole.
 */
#include "engine/automation/Json.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

namespace engine {
namespace {

TEST(AutomationJsonTest, ObjectsKeepInsertionOrderAndSetReplacesInPlace)
{
    Json object = Json::Object();
    object.Set("zeta", 1).Set("alpha", 2).Set("mid", 3);
    // Replacing a value changes its type from number to string but leaves the key in first place;
    // removing and adding it again would move it to the end.
    object.Set("zeta", "again");
    EXPECT_EQ(object.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(object["zeta"].AsString(), "again");
    EXPECT_TRUE(object["missing"].IsNull());
}

TEST(AutomationJsonTest, DumpLayout)
{
    // An array of plain values stays on one line, while one that holds arrays puts each element on
    // its own line. Empty arrays and objects are closed at once, even when nested.
    Json board = Json::Array();
    board.Push(Json::Array());
    Json column = Json::Array();
    for (int v : {-1, 0, 6})
        column.Push(v);
    board.Push(column);
    Json dump = Json::Object();
    dump.Set("board", board).Set("empty", Json::Object()).Set("flag", true).Set("none", Json());
    EXPECT_EQ(dump.Dump(), "{\n"
                           "  \"board\": [\n"
                           "    [],\n"
                           "    [-1, 0, 6]\n"
                           "  ],\n"
                           "  \"empty\": {},\n"
                           "  \"flag\": true,\n"
                           "  \"none\": null\n"
                           "}");
}

TEST(AutomationJsonTest, ScalarsAreWrittenExactly)
{
    struct Case {
        Json value;
        const char* text;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers must be kept apart
    // from doubles. 18.0 / 60.0 must print as the short 0.3, and infinity becomes null because
    // JSON has no way to write it.
    const Case cases[] = {
        {Json(0.3), "0.3"},
        {Json(18.0 / 60.0), "0.3"},
        {Json(2.0), "2"},
        {Json(-1e-7), "-1e-07"},
        {Json(std::numeric_limits<double>::infinity()), "null"},
        {Json(int64_t{9007199254740993}), "9007199254740993"},
        {Json(size_t{7}), "7"},
        {Json(false), "false"},
        {Json("tab\there \"quoted\" back\\slash\n\x01"), "\"tab\\there \\\"quoted\\\" back\\\\slash\\n\\u0001\""},
        {Json("分数"), "\"分数\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.Dump(), c.text);
}

// Text from the outside (a key or a log line holding any bytes) never makes the dump invalid: what is
// not UTF-8 becomes U+FFFD, what is stays as it is.
TEST(AutomationJsonTest, BytesThatAreNotUtf8BecomeTheReplacementCharacter)
{
    struct Case {
        std::string text;
        std::string dumped;
    };
    // Bad bytes are replaced one by one: \xed\xa0\x80 would encode the surrogate U+D800, which
    // UTF-8 forbids, and gives three replacement characters. A stray \x80 after a valid é leaves
    // the é untouched.
    const Case cases[] = {
        {"ok \xff end", "\"ok \xEF\xBF\xBD end\""},
        {"\xc3", "\"\xEF\xBF\xBD\""},
        {"\xed\xa0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"é\x80", "\"é\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        Json object = Json::Object();
        // The same bytes serve as key and value, so keys must be cleaned as well or the dump could
        // not be parsed back.
        object.Set(c.text, c.text);
        EXPECT_EQ(Json(c.text).Dump(), c.dumped);
        std::optional<Json> back = Json::Parse(object.Dump());
        ASSERT_TRUE(back) << object.Dump();
        EXPECT_EQ(back->Keys().size(), 1u);
    }
}

TEST(AutomationJsonTest, AnObjectOfSettingsKeepsTheirOrder)
{
    const std::map<std::string, int32_t> settings = {{"CoinsNum", 500}, {"a", -1}, {"tutrial", 1}};
    const Json object = Json::Object(settings);
    // A std::map is sorted by byte value, so the capital C of "CoinsNum" (0x43) comes before "a"
    // (0x61).
    EXPECT_EQ(object.Keys(), (std::vector<std::string>{"CoinsNum", "a", "tutrial"}));
    EXPECT_EQ(object["a"].AsInt(), -1);
    EXPECT_EQ(Json::Object(std::map<std::string, int32_t>{}).Dump(), "{}");
}

TEST(AutomationJsonTest, ParseReadsWhatDumpWrites)
{
    Json piece = Json::Object();
    piece.Set("shape", 3).Set("speed", 0.125).Set("caption", "Drag \"here\"\n→").Set("ok", false);
    Json blocks = Json::Array();
    blocks.Push(Json::Object().Set("x", 1).Set("y", -2));
    piece.Set("blocks", blocks);
    std::optional<Json> back = Json::Parse(piece.Dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, piece);
    EXPECT_EQ((*back)["blocks"][0]["y"].AsInt(), -2);

    std::optional<Json> escaped = Json::Parse(R"(["\u00e9\ud83d\ude00\/", 1E2, -0.5e-1])");
    ASSERT_TRUE(escaped);
    EXPECT_EQ((*escaped)[0].AsString(), "é😀/");
    EXPECT_EQ((*escaped)[1].AsDouble(), 100);
    EXPECT_EQ((*escaped)[2].AsDouble(), -0.05);
}

TEST(AutomationJsonTest, ParseRefusesMalformedText)
{
    // Among these are a number with a leading zero, a high surrogate without its partner, a second
    // value after the first and an unescaped line break inside a string.
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "{a: 1}", "01", "1.", "-", "tru", "\"open", "\"\\x\"",
                             "\"\\ud83d\"", "[1] [2]", "nul", "\"raw\nnewline\"", "{\"a\":1,}"})
        EXPECT_FALSE(Json::Parse(text)) << text;
    // The brackets balance, so only the depth of 300 can make this fail. A limit keeps deep input
    // from using up the stack of a recursive parser.
    EXPECT_FALSE(Json::Parse(std::string(300, '[') + std::string(300, ']'))) << "nesting is bounded";
}

} // namespace
} // namespace engine
