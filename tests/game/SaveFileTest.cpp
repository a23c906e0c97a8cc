/*
 * Plays, saves and restarts the game scenes to check that a saved game comes back as it was left,
 * and that a file the loader refuses gives way to a new game. Round-trip tests set up a board,
 * leave with a save and start the next run. Other tests write the file by hand and set
 * keyIsGameover to 0 before the scene starts, because the scene looks at both while it starts. The
 * parameterised tests share one good text, GoodFile, which Damage alters by replacing a single
 * string, so a failure points at that one difference.
 */
#include <filesystem>
#include <fstream>

#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/storage/XmlDocument.h"
#include "game/autoplay/BoardInvariants.h"
#include "game/board/BlockCreator.h"
#include "game/save/GameDateSaveLoad.h"
#include "game/save/ResumeFlag.h"
#include "tests/game/ScreenTestScene.h"

namespace game::tests {
namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& token, int times)
{
    // The token is repeated with its trailing space, so Repeat("0 ", 76) ends in a space just as
    // the saved lists do, and comparisons with saved text can be exact. Zero times gives an empty
    // string.
    std::string text;
    for (int i = 0; i < times; ++i)
        text += token;
    return text;
}

class SaveTest : public GameSceneTest {
protected:
    // The file is named after the scene, so this is the Domino scene's save; the Number scene
    // reads Number.xml in the same directory.
    fs::path SaveFile() const { return dir / "Domino.xml"; }

    // A missing file reads as an empty string, so a save that was never written shows up as a
    // failed comparison instead of an access to an empty optional.
    std::string SavedText() const { return engine::Files::ReadText(SaveFile()).value_or(""); }

    // Leaves the game the way a player does: pause, then save and leave.
    void LeaveWithSave()
    {
        // The pause panel gets half a second after the first click before its own button is
        // pressed.
        Click("ShowPause");
        Seconds(0.5);
        Click("BackSave");
    }

    // The app starts again and opens the game scene.
    void NextRun(int scene = domino)
    {
        // The base class must be named here: this method hides SceneTest::NextRun, and an
        // unqualified call would call itself without end.
        SceneTest::NextRun();
        StartScene(scene);
    }

    static std::vector<int> PieceValues()
    {
        // Values are listed in the order of presentBlockList. The tests compare them by position,
        // since the saved list gives its first token to the first block, its second to the next.
        std::vector<int> values;
        for (const auto& b : MapManager::instance->presentBlockList)
            values.push_back(b->colorIndex);
        return values;
    }

    // Reads what the player sees on screen. Tests check it beside the number behind it, because a
    // resume could restore the number and leave the label stale.
    static std::string Label(const engine::Ref<engine::UIText>& text) { return text->text; }
};

TEST_F(SaveTest, TheTemplateHasTheShapeEverySaveFileKeeps)
{
    // The root is taken as the document's very first node, not looked up as the root element, so a
    // declaration or a comment ahead of it in the template would fail the test. The names are
    // compared as one ordered list because the loader depends on position too: BlockColor has to
    // be the third child.
    std::optional<std::string> text = engine::Resources::LoadText("GameDate");
    ASSERT_TRUE(text);
    engine::XmlDocument document;
    std::string error;
    ASSERT_TRUE(document.LoadText(*text, error)) << error;
    engine::XmlNode root = document.DocumentNode().FirstChild();
    ASSERT_TRUE(root.IsElement()) << "the root element is the first node";
    std::vector<std::string> names;
    for (const engine::XmlNode& child : root.Children())
        names.push_back(child.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"MapSize", "BlockState", "BlockColor", "Score", "BlockIndex",
                                                "CreateBlockListColor", "ExchangeNum", "DelNum"}));
    EXPECT_EQ(root.Child("MapSize").Children().size(), 2u);
    EXPECT_EQ(root.FirstChild().Name(), "MapSize") << "no comment or text among the first children";
}

TEST_F(SaveTest, CellsAreWrittenOneTokenEachInColumnOrder)
{
    // One block of value 2 stands in the bottom-left cell. The grid has 7 columns of 8 rows plus 3
    // spawn rows, so 7 x 11 = 77 tokens are written: the block's own and 76 for empty cells, "0"
    // in BlockState and "-1" in BlockColor.
    StartScene(domino);
    Board({"2"});
    LeaveWithSave();
    std::string text = SavedText();
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    ASSERT_EQ(text.rfind("<GameDate>", 0), 0u) << "no declaration before the root: " << text;
    engine::XmlDocument document;
    std::string error;
    ASSERT_TRUE(document.LoadText(text, error)) << error;
    engine::XmlNode root = document.Root();
    EXPECT_EQ(root.Child("BlockState").Text(), "1 " + Repeat("0 ", 76));
    EXPECT_EQ(root.Child("BlockColor").Text(), "2 " + Repeat("-1 ", 76));
    EXPECT_EQ(root.Children()[2].Name(), "BlockColor");
    // The saved height is 8, without the spawn rows, although the cell lists do include them.
    EXPECT_EQ(root.Child("MapSize").Children()[0].Text(), "7");
    EXPECT_EQ(root.Child("MapSize").Children()[1].Text(), "8");
    // The default of 1 makes a flag that was never written fail here.
    EXPECT_EQ(engine::Settings::GetInt(SavedKeys::keyIsGameover, 1), 0);
    EXPECT_EQ(runtime->scenes().ActiveIndex(), 0) << "back at the title";
    EXPECT_TRUE(LogHas("not exit"));
}

TEST_F(SaveTest, SaveAndResumeBringBackBoardScorePieceAndPrices)
{
    StartScene(domino);
    std::vector<std::string> board{"1 . 3 . . . .", "2 4 5 . . . 0"};
    Board(board);
    GameSetup::SetScore(120);
    SetPrices(200, 400);
    // Shape and values are noted before leaving, because the test does not choose the piece; it
    // can only compare what comes back with what was there.
    int shape = BlockCreator::instance->blockIndex;
    std::vector<int> piece = PieceValues();
    LeaveWithSave();

    NextRun();
    // Pictures list the top row first. Asking for three rows adds the empty one above the two that
    // were set, so a block restored too high would be noticed.
    EXPECT_EQ(Picture(3), (std::vector<std::string>{". . . . . . .", board[0], board[1]}));
    EXPECT_EQ(Screen().score, 120);
    EXPECT_EQ(Label(Screen().scoreLabel), "120");
    EXPECT_EQ(BlockCreator::instance->blockIndex, shape);
    EXPECT_EQ(PieceValues(), piece);
    EXPECT_EQ(Tools().toolPrice, (std::array<int, 2>{200, 400}));
    EXPECT_EQ(Label(Tools().textExchangeNum), "200");
    EXPECT_EQ(Label(Tools().textDelNum), "400");
    // Column 2, row 1 is the 3 in the upper line of the board. Its position is checked as well,
    // since a block can be right in the grid and still be drawn elsewhere.
    Block* b = MapManager::instance->BlockAt(2, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform().position(), MapManager::instance->CellPosition(2, 1));
}

TEST_F(SaveTest, TheLastTokenIsTheTopSpawnRowOfTheLastColumn)
{
    StartScene(domino);
    // The first of 11 picture lines is row 10, the highest spawn row, and the block stands in
    // column 6. Its token index is 6 x 11 + 10 = 76, the last of 77, so 76 empty tokens come
    // before it.
    std::vector<std::string> picture{". . . . . . 0"};
    picture.resize(11, ".");
    Board(picture);
    LeaveWithSave();
    EXPECT_NE(SavedText().find(Repeat("0 ", 76) + "1 "), std::string::npos);
    NextRun();
    Block* b = MapManager::instance->BlockAt(6, 10);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->colorIndex, 0);
}

TEST_F(SaveTest, ANewGameShowsHundredAndHundredAndIgnoresAnOldFile)
{
    StartScene(domino);
    // The prices are moved away from 100 and a block is set, so that anything read from the old
    // file would show in the new game.
    SetPrices(800, 1600);
    Board({"3"});
    LeaveWithSave();
    ResumeFlag::Set("Domino", false);
    NextRun();
    EXPECT_EQ(Tools().toolPrice, (std::array<int, 2>{100, 100}));
    EXPECT_EQ(Picture(1, 1), std::vector<std::string>{"."});
}

TEST_F(SaveTest, AFinishedGameIsNeitherSavedNorResumed)
{
    StartScene(domino);
    Board({"4"});
    LeaveWithSave();
    // The text of the earlier save is kept so that any write after the game over can be detected,
    // even one that produces a valid file.
    std::string before = SavedText();
    NextRun();
    PlayToGameOver();
    ASSERT_TRUE(Control().isGameover());
    // The screen's method is called directly rather than through the pause panel, and one frame is
    // run so that the return to the title takes effect.
    Screen().BackSave();
    runtime->RunFrame();
    EXPECT_EQ(engine::Settings::GetInt(SavedKeys::keyIsGameover, 1), 1);
    EXPECT_EQ(SavedText(), before);
    EXPECT_EQ(runtime->scenes().ActiveIndex(), 0);
}

// Each game scene resumes by a flag of its own: what is done in one never drops the game saved in the other, nor
// brings back a game finished there (and with it the reward of its game over).
TEST_F(SaveTest, EachGameSceneResumesByItsOwnFlag)
{
    struct Case {
        const char* what;
        bool dominoFinished;
        bool dominoResumes;
    };
    // With one flag for both scenes each case would go wrong: a game over in Number sets it to 1
    // and would drop the Domino save, while a save in Number sets it to 0 and would revive the
    // finished Domino game.
    const Case cases[] = {
        {"a game over in Number keeps the saved Domino game", false, true},
        {"leaving Number with a save brings no finished Domino game back", true, false},
    };
    auto endGame = [this] {
        PlayToGameOver();
        ASSERT_TRUE(Control().isGameover());
        Screen().BackHome();
        Frames(2);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The base NextRun is used because it opens no scene: the files left by the previous case
        // must be gone before a scene can load them.
        SceneTest::NextRun();
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path()))
            fs::remove_all(entry.path());
        StartScene(domino);
        Board({"4"});
        LeaveWithSave();
        if (c.dominoFinished) {
            NextRun(domino);
            endGame();
            NextRun(number);
            Board({"2"});
            LeaveWithSave();
        } else {
            NextRun(number);
            endGame();
        }
        NextRun(domino);
        // The saved 4 in the bottom-left cell tells the outcomes apart: it is there after a
        // resume, and the cell is empty in a new game.
        EXPECT_EQ(Picture(1, 1), std::vector<std::string>{c.dominoResumes ? "4" : "."});
    }
}

// A store of an earlier version holds keyIsGameover alone: a game scene resumes by it, as it did.
TEST_F(SaveTest, ASaveOfAnEarlierVersionResumesByTheFlagOfEveryScene)
{
    StartScene(domino);
    Board({"4"});
    LeaveWithSave();
    EXPECT_EQ(engine::Settings::GetInt(SavedKeys::keyIsGameover, 1), 0);
    // With the scene's own key gone, only the common flag, still 0 from the save, can make the
    // next run resume.
    engine::Settings::DeleteKey(SavedKeys::KeyIsGameoverOf("Domino"));
    NextRun();
    EXPECT_EQ(Picture(1, 1), std::vector<std::string>{"4"});
}

TEST_F(SaveTest, SavingOverADamagedFileKeepsItAsideAndWritesAGoodOne)
{
    StartScene(domino);
    // The bad file is written after the scene has started, so it is the save that meets it and not
    // the load. The temporary stream closes at the end of the statement, which puts the text on
    // disk before the next line runs.
    std::ofstream(SaveFile()) << "<GameDate><Score>1</Score></GameDate>";
    Board({"5"});
    LeaveWithSave();
    EXPECT_EQ(engine::Files::ReadText(dir / "Domino.xml.bad-1").value_or(""), "<GameDate><Score>1</Score></GameDate>");
    NextRun();
    EXPECT_EQ(Picture(1, 1), std::vector<std::string>{"5"});
}

// A save file as SaveDate writes it: a block of value 2 at (0, 0), score 120, shape 1, piece values 3 and 4.
std::string GoodFile()
{
    // The cell lists hold 1 + 76 = 77 tokens. The replacements in the cases match this text
    // literally, spaces included, so a change in layout here can break them.
    return "<GameDate>\n  <MapSize>\n    <Width>7</Width>\n    <Height>8</Height>\n  </MapSize>\n"
           "  <BlockState>1 " + Repeat("0 ", 76) + "</BlockState>\n"
           "  <BlockColor>2 " + Repeat("-1 ", 76) + "</BlockColor>\n"
           "  <Score>120</Score>\n  <BlockIndex>1</BlockIndex>\n"
           "  <CreateBlockListColor>3 4 </CreateBlockListColor>\n"
           "  <ExchangeNum>200</ExchangeNum>\n  <DelNum>400</DelNum>\n</GameDate>\n";
}

// One replacement in GoodFile: every occurrence of `from` becomes `to`. An empty `to` deletes the
// string, and an empty `from` leaves the file as it is.
struct FileCase {
    const char* name;
    std::string from;
    std::string to;
};

std::string Damage(const FileCase& c)
{
    std::string text = GoodFile();
    // An empty pattern matches at every position; with an empty replacement the loop below would
    // stay at position 0 for ever.
    if (c.from.empty())
        return text;
    // A pattern that is not found would leave a good file and test nothing, so it is reported
    // under the case's name.
    EXPECT_NE(text.find(c.from), std::string::npos) << c.name;
    // The search resumes behind the inserted text, so a replacement that contains its own pattern,
    // such as "</DelNum>" followed by more elements, is not replaced again. Replacing all
    // occurrences lets "GameDate>" rename the opening and the closing tag together.
    for (size_t at = text.find(c.from); at != std::string::npos; at = text.find(c.from, at + c.to.size()))
        text.replace(at, c.from.size(), c.to);
    return text;
}

// GoogleTest builds the test's name from this, so case names must be unique and made of letters,
// digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; }

std::string Nested(int depth)
{
    return Repeat("<Extra>", depth) + Repeat("</Extra>", depth);
}

// WithParamInterface adds only the parameter: SaveTest is already a test fixture, and
// TestWithParam would bring in a second testing::Test base.
class DamagedSaveTest : public SaveTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(DamagedSaveTest, StartsANewGameAndMovesTheFileAside)
{
    std::string text = Damage(GetParam());
    std::ofstream(SaveFile()) << text;
    // No game was played here, so the flag is set by hand; it marks an unfinished game and makes
    // the scene try the file.
    engine::Settings::SetInt(SavedKeys::keyIsGameover, 0);
    StartScene(domino);
    EXPECT_EQ(Picture(8), std::vector<std::string>(8, ". . . . . . ."));
    EXPECT_EQ(Screen().score, 0);
    EXPECT_EQ(Tools().toolPrice, (std::array<int, 2>{100, 100}));
    EXPECT_EQ(Label(Tools().textDelNum), "100");
    EXPECT_FALSE(Control().isLoadDate) << "a new game, not a resume";
    EXPECT_FALSE(engine::Files::Exists(SaveFile()));
    EXPECT_EQ(engine::Files::ReadText(dir / "Domino.xml.bad-1").value_or(""), text);
    // The damage must be logged once: no line would hide the loss of the save, and several would
    // mean it was handled repeatedly.
    int lines = 0;
    for (const std::string& line : engine::Debug::Lines())
        lines += line.find("Domino.xml is damaged") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Each case breaks one rule of the loader. The two short lists lose two tokens, leaving 75 of 77.
// An extra element or a comment ahead of BlockColor is enough for refusal, because it is no longer
// the third child. In the last case the piece list alone takes 32 x 1024 x 2 = 65536 bytes, so the
// whole file is over 64 KB.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSaveTest,
    ::testing::Values(FileCase{"NotWellFormed", "</DelNum>", "</Del>"},
                      FileCase{"DeclarationFirst", "<GameDate>", "<?xml version=\"1.0\"?><GameDate>"},
                      FileCase{"NoScore", "<Score>120</Score>", ""},
                      FileCase{"NoPrices", "<DelNum>400</DelNum>", ""},
                      FileCase{"ScoreTwice", "<Score>120</Score>", "<Score>120</Score><Score>9</Score>"},
                      FileCase{"CommentBeforeBlockColor", "  <BlockColor>", "<!-- cells --><BlockColor>"},
                      FileCase{"BlockColorNotThird", "<MapSize>", "<Extra/><MapSize>"},
                      FileCase{"ShortBlockState", "<BlockState>1 0 0 ", "<BlockState>1 "},
                      FileCase{"ShortBlockColor", "<BlockColor>2 -1 -1 ", "<BlockColor>2 "},
                      FileCase{"OccupiedCellNotANumber", "<BlockColor>2 ", "<BlockColor>x "},
                      FileCase{"NegativeOccupiedCell", "<BlockColor>2 ", "<BlockColor>-1 "},
                      FileCase{"DominoValueSeven", "<BlockColor>2 ", "<BlockColor>7 "},
                      FileCase{"CellTooLarge", "<BlockColor>2 ", "<BlockColor>99999999999 "},
                      FileCase{"ScoreNotANumber", "<Score>120<", "<Score>12a<"},
                      FileCase{"ShapeFour", "<BlockIndex>1<", "<BlockIndex>4<"},
                      FileCase{"ShapeNegative", "<BlockIndex>1<", "<BlockIndex>-1<"},
                      FileCase{"PriceZero", "<DelNum>400<", "<DelNum>0<"},
                      FileCase{"PriceWithSpace", "<ExchangeNum>200<", "<ExchangeNum> 200<"},
                      FileCase{"PieceValueSeven", "3 4 <", "3 7 <"},
                      // Elements inside the root count from 2: 15 more make 17.
                      FileCase{"NestedSeventeenDeep", "</DelNum>", "</DelNum>" + Nested(16)},
                      FileCase{"NestedAMillionDeep", "</DelNum>", "</DelNum>" + Nested(1'000'000)},
                      FileCase{"LargerThan64KB", "3 4 <", Repeat("3 ", 32 * 1024) + "<"}),
    CaseName);

// A file far too large or too deep is refused before anything walks it, and the log says why.
TEST_F(SaveTest, AnOversizedOrDeeplyNestedFileIsRefusedWithItsReason)
{
    struct Case {
        std::string text;
        std::string why;
    };
    // 50,000 tokens of two characters make 100,000 bytes, well over 65,536, and 2000 nested
    // elements go far past 16 levels. Each text breaks only one limit, so the logged reason has to
    // be the matching one.
    const Case cases[] = {
        {Damage({"Piece tokens", "3 4 <", Repeat("0 ", 50'000) + "<"}), "(it is larger than 64 KB)"},
        {Damage({"Nested", "</DelNum>", "</DelNum>" + Nested(2000)}), "(XML nested deeper than 16 levels)"},
    };
    for (const Case& c : cases) {
        std::ofstream(SaveFile()) << c.text;
        engine::Settings::SetInt(SavedKeys::keyIsGameover, 0);
        // Cleared so that the count below covers this case's load alone.
        engine::Debug::Clear();
        StartScene(domino);
        EXPECT_EQ(LogCount(c.why), 1) << c.why << "\n" << ::testing::PrintToString(engine::Debug::Lines());
        EXPECT_FALSE(engine::Files::Exists(SaveFile()));
        // Saving and resuming afterwards shows that the refused file does not get in the way of
        // the next save.
        LeaveWithSave();
        NextRun();
        EXPECT_FALSE(LogHas("damaged")) << "the next save is a good file again";
    }
}

// The counterpart of DamagedSaveTest: files that differ from what the game writes, or not at all,
// and still have to load and stay in place.
class WellFormedSaveTest : public SaveTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(WellFormedSaveTest, LoadsTheBoardAndKeepsTheFile)
{
    std::ofstream(SaveFile()) << Damage(GetParam());
    engine::Settings::SetInt(SavedKeys::keyIsGameover, 0);
    StartScene(domino);
    EXPECT_EQ(Picture(1, 2), std::vector<std::string>{"2 ."});
    EXPECT_EQ(Screen().score, 120);
    EXPECT_EQ(Tools().toolPrice, (std::array<int, 2>{200, 400}));
    EXPECT_EQ(BlockCreator::instance->blockIndex, 1);
    EXPECT_TRUE(engine::Files::Exists(SaveFile()));
    EXPECT_FALSE(LogHas("damaged"));
}

// These cases mark how far the loader's tolerance goes. An extra element is accepted behind the
// others, where it shifts nothing. Nested(15) fills levels 2 to 16 below the root, the deepest
// still allowed. A piece list may be short or empty, unlike the cell lists.
INSTANTIATE_TEST_SUITE_P(Files, WellFormedSaveTest,
                         ::testing::Values(FileCase{"AsWritten", "", ""},
                                           FileCase{"EmptyPieceList", "3 4 <", "<"},
                                           FileCase{"ShortPieceList", "3 4 <", "3 <"},
                                           FileCase{"OtherRootName", "GameDate>", "Save>"},
                                           FileCase{"ExtraElementAtTheEnd", "</DelNum>", "</DelNum><Extra>1</Extra>"},
                                           FileCase{"MapSizeUnread", "<Width>7</Width>", "<Columns>9</Columns>"},
                                           // Only "1" makes a block and only its value is read.
                                           FileCase{"StateNeitherZeroNorOne", "<BlockState>1 0 ", "<BlockState>1 2 "},
                                           FileCase{"EmptyCellNotANumber", "<BlockColor>2 -1 ", "<BlockColor>2 x "},
                                           FileCase{"PieceValueNotANumber", "3 4 <", "3 four <"},
                                           FileCase{"NestedSixteenDeep", "</DelNum>", "</DelNum>" + Nested(15)}),
                         CaseName);

// A board saved with blocks in the spawn rows (a rising row can leave them there) resumes with the piece
// standing on them: the dropped piece never takes their cells, so no block is left on screen outside the
// grid, and the settle's game-over test decides as for any block left up there.
TEST_F(SaveTest, APieceDroppedOntoSavedSpawnRowBlocksNeverTakesTheirCells)
{
    struct Case {
        const char* what;
        int firstRow;
        int lastRow;
        bool gameOver;
    };
    const Case cases[] = {
        {"one block in the piece's cell, nothing under it", 8, 8, false},
        {"the piece's column full to the top", 0, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All 77 cells start empty, and cell 0 keeps GoodFile's block of value 2. Cells run column
        // by column, 11 to a column, so index 11 + y is row y of column 1; row 8, the lowest spawn
        // row, is index 19. The values alternate between 0 and 1, so no two stacked blocks are
        // equal.
        std::vector<int> cells(77, -1);
        cells[0] = 2;
        for (int y = c.firstRow; y <= c.lastRow; ++y)
            cells[static_cast<size_t>(GameDate::height + GameDate::blockWidth + y)] = y % 2;
        std::string states;
        std::string values;
        for (int value : cells) {
            states += value < 0 ? "0 " : "1 ";
            values += std::to_string(value) + " ";
        }
        std::string text = GoodFile();
        text.replace(text.find("1 " + Repeat("0 ", 76)), states.size(), states);
        // The length replaced is that of the old list, 2 + 3 x 76 = 230 characters. The new list
        // can be shorter, as "0 " takes the place of "-1 ", so its own size would leave old tokens
        // behind. The state list above keeps its size, since both its tokens are two characters
        // long.
        text.replace(text.find("2 " + Repeat("-1 ", 76)), 2 + 3 * 76, values);
        std::ofstream(SaveFile()) << text;
        engine::Settings::SetInt(SavedKeys::keyIsGameover, 0);
        StartScene(domino);
        // Makes sure the top saved block was really loaded before the drop is judged.
        ASSERT_EQ(MapManager::instance->BlockAt(1, c.lastRow)->colorIndex, c.lastRow % 2);

        // A press released 120 pixels lower is the downward swipe that drops the piece; the four
        // seconds let it land and settle.
        Send(engine::InputEvent::Type::PointerDown, {360, 640});
        Send(engine::InputEvent::Type::PointerUp, {360, 520});
        Seconds(4);
        EXPECT_EQ(Control().isGameover(), c.gameOver);
        // Check answers with a description of the first broken rule, or an empty string when the
        // grid and the blocks agree.
        const std::string failure = BoardInvariants::Check(GameSetup::Scene());
        EXPECT_EQ(failure, "");
    }
}

// Only the blocks whose saved value is a number take it; the others keep the values they were drawn with.
TEST_F(SaveTest, APieceValueThatIsNoNumberChangesOnlyTheBlocksWithANumber)
{
    std::string text = GoodFile();
    // The unreadable token still takes the first block's place, so the 3 goes to the second block.
    // The first block's value is not checked, because it is whatever the scene drew.
    text.replace(text.find("3 4 <"), 5, "four 3 <");
    std::ofstream(SaveFile()) << text;
    engine::Settings::SetInt(SavedKeys::keyIsGameover, 0);
    StartScene(domino);
    ASSERT_EQ(PieceValues().size(), 2u);
    EXPECT_EQ(PieceValues()[1], 3);
    EXPECT_FALSE(LogHas("damaged"));
}

TEST_F(SaveTest, TheNumberModeHasNoUpperBoundOnValues)
{
    std::string text = GoodFile();
    // The 14 characters replaced are the tag, 12 long, with "2 " behind it. The cell becomes 25,
    // whereas Domino already refuses a 7.
    text.replace(text.find("<BlockColor>2 "), 14, "<BlockColor>25 ");
    std::ofstream(dir / "Number.xml") << text;
    engine::Settings::SetInt(SavedKeys::keyIsGameover, 0);
    StartScene(number);
    EXPECT_EQ(Picture(1, 1), std::vector<std::string>{"25"});
}

} // namespace
} // namespace game::tests
