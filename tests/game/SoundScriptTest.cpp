// The game's sounds as the audio dump lists them: which effects a drop, a chain and a game over start, the
// settings panel's switches stored and obeyed, the music held in the background, and a run with no sound
// device at all.

#include "tests/game/ScriptRunTest.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace game::tests {
namespace {

using engine::Json;

constexpr int title = 0;
constexpr int domino = 1;
constexpr int number = 2;

class SoundScriptTest : public ScriptRunTest {};

// The names of the effects a dump lists, oldest first.
std::vector<std::string> Played(const Json& dump)
{
    std::vector<std::string> names;
    const Json& played = dump["audio"]["played"];
    for (size_t i = 0; i < played.Size(); ++i)
        names.push_back(played[i]["name"].AsString());
    return names;
}

// Gives the frame of the first effect called NAME, or -1 if the dump does not list it. For an
// effect played twice this is the earlier frame.
int64_t FrameOf(const Json& dump, const std::string& name)
{
    const Json& played = dump["audio"]["played"];
    for (size_t i = 0; i < played.Size(); ++i)
        if (played[i]["name"].AsString() == name)
            return played[i]["frame"].AsInt();
    return -1;
}

bool Lists(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(SoundScriptTest, AMoveATurnAndADropSoundAndTheLandingFollowsTheFall)
{
    // The three swipes ask for the move, the turn and the drop in that order. The landing has no
    // command of its own and happens during the wait.
    std::vector<Json> run = Run(domino, {"wait 0.2", "swipe left", "swipe up", "swipe down", "wait 1", "dump"});
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(Played(run[0]), (std::vector<std::string>{"move", "turn", "drop", "land"}));
    // At 60 frames a second, 0.3 s is 18 frames. The difference means something only if both
    // effects are listed, because a missing one counts as frame -1.
    EXPECT_EQ(FrameOf(run[0], "land") - FrameOf(run[0], "drop"), 18) << "the fall takes 0.3 s";
    EXPECT_TRUE(run[0]["audio"]["sound"].AsBool());
    EXPECT_TRUE(run[0]["audio"]["music"].AsBool());
    EXPECT_TRUE(run[0]["audio"]["musicPlaying"].AsBool());
}

// A piece showing 1 lands on a 1 beside a 2: the two 1s merge into a 2, which falls beside the other 2 and merges
// again, one step higher.
TEST_F(SoundScriptTest, AChainRisesInPitchMergeByMerge)
{
    // The save holds 7 columns of 11 cells, 77 in all, even though the Height written below is 8.
    // A state of 0 with a value of -1 is an empty cell.
    std::vector<std::string> state(77, "0");
    std::vector<std::string> value(77, "-1");
    // Cells are stored column after column, so (x, y) lies at x * 11 + y: (1, 0) is entry 11 and
    // (2, 0) is entry 22. Value 0 is the block showing 1, and value 1 the block showing 2.
    auto put = [&](int x, int y, int v) {
        state[static_cast<size_t>(x * 11 + y)] = "1";
        value[static_cast<size_t>(x * 11 + y)] = std::to_string(v);
    };
    put(1, 0, 0);
    put(2, 0, 1);
    auto join = [](const std::vector<std::string>& tokens) {
        std::string text;
        for (const std::string& token : tokens)
            text += token + " ";
        return text;
    };
    // An ofstream does not create missing directories, and this test writes its save before the
    // game has run.
    std::filesystem::create_directories(Data());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Run reads it. The falling piece comes from CreateBlockListColor; its 0 is the same
    // value as the block put at (1, 0), which is what lets the two merge.
    std::ofstream(Data() / "Number.xml") << "<GameDate>\n  <MapSize>\n    <Width>7</Width>\n    <Height>8</Height>\n"
                                            "  </MapSize>\n  <BlockState>" + join(state) + "</BlockState>\n"
                                            "  <BlockColor>" + join(value) + "</BlockColor>\n  <Score>0</Score>\n"
                                            "  <BlockIndex>0</BlockIndex>\n  <CreateBlockListColor>0 </CreateBlockListColor>\n"
                                            "  <ExchangeNum>100</ExchangeNum>\n  <DelNum>100</DelNum>\n</GameDate>\n";
    std::vector<Json> run = Run(number, {"frames 2", "swipe down", "wait 3", "dump"}, "--setting keyIsGameover=0");
    ASSERT_EQ(run.size(), 1u);
    // Stops here if the board did not chain, so that a wrong setup is not taken for a wrong sound.
    ASSERT_EQ(run[0]["game"]["merges"].AsInt(), 2) << "the board makes a chain of two";
    std::vector<std::string> merges;
    // rfind with position 0 can match only at the start of the name, so this keeps the merge
    // effects and leaves out the drop and the landing.
    for (const std::string& name : Played(run[0]))
        if (name.rfind("merge", 0) == 0)
            merges.push_back(name);
    // The step in the chain is part of the name: the two 1s give merge1, and the 2 they make gives
    // merge2 when it joins the other 2.
    EXPECT_EQ(merges, (std::vector<std::string>{"merge1", "merge2"}));
}

TEST_F(SoundScriptTest, GameOverSoundsAndANewBestIsCelebratedOnceTheAdHasClosed)
{
    std::vector<std::string> script = PlayToGameOver();
    // The two dumps lie on either side of CloseAd. The frames before each give a sound time to
    // start.
    for (const char* line : {"frames 3", "dump", "click CloseAd", "frames 3", "dump"})
        script.push_back(line);
    std::vector<Json> run = Run(domino, script);
    ASSERT_EQ(run.size(), 2u);
    ASSERT_TRUE(run[0]["game"]["isGameover"].AsBool());
    ASSERT_GT(run[0]["game"]["score"].AsInt(), 0) << "a first game's score is a new best";
    EXPECT_TRUE(Lists(Played(run[0]), "gameOver"));
    EXPECT_FALSE(Lists(Played(run[0]), "bestScore")) << "the interstitial is still up";
    // The list keeps effects from earlier in the run. As bestScore was missing from the first
    // dump, it must have started after the ad was closed.
    EXPECT_TRUE(Lists(Played(run[1]), "bestScore"));
}

TEST_F(SoundScriptTest, TheSwitchesAreStoredAndObeyed)
{
    // Opening the settings lists both "panel" and "button". ToggleSound then mutes before its own
    // click would be heard, so the first dump holds just those two. The clicks on ToggleMusic and
    // Close follow in silence, and the second dump has nothing to add.
    std::vector<Json> first =
        Run(title, {"click ShowSettings", "click ToggleSound", "dump", "click ToggleMusic", "click Close:settingsPanel",
                    "dump"});
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]["settings"]["soundOn"].AsInt(), 0);
    EXPECT_FALSE(first[0]["audio"]["sound"].AsBool());
    EXPECT_EQ(Played(first[0]), (std::vector<std::string>{"panel", "button"})) << "the toggle that muted is silent";
    EXPECT_EQ(Played(first[1]), Played(first[0])) << "muted clicks are not heard";
    EXPECT_EQ(first[1]["settings"]["musicOn"].AsInt(), 0);
    EXPECT_FALSE(first[1]["audio"]["music"].AsBool());
    EXPECT_FALSE(first[1]["audio"]["musicPlaying"].AsBool());

    // The next start of the game keeps both off, until the player switches them on again.
    std::vector<Json> second = Run(domino, {"wait 0.2", "swipe down", "wait 1", "dump"});
    ASSERT_EQ(second.size(), 1u);
    // This run is given no settings, so the silence comes from what the first run stored. With
    // sound on, the same drop would list "drop" and "land".
    EXPECT_TRUE(Played(second[0]).empty());
    EXPECT_FALSE(second[0]["audio"]["musicPlaying"].AsBool());
    // Sound is still off when the panel opens, so that click and the panel leave no trace. The two
    // "button" entries are the toggles themselves: ToggleSound is heard because it has just
    // switched the sound on.
    std::vector<Json> third = Run(title, {"click ShowSettings", "click ToggleSound", "click ToggleMusic", "dump"});
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0]["settings"]["soundOn"].AsInt(), 1);
    EXPECT_EQ(third[0]["settings"]["musicOn"].AsInt(), 1);
    EXPECT_EQ(Played(third[0]), (std::vector<std::string>{"button", "button"})) << "heard from the click that switched it on";
    EXPECT_TRUE(third[0]["audio"]["musicPlaying"].AsBool());
}

TEST_F(SoundScriptTest, TheSettingsPanelClosesOverThePausePanelAndThePieceStaysHeld)
{
    // The three dumps show the settings over the pause panel, the pause panel alone again, and the
    // piece after a swipe that should not reach it.
    std::vector<Json> run = Run(domino, {"wait 0.2", "click ShowPause", "wait 0.4", "click ShowSettings", "dump",
                                         "click Close:settingsPanel", "dump", "swipe left", "dump"});
    ASSERT_EQ(run.size(), 3u);
    const Json& buttons = run[0]["buttons"];
    // Looks for the switch among the buttons on offer, which shows that the settings panel did
    // open over the pause panel.
    bool toggles = false;
    for (size_t i = 0; i < buttons.Size(); ++i)
        toggles = toggles || buttons[i].AsString() == "ToggleSound";
    EXPECT_TRUE(toggles);
    EXPECT_TRUE(run[1]["game"]["uiState"].AsBool());
    EXPECT_TRUE(run[1]["game"]["panels"]["pausePanel"].AsBool());
    // Compares the first block's column before and after the swipe. A piece that was not held
    // would have moved to the left.
    EXPECT_EQ(run[2]["game"]["piece"]["blocks"][0]["x"].AsInt(), run[1]["game"]["piece"]["blocks"][0]["x"].AsInt())
        << "the pause panel still holds the piece";
}

TEST_F(SoundScriptTest, TheMusicHoldsWhileTheAppIsInTheBackground)
{
    // No music switch is touched, so the change between the two dumps comes from leaving and
    // returning to the foreground alone.
    std::vector<Json> run = Run(title, {"frames 2", "background", "dump", "foreground", "dump"});
    ASSERT_EQ(run.size(), 2u);
    EXPECT_FALSE(run[0]["audio"]["musicPlaying"].AsBool());
    EXPECT_TRUE(run[1]["audio"]["musicPlaying"].AsBool());
}

// Headless runs play into SDL's dummy driver; without any driver the game runs on silent, and still knows
// what it would have played.
TEST_F(SoundScriptTest, ARunWithNoSoundDeviceGoesOnSilent)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The driver's name is one SDL does not have, so no device can be opened. The variable has to
    // be set before the run starts.
    std::vector<Json> without = Run(domino, {"wait 0.2", "swipe down", "wait 1", "dump"});
    ::unsetenv("SDL_AUDIODRIVER");
    // The variable is already unset here, so a failed assertion that ends the test early cannot
    // pass it on to later tests.
    ASSERT_EQ(without.size(), 1u);
    // The list is the same as with a working device: effects are recorded as played even when
    // nothing can sound them.
    EXPECT_EQ(Played(without[0]), (std::vector<std::string>{"drop", "land"}));
}

} // namespace
} // namespace game::tests
