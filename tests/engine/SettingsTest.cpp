/*
 * Checks the integer settings kept as key=value lines in settings.txt inside the data directory:
 * how they are loaded, changed, rewritten and rescued when the file is damaged. Tests either
 * change values through Settings or put raw bytes in the file, then call NextRun to load it as a
 * fresh start would. The values in memory, the bytes on disk and the log lines in Debug are
 * compared separately, because a failed or refused write may change one and not the others.
 * Debug::Clear comes before the step whose log lines are counted.
 */
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "tests/engine/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test its own data directory and a live Runtime. The runtime is declared after temp,
// so it is destroyed before the directory object.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(DataDirectory::Set(temp.Path(), error)) << error;
    }
    // What a new run of the app sees: a new runtime on the same data directory.
    void NextRun()
    {
        // Read before the old runtime goes, so the new one stays on whichever directory the test
        // set last, which is not always temp.
        const fs::path dir = DataDirectory::Get();
        // Without this reset, make_unique would build the new Runtime while the old one was still
        // alive, since the assignment drops the old one last.
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        std::string error;
        // A failure here leaves only NextRun; the test that called it goes on.
        ASSERT_TRUE(DataDirectory::Set(dir, error)) << error;
        Settings::Load();
    }
    fs::path File() const { return temp / "settings.txt"; }
    // Binary mode keeps "\r\n" and "\n" as given on each platform. The stream is a temporary, so
    // the file is closed by the end of the statement and can be loaded at once.
    void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }

    tests::TempDir temp;
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
};

TEST_F(SettingsTest, ValuesSurviveTheNextRun)
{
    // Covers both ends of the 32-bit range, a key with spaces and non-ASCII letters, and a stored
    // 0, which must not be taken for a missing key.
    const std::map<std::string, int32_t> stored = {
        {"CoinsNum", 500},
        {"keyBestscore", std::numeric_limits<int32_t>::max()},
        {"low", std::numeric_limits<int32_t>::min()},
        {"with space and ünïcode", -7},
        {"zero", 0},
    };
    for (const auto& [key, value] : stored)
        Settings::SetInt(key, value);
    Settings::SetInt("CoinsNum", 450);

    NextRun();
    std::map<std::string, int32_t> expected = stored;
    expected["CoinsNum"] = 450;
    EXPECT_EQ(Settings::All(), expected);
    // The default differs from the stored 450, so a lost value would show as 500.
    EXPECT_EQ(Settings::GetInt("CoinsNum", 500), 450);
    EXPECT_TRUE(Settings::HasKey("zero"));
    EXPECT_TRUE(Debug::Lines().empty());
    EXPECT_FALSE(Files::Exists(temp / "settings.txt.tmp"));
}

TEST_F(SettingsTest, MissingKeysReadAsTheCallersDefaultWithoutWritingAnything)
{
    EXPECT_EQ(Settings::GetInt("keyIsGameover", 1), 1);
    EXPECT_EQ(Settings::GetInt("themeIndex"), 0);
    EXPECT_FALSE(Settings::HasKey("keyIsGameover"));
    // Reading a missing key must not create settings.txt, not even an empty one.
    EXPECT_TRUE(fs::is_empty(temp.Path()));
    EXPECT_TRUE(Debug::Lines().empty());
}

TEST_F(SettingsTest, DeletionsSurviveTheNextRun)
{
    Settings::SetInt("a", 1);
    Settings::SetInt("b", 2);
    Settings::SetInt("c", 3);
    Settings::DeleteKey("b");
    NextRun();
    EXPECT_EQ(Settings::All(), (std::map<std::string, int32_t>{{"a", 1}, {"c", 3}}));

    Settings::DeleteAll();
    EXPECT_EQ(Settings::GetInt("CoinsNum", 500), 500);
    NextRun();
    EXPECT_TRUE(Settings::All().empty());
    EXPECT_TRUE(Debug::Lines().empty());
}

// Values that belong together reach the file in one replace once the last of them is stored: a run killed before
// then finds none of them, one killed after finds them all. Inside, the values read are the changed ones.
TEST_F(SettingsTest, ValuesStoredTogetherReachTheFileInOneReplace)
{
    Settings::SetInt("CoinsNum", 500);
    Settings::SetInt("keyIsGameover", 0);
    const std::string before = Files::ReadText(File()).value_or("");
    Settings::Together([&] {
        Settings::SetInt("keyBestscore", 420);
        Settings::Together([&] {
            Settings::SetInt("CoinsNum", Settings::GetInt("CoinsNum") + 4);
            Settings::DeleteKey("keyIsGameover");
        });
        // The inner Together has already returned here, so this also shows that only the end of
        // the outermost one writes.
        EXPECT_EQ(Files::ReadText(File()), before) << "nothing is written while the changes go on";
        EXPECT_EQ(Settings::GetInt("CoinsNum"), 504);
    });
    // Keys are written in sorted order, one per line with a line end. CoinsNum is 500 + 4, and the
    // deleted keyIsGameover leaves no line.
    EXPECT_EQ(Files::ReadText(File()), "CoinsNum=504\nkeyBestscore=420\n");
    NextRun();
    EXPECT_EQ(Settings::All(), (std::map<std::string, int32_t>{{"CoinsNum", 504}, {"keyBestscore", 420}}));
}

TEST_F(SettingsTest, FilesWrittenByHandOrOtherToolsAreReadWhole)
{
    // Each text below must load as these three values: blank lines, CRLF, spaces or tabs around
    // key and value, and a leading byte order mark are accepted. When a key is repeated the last
    // line wins, so 500 followed by 750 gives 750. The mark is a literal of its own because the C
    // of CoinsNum would otherwise be read as one more hex digit of the escape.
    const std::map<std::string, int32_t> expected = {{"CoinsNum", 750}, {"keyIsGameover", 0}, {"themeIndex", 2}};
    const char* const texts[] = {
        "CoinsNum=750\nkeyIsGameover=0\nthemeIndex=2\n\n",
        "\n\nCoinsNum=750\n\n\nkeyIsGameover=0\nthemeIndex=2\n",
        "CoinsNum=750\r\nkeyIsGameover=0\r\nthemeIndex=2\r\n",
        "CoinsNum = 750\nkeyIsGameover =0\n\tthemeIndex=\t2  \n",
        "\xEF\xBB\xBF" "keyIsGameover=0\nCoinsNum=750\nthemeIndex=2\n",
        "\xEF\xBB\xBF" "CoinsNum = 750\r\n\r\nkeyIsGameover=0\r\nthemeIndex=2\r\n   \r\n",
        "CoinsNum=500\nkeyIsGameover=1\nthemeIndex=2\nCoinsNum=750\nkeyIsGameover=0\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        WriteFile(text);
        Debug::Clear();
        NextRun();
        EXPECT_EQ(Settings::All(), expected);
        EXPECT_TRUE(Debug::Lines().empty());

        Settings::SetInt("CoinsNum", 800);
        NextRun();
        EXPECT_EQ(Settings::GetInt("CoinsNum"), 800);
        EXPECT_EQ(Settings::GetInt("keyIsGameover", 1), 0);
        EXPECT_TRUE(Debug::Lines().empty());
        EXPECT_FALSE(Files::Exists(temp / "settings.txt.bad-1")) << "nothing was lost, so nothing is kept aside";
    }
}

TEST_F(SettingsTest, ABadLineIsDroppedAloneAndTheOldFileIsKeptBeforeTheFirstRewrite)
{
    struct Case {
        std::string text;
        std::map<std::string, int32_t> values;
        std::vector<std::string> dropped;
    };
    const std::map<std::string, int32_t> good = {{"CoinsNum", 900}, {"keyBestscore", 4200}, {"keyIsGameover", 0}};
    const std::string lines = "CoinsNum=900\nkeyBestscore=4200\nkeyIsGameover=0\n";
    const Case cases[] = {
        {"CoinsNum=900\nno equals sign\nkeyBestscore=4200\nkeyIsGameover=0\n", good, {"line 2 is not key=integer"}},
        {lines + "=5\n", good, {"line 4 is not key=integer"}},
        {"a=\n" + lines, good, {"line 1 is not key=integer"}},
        {lines + "a=12x\nb=+12\nc=1.5\nd=1 2\n", good,
         {"line 4 is not key=integer", "line 5 is not key=integer", "line 6 is not key=integer",
          "line 7 is not key=integer"}},
        {lines + "a=2147483648\nb=-2147483649\nc=99999999999999999999\n", good,
         {"line 4 holds a value outside the 32-bit range", "line 5 holds a value outside the 32-bit range",
          "line 6 holds a value outside the 32-bit range"}},
        {lines + "CoinsN", good, {"line 4 is not key=integer"}},
        // Cut short as it was written: 777 must not read as 77.
        {lines + "CoinsNum=77", good, {"line 4 is cut short (it has no line end)"}},
        {lines + "themeIndex=2", good, {"line 4 is cut short (it has no line end)"}},
        // Keys the file would give back under another name once rewritten.
        {lines + "\r\xEF\xBB\xBF=1\n \xEF\xBB\xBF" "CoinsNum=5\n", good,
         {"line 4 has a key that would read back as another", "line 5 has a key that would read back as another"}},
        {"\x89PNG\r\n\x1a\n" + lines, good, {"line 1 is not key=integer", "line 2 is not key=integer"}},
        {"CoinsNum=900\nkeyBestscore=garbage\nkeyBestscore=4200\nkeyIsGameover=0\n", good,
         {"line 2 is not key=integer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A directory for each case, so the numbering of the files kept aside starts again at
        // bad-1.
        tests::TempDir dir;
        std::string error;
        ASSERT_TRUE(DataDirectory::Set(dir.Path(), error)) << error;
        std::ofstream(dir / "settings.txt", std::ios::binary) << c.text;
        Debug::Clear();
        NextRun();

        EXPECT_EQ(Settings::All(), c.values);
        std::vector<std::string> logged;
        // The dropped texts hold only the middle of each message; the fixed start and end are
        // added here.
        for (const std::string& why : c.dropped)
            logged.push_back("settings: settings.txt " + why + "; line dropped");
        EXPECT_EQ(Debug::Lines(), logged);
        EXPECT_EQ(Files::ReadText(dir / "settings.txt"), c.text) << "untouched until the first change";

        Debug::Clear();
        Settings::SetInt("themeIndex", 1);
        // The first change rewrites the file without the dropped lines, so the old bytes must be
        // in bad-1 by then or they would be lost.
        EXPECT_EQ(Files::ReadText(dir / "settings.txt.bad-1"), c.text);
        EXPECT_EQ(Debug::Lines(), std::vector<std::string>{"settings: the old settings.txt is kept as settings.txt.bad-1"});
        Settings::SetInt("themeIndex", 2);
        EXPECT_FALSE(Files::Exists(dir / "settings.txt.bad-2")) << "kept once, before the first rewrite only";

        Debug::Clear();
        NextRun();
        std::map<std::string, int32_t> expected = c.values;
        expected["themeIndex"] = 2;
        EXPECT_EQ(Settings::All(), expected);
        // The rewritten file holds only good lines, so loading it logs nothing.
        EXPECT_TRUE(Debug::Lines().empty());
    }
}

TEST_F(SettingsTest, AFileTooLargeOrUnreadableIsMovedAsideWholeAndEachOneIsKept)
{
    // The values within the first 64 KB still count: a file grown large does not cost the player's coins.
    const std::string large = "CoinsNum=900\nkeyBestscore=4321\n" + std::string(64 * 1024, '#') + "\nthemeIndex=3\n";
    // The first two lines take 31 bytes, so the 64 KB mark falls inside the run of '#'. That cut
    // line is the only one reported, and themeIndex=3 behind it is never reached.
    WriteFile(large);
    NextRun();
    EXPECT_EQ(Settings::All(), (std::map<std::string, int32_t>{{"CoinsNum", 900}, {"keyBestscore", 4321}}));
    // The file is moved, not copied: until the next change there is no settings.txt, and the
    // rescued values are only in memory.
    EXPECT_FALSE(Files::Exists(File()));
    EXPECT_EQ(Files::ReadText(temp / "settings.txt.bad-1"), large);
    EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{"settings: settings.txt: it is larger than 64 KB; moved aside to "
                                                         "settings.txt.bad-1; the lines of its first 64 KB are read",
                                                         "settings: settings.txt line 3 is not key=integer; line dropped"}));
    // One change writes out the rescued values along with the new one.
    Settings::SetInt("themeIndex", 1);
    NextRun();
    EXPECT_EQ(Settings::All(), (std::map<std::string, int32_t>{{"CoinsNum", 900}, {"keyBestscore", 4321}, {"themeIndex", 1}}));
    EXPECT_FALSE(Files::Exists(temp / "settings.txt.bad-2")) << "kept aside once, whole";

    Debug::Clear();
    fs::remove(File());
    // A directory in the file's place cannot be read as text, whatever rights the user running the
    // test has. It can still be renamed, and takes bad-2 because bad-1 is in use.
    fs::create_directory(File());
    NextRun();
    EXPECT_EQ(Settings::GetInt("a", 3), 3);
    EXPECT_TRUE(fs::is_directory(temp / "settings.txt.bad-2"));
    EXPECT_EQ(Files::ReadText(temp / "settings.txt.bad-1"), large) << "the first one set aside is still there";
    EXPECT_EQ(Debug::Lines(), std::vector<std::string>{"settings: settings.txt: it cannot be read; moved aside to settings.txt.bad-2"});

    Settings::SetInt("fresh", 1);
    NextRun();
    EXPECT_EQ(Settings::All(), (std::map<std::string, int32_t>{{"fresh", 1}}));
}

TEST_F(SettingsTest, KeysThatWouldCorruptTheFileAreRefused)
{
    Settings::SetInt("kept", 4);
    // A line feed in a key would add a line to the file: "a\nb=1" would bring in a key b. An '='
    // would move the point where key and value part.
    for (const std::string key : {"a=b", "a\nb=1", "", "trailing\n"}) {
        SCOPED_TRACE(key);
        Debug::Clear();
        Settings::SetInt(key, 9);
        EXPECT_FALSE(Settings::HasKey(key));
        ASSERT_EQ(Debug::Lines().size(), 1u);
        // The log message stays on one line even when the refused key holds a line feed.
        EXPECT_EQ(Debug::Lines()[0].find('\n'), std::string::npos);
    }
    Debug::Clear();
    NextRun();
    EXPECT_EQ(Settings::All(), (std::map<std::string, int32_t>{{"kept", 4}}));
    EXPECT_TRUE(Debug::Lines().empty());
}

// The next start reads whatever the game writes: it never stores what would take the file past 64 KB.
TEST_F(SettingsTest, TheFileNeverGrowsPastWhatTheNextStartReads)
{
    // This key alone is over the limit, so it is refused in memory too, not just left out of the
    // file.
    Settings::SetInt(std::string(70 * 1024, 'k'), 1);
    EXPECT_TRUE(Settings::All().empty());
    // Long keys first, then short ones, until even a short one no longer fits.
    for (const size_t length : {1000, 0}) {
        int stored = 0;
        for (; stored < 10000; ++stored) {
            const std::string key = "k" + std::to_string(stored) + std::string(length, '-');
            Settings::SetInt(key, 0);
            if (!Settings::HasKey(key))
                break;
        }
        ASSERT_LT(stored, 10000);
    }
    // The longest value of a key already there would not fit either.
    const std::string first = "k0" + std::string(1000, '-');
    // Going from "0" to "-2147483648" needs ten more bytes, more than are left. The change is
    // refused and the old 0 stays; the default of 1 tells that apart from a lost key.
    Settings::SetInt(first, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Settings::GetInt(first, 1), 0);
    const std::map<std::string, int32_t> written = Settings::All();
    EXPECT_LE(Files::ReadText(File())->size(), 64u * 1024);

    Debug::Clear();
    NextRun();
    EXPECT_EQ(Settings::All(), written);
    EXPECT_TRUE(Debug::Lines().empty());
}

TEST_F(SettingsTest, FailedWriteKeepsThePreviousFile)
{
    Settings::SetInt("CoinsNum", 500);
    const std::optional<std::string> before = Files::ReadText(File());
    // Nothing can be created in a directory that is gone, whoever runs the test.
    const fs::path away = temp.Path().string() + "-away";
    fs::rename(temp.Path(), away);
    Debug::Clear();

    Settings::SetInt("CoinsNum", 10);
    // The new value holds for the rest of this run although it could not be written; the failure
    // shows as one log line.
    EXPECT_EQ(Settings::GetInt("CoinsNum"), 10);
    EXPECT_EQ(Debug::Lines().size(), 1u);
    fs::rename(away, temp.Path());
    EXPECT_EQ(Files::ReadText(File()), before);
    // The only entry is settings.txt itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1) << "no temporary is left";
    NextRun();
    // The unsaved 10 is gone with its run. Ending the old runtime does not write it either, though
    // the directory is back by then.
    EXPECT_EQ(Settings::GetInt("CoinsNum"), 500);
}

TEST_F(SettingsTest, ChangingTheDataDirectoryNeverCarriesValuesAcross)
{
    Settings::SetInt("a", 1);
    std::string error;
    ASSERT_TRUE(DataDirectory::Set(temp / "other", error)) << error;
    // No Load is called here: changing the directory is enough to stop the old values from being
    // seen.
    EXPECT_FALSE(Settings::HasKey("a"));
    Settings::SetInt("b", 2);
    // Only b is in the new file, so the values of the first directory did not leak into the write.
    EXPECT_EQ(Files::ReadText(temp / "other" / "settings.txt"), "b=2\n");

    ASSERT_TRUE(DataDirectory::Set(temp.Path(), error)) << error;
    // Going back finds the first file's values again, without b.
    EXPECT_EQ(Settings::All(), (std::map<std::string, int32_t>{{"a", 1}}));
}

} // namespace
} // namespace engine
