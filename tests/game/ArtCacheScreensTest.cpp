// The game drawn from pictures kept in the cache folder looks exactly as drawn from freshly painted ones: the first
// run paints and keeps them, the next reads them, and a run after the kept pictures were damaged paints them
// again; every screenshot of the three runs is the same, byte for byte.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/render/ArtCache.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Files.h"
#include "game/art/Art.h"
#include "tests/engine/TempDir.h"
#include "tests/game/EveryPicture.h"

namespace game::tests {
namespace {

namespace fs = std::filesystem;

struct Shots {
    int scene;
    const char* environment;
    std::vector<std::string> script;
};

// The title in English and in Chinese, a domino game with its pause panel popping open, a number game mid-merge
// with the store open.
const Shots shots[] = {
    {0, "", {"frames 20", "screenshot title.png", "click SetTheme2", "frames 10", "screenshot theme.png"}},
    {0, "LANG=zh_CN.UTF-8 LANGUAGE=zh_CN ", {"frames 20", "screenshot chinese.png"}},
    {1, "", {"frames 30", "swipe down", "frames 27", "screenshot drop.png", "click ShowPause", "frames 8",
             "screenshot opening.png", "frames 60", "screenshot pause.png"}},
    {2, "", {"frames 30", "swipe down", "frames 27", "screenshot merge.png", "wait 2", "click PickTools1",
             "frames 20", "screenshot tool.png"}},
};

class ArtCacheScreensTest : public ::testing::Test {
protected:
    // Runs every shot with the cache folder CACHE; the screenshots by name.
    std::map<std::string, std::string> Run(const std::string& label)
    {
        std::map<std::string, std::string> pictures;
        int n = 0;
        for (const Shots& shot : shots) {
            const fs::path work = dir / (label + std::to_string(++n));
            fs::create_directories(work);
            std::string text;
            for (const std::string& line : shot.script)
                text += line + "\n";
            std::ofstream(work / "script.txt") << text;
            const std::string command = "cd '" + work.string() + "' && " + shot.environment + "MERGEFALL_CACHE_DIR='" +
                                        cache.string() + "' '" + MERGEFALL_BINARY + "' --headless --seed 5 --scene " +
                                        std::to_string(shot.scene) +
                                        " --setting tutrial=1 --data-dir data --script script.txt >log.txt 2>&1";
            const int status = std::system(command.c_str());
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << engine::Files::ReadText(work / "log.txt").value_or("");
            for (const fs::directory_entry& entry : fs::directory_iterator(work))
                if (entry.path().extension() == ".png")
                    pictures[std::to_string(n) + "-" + entry.path().filename().string()] =
                        engine::Files::ReadText(entry.path()).value_or("");
        }
        return pictures;
    }

    std::vector<fs::path> Kept() const
    {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(cache))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        return files;
    }

    engine::tests::TempDir dir;
    fs::path cache = dir / "cache";
};

TEST_F(ArtCacheScreensTest, ScreensFromKeptPicturesEqualScreensFromPaintedOnesAndDamagedOnesArePaintedAgain)
{
    const std::map<std::string, std::string> painted = Run("painted");
    ASSERT_EQ(painted.size(), 8u);
    for (const auto& [name, bytes] : painted)
        EXPECT_GT(bytes.size(), 1000u) << name;
    const std::vector<fs::path> kept = Kept();
    ASSERT_GT(kept.size(), 20u) << "the pictures the runs drew are kept";
    // The pictures in a folder of the art's version; the texts of the first frames in one of their own.
    for (const fs::path& file : kept)
        EXPECT_TRUE(file.parent_path() == cache / ("art-" + std::to_string(Art::Version)) ||
                    file.parent_path().parent_path() == cache / "text")
            << file;

    EXPECT_EQ(Run("loaded"), painted) << "pictures read from the cache";

    // Damage every kept picture, each a different way: cut short, emptied, overwritten.
    std::map<fs::path, std::string> whole;
    int n = 0;
    for (const fs::path& file : kept) {
        const std::string bytes = engine::Files::ReadText(file).value_or("");
        whole[file] = bytes;
        const std::string damaged = n % 3 == 0   ? bytes.substr(0, bytes.size() / 2)
                                    : n % 3 == 1 ? std::string()
                                                 : std::string(bytes.size(), 'x');
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        ++n;
    }
    EXPECT_EQ(Run("repainted"), painted) << "damaged pictures painted again";
    for (const fs::path& file : kept)
        EXPECT_EQ(engine::Files::ReadText(file).value_or(""), whole[file]) << file << " is kept whole again";
}

TEST(ArtCacheTest, EveryPictureOfTheGameComesBackFromTheCachePixelForPixel)
{
    engine::tests::TempDir dir;
    engine::ArtCache cache(dir.Path(), Art::Version);
    for (const engine::SpritePtr& sprite : EveryPicture()) {
        SCOPED_TRACE(sprite->Name());
        ASSERT_TRUE(cache.Store(sprite->Name(), *sprite));
        engine::Sprite loaded(sprite->Name(), sprite->Width(), sprite->Height());
        ASSERT_TRUE(cache.Load(sprite->Name(), loaded));
        EXPECT_TRUE(loaded.Pixels() == sprite->Pixels());
    }
}

} // namespace
} // namespace game::tests
