/*
 * Checks how Resources::LoadText resolves a name to a file and returns its text. The fixture
 * points the resource directory at a fresh TempDir, the test fills it, and a table of names is
 * compared with the expected text or nullopt.
 */
#include "engine/storage/Resources.h"
#include "tests/engine/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class StorageResources : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetDirectory(temp.Path()); }
    void TearDown() override { Resources::SetDirectory(previous); }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(temp / name, std::ios::binary) << text;
    }

    // Read while the fixture is constructed, before SetUp changes the directory, so TearDown can
    // put the old one back.
    fs::path previous = Resources::Directory();
    tests::TempDir temp;
};

TEST_F(StorageResources, BareNameFindsTheFirstFileInExtensionOrder)
{
    Write("GameDate.xml", "<Save/>");
    Write("both", "bare");
    Write("both.xml", "xml");
    Write("order.json", "json");
    Write("order.txt", "txt");
    Write("data.json", "{}");
    fs::create_directory(temp / "folder");
    Write("folder.txt", "file beside a folder");

    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    // "both" shows the exact name winning over .xml, "order" shows .txt tried before .json, and
    // "folder" shows a directory being passed over for folder.txt.
    const Case cases[] = {
        {"GameDate", "<Save/>"},
        {"GameDate.xml", "<Save/>"},
        {"both", "bare"},
        {"order", "txt"},
        {"data", "{}"},
        {"folder", "file beside a folder"},
        {"Gamedate", std::nullopt},
        {"missing", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Resources::LoadText(c.name), c.text);
    }
}

} // namespace
} // namespace engine
