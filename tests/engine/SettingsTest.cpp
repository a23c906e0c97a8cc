#include "engine/core/Debug.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "tests/engine/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(DataDirectory::Set(temp.Path(), error)) << error;
        Settings::Reset();
        Debug::Clear();
    }
    void TearDown() override
    {
        Settings::Reset();
        DataDirectory::Reset();
    }
    // What a new run of the app sees.
    static void NextRun()
    {
        Settings::Reset();
        Settings::Load();
    }
    fs::path File() const { return temp / "settings.txt"; }
    void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }

    tests::TempDir temp;
};

TEST_F(SettingsTest, ValuesSurviveTheNextRun)
{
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

TEST_F(SettingsTest, DamagedFileGivesDefaultsIsMovedAsideAndLogsOnce)
{
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"a=1\nno equals sign\n", "line 2 is not key=integer"},
        {"=5\n", "line 1 is not key=integer"},
        {"a=\n", "line 1 is not key=integer"},
        {"a=12x\n", "line 1 is not key=integer"},
        {"a= 12\n", "line 1 is not key=integer"},
        {"a=+12\n", "line 1 is not key=integer"},
        {"a=1.5\n", "line 1 is not key=integer"},
        {"a=1\r\n", "line 1 is not key=integer"},
        {"a=1\n\nb=2\n", "line 2 is not key=integer"},
        {"a=1\nb=2\nCoinsN", "line 3 is not key=integer"},
        {"a=2147483648\n", "line 1 holds a value outside the 32-bit range"},
        {"a=-2147483649\n", "line 1 holds a value outside the 32-bit range"},
        {"a=99999999999999999999\n", "line 1 holds a value outside the 32-bit range"},
        {"a=1\na=2\n", "line 2 repeats the key a"},
        {"\x89PNG\r\n\x1a\n", "line 1 is not key=integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(c.text);
        Debug::Clear();
        NextRun();

        EXPECT_EQ(Settings::GetInt("a", -1), -1);
        EXPECT_TRUE(Settings::All().empty());
        EXPECT_FALSE(Files::Exists(File()));
        EXPECT_EQ(Files::ReadText(temp / "settings.txt.bad"), c.text);
        ASSERT_EQ(Debug::Lines().size(), 1u);
        EXPECT_EQ(Debug::Lines()[0],
                  std::string("settings: settings.txt ") + c.why + "; moved aside to settings.txt.bad");

        Settings::SetInt("fresh", 1);
        NextRun();
        EXPECT_EQ(Settings::All(), (std::map<std::string, int32_t>{{"fresh", 1}}));
        EXPECT_EQ(Files::ReadText(temp / "settings.txt.bad"), c.text);
    }
}

TEST_F(SettingsTest, UnreadableFileIsMovedAside)
{
    fs::create_directory(File());
    NextRun();
    EXPECT_EQ(Settings::GetInt("a", 3), 3);
    EXPECT_TRUE(fs::is_directory(temp / "settings.txt.bad"));
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_EQ(Debug::Lines()[0], "settings: settings.txt cannot be read; moved aside to settings.txt.bad");
}

TEST_F(SettingsTest, KeysThatWouldCorruptTheFileAreRefused)
{
    Settings::SetInt("kept", 4);
    for (const std::string key : {"a=b", "a\nb=1", "", "trailing\n"}) {
        SCOPED_TRACE(key);
        Debug::Clear();
        Settings::SetInt(key, 9);
        EXPECT_FALSE(Settings::HasKey(key));
        ASSERT_EQ(Debug::Lines().size(), 1u);
        EXPECT_EQ(Debug::Lines()[0].find('\n'), std::string::npos);
    }
    Debug::Clear();
    NextRun();
    EXPECT_EQ(Settings::All(), (std::map<std::string, int32_t>{{"kept", 4}}));
    EXPECT_TRUE(Debug::Lines().empty());
}

TEST_F(SettingsTest, FailedWriteKeepsThePreviousFile)
{
    Settings::SetInt("CoinsNum", 500);
    const std::optional<std::string> before = Files::ReadText(File());
    fs::create_directory(temp / "settings.txt.tmp");
    Debug::Clear();

    Settings::SetInt("CoinsNum", 10);
    EXPECT_EQ(Settings::GetInt("CoinsNum"), 10);
    EXPECT_EQ(Debug::Lines().size(), 1u);
    EXPECT_EQ(Files::ReadText(File()), before);

    fs::remove(temp / "settings.txt.tmp");
    NextRun();
    EXPECT_EQ(Settings::GetInt("CoinsNum"), 500);
}

TEST_F(SettingsTest, ChangingTheDataDirectoryNeverCarriesValuesAcross)
{
    Settings::SetInt("a", 1);
    std::string error;
    ASSERT_TRUE(DataDirectory::Set(temp / "other", error)) << error;
    EXPECT_FALSE(Settings::HasKey("a"));
    Settings::SetInt("b", 2);
    EXPECT_EQ(Files::ReadText(temp / "other" / "settings.txt"), "b=2\n");

    ASSERT_TRUE(DataDirectory::Set(temp.Path(), error)) << error;
    EXPECT_EQ(Settings::All(), (std::map<std::string, int32_t>{{"a", 1}}));
}

} // namespace
} // namespace engine
