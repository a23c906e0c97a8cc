#include "engine/automation/Json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace engine {
namespace {

TEST(AutomationJsonTest, ObjectsKeepInsertionOrderAndSetReplacesInPlace)
{
    Json object = Json::Object();
    object.Set("zeta", 1).Set("alpha", 2).Set("mid", 3);
    object.Set("zeta", "again");
    EXPECT_EQ(object.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(object["zeta"].AsString(), "again");
    EXPECT_TRUE(object["missing"].IsNull());
}

TEST(AutomationJsonTest, DumpLayout)
{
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
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "{a: 1}", "01", "1.", "-", "tru", "\"open", "\"\\x\"",
                             "\"\\ud83d\"", "[1] [2]", "nul", "\"raw\nnewline\"", "{\"a\":1,}"})
        EXPECT_FALSE(Json::Parse(text)) << text;
    EXPECT_FALSE(Json::Parse(std::string(300, '[') + std::string(300, ']'))) << "nesting is bounded";
}

} // namespace
} // namespace engine
