// The GUI font must show every character of the classic game's texts, the Chinese instruction too.

#include <gtest/gtest.h>

#include "tests/game/ClassicTestSupport.h"

namespace game::tests {
namespace {

TEST_F(ClassicTest, GuiFontShowsTheChineseInstructionAndTheLatinTexts)
{
    std::string instruction;
    for (const auto& e : NextLayout())
        if (e.kind == engine::Gui::Element::Kind::Label)
            instruction = e.text;
    ASSERT_FALSE(instruction.empty());
    EXPECT_TRUE(Screen().Layer().CanShow(instruction))
        << "assets/fonts/cjk-subset.ttf lacks some of its characters: run tools/make_cjk_font.sh";
    EXPECT_TRUE(Screen().Layer().CanShow("Start Pause Continue Restart Score:0123456789 Line: Left Right Down Transform"));
}

} // namespace
} // namespace game::tests
