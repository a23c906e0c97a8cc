// The game binary driven from the title by scripts, as the automation contract promises: the theme and
// tutorial flows across scenes and app runs, and Escape on the title ending the process with status 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/Json.h"
#include "tests/game/ScriptRunTest.h"

namespace game::tests {
namespace {

constexpr int title = 0;

class TitleScriptTest : public ScriptRunTest {
protected:
    // Runs the lines from the title on the test's data directory.
    Outcome Run(const std::vector<std::string>& lines) { return RunScript(title, lines); }
};

TEST_F(TitleScriptTest, EscapeOnTheTitleEndsTheRunAtOnce)
{
    Outcome run = Run({"frames 2", "dump", "key Escape", "dump"});
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(run.written[0]);
    EXPECT_EQ(run.dumps[0]["scene"]["name"].AsString(), "Title");
    EXPECT_FALSE(run.written[1]) << "commands after the quit still ran";
}

TEST_F(TitleScriptTest, ThemeAndTutorialAcrossScenesAndRuns)
{
    Outcome first = Run({"frames 2", "click SetTheme3", "dump", "click LoadScene1", "wait 3.1", "dump"});
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.dumps[0]["title"]["themeIndex"].AsInt(), 0) << "the running title changed its theme";
    EXPECT_EQ(first.dumps[0]["settings"]["themeIndex"].AsInt(), 3);
    const engine::Json& tutorial = first.dumps[1]["game"]["tutorial"];
    EXPECT_TRUE(tutorial["shown"].AsBool());
    EXPECT_EQ(tutorial["caption"].AsString(), "Move Right");
    EXPECT_EQ(tutorial["dir"].AsInt(), 1);

    // The next run starts on the title in the chosen theme; the tutorial has been seen in either game.
    Outcome second = Run({"frames 2", "dump", "click LoadScene2", "frames 3", "dump", "quit"});
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(second.dumps[0]["title"]["themeIndex"].AsInt(), 3);
    EXPECT_FALSE(second.dumps[1]["game"]["tutorial"]["shown"].AsBool());

    // The title's help button brings it back once, in the domino game.
    Outcome third = Run({"frames 2", "click Help", "wait 1.1", "dump", "click ShowPause", "wait 0.5", "click BackHome",
                         "frames 2", "click LoadScene1", "frames 3", "dump"});
    ASSERT_EQ(third.status, 0);
    EXPECT_EQ(third.dumps[0]["scene"]["name"].AsString(), "Domino");
    EXPECT_EQ(third.dumps[0]["game"]["tutorial"]["caption"].AsString(), "Move Left");
    EXPECT_FALSE(third.dumps[1]["game"]["tutorial"]["shown"].AsBool());
}

} // namespace
} // namespace game::tests
