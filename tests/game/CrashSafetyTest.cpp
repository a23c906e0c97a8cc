// A game that is killed while it writes must leave every file whole: the previous version or the
// new one, never half of either, and the next start must load it. A child process saves the game
// and writes the settings in a loop, numbering each version; the test kills it with SIGKILL at
// random moments and, after every kill, checks the files and starts the game on them.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "game/board/Block.h"
#include "game/board/GameDate.h"
#include "game/board/MapManager.h"
#include "game/save/GameDateSaveLoad.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/GameScene.h"
#include "game/screens/UIManager.h"
#include "tests/engine/TempDir.h"
#include "tests/game/GameSetup.h"

namespace game::tests {
namespace {

constexpr int domino = 1;
constexpr int kills = 120;

// Version V of the game: one block whose cell and value follow V, and the score V. The coin
// total in the settings is V as well, written just before the save file.
struct Version {
    static int Column(int v) { return v % GameDate::width; }
    static int Row(int v) { return v % 3; }
    static int Value(int v) { return v % 4; }
};

// The game scene started on the data directory DIR as a run of the app would, or as the next run does, with the
// SETTINGS of its command line.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& dir, const std::map<std::string, int32_t>& settings = {})
    {
        engine::Debug::SetEcho(false);
        std::string error;
        EXPECT_TRUE(engine::DataDirectory::Set(dir, error)) << error;
        for (const auto& [key, value] : settings)
            engine::Settings::SetInt(key, value);
        engine::Random::Seed(3);
        runtime.scenes().SetBuildList(BuildList());
        runtime.StartScene(domino);
        runtime.RunFrame();
    }

    // The one block on the board, or nullptr when there is none or more than one.
    static Block* OnlyBlock(int* count = nullptr)
    {
        Block* found = nullptr;
        int seen = 0;
        for (int x = 0; x < GameDate::width; ++x)
            for (int y = 0; y < GameDate::height + GameDate::blockWidth; ++y)
                if (Block* block = MapManager::instance->BlockAt(x, y)) {
                    found = block;
                    ++seen;
                }
        if (count)
            *count = seen;
        return seen == 1 ? found : nullptr;
    }

    // Writes version V: the coin total first, then the board and score into the save file.
    static void Write(int v)
    {
        engine::Settings::SetInt(SavedKeys::CoinsNum, v);
        GameSetup setup = GameSetup::Now();
        for (auto& column : setup.cells)
            column.assign(column.size(), -1);
        setup.cells[static_cast<size_t>(Version::Column(v))][static_cast<size_t>(Version::Row(v))] = Version::Value(v);
        setup.score = v;
        setup.Load();
        GameDateSaveLoad::instance->SaveDate();
    }

    engine::Runtime runtime;
};

// What the child tells the test, one line per event: "b V" before it writes version V, "e V"
// once both files hold it. Lines this short go through a pipe whole.
void Tell(int fd, char what, int v)
{
    const std::string line = std::string(1, what) + " " + std::to_string(v) + "\n";
    if (::write(fd, line.data(), line.size()) < 0)
        ::_exit(3);
}

[[noreturn]] void WriteForever(int fd, const std::filesystem::path& dir)
{
    GameRun run(dir);
    // Carries on from the saved game, so the settings are never more than one version ahead of it.
    int v = UIManager::instance->score;
    Tell(fd, 'r', v);
    for (;;) {
        ++v;
        Tell(fd, 'b', v);
        GameRun::Write(v);
        Tell(fd, 'e', v);
    }
}

struct ChildReport {
    bool ready = false;
    std::optional<int> begun;
    std::optional<int> ended;
};

ChildReport Read(const std::string& text)
{
    ChildReport report;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            break;
        int v = std::stoi(text.substr(at + 2, end - at - 2));
        if (text[at] == 'r')
            report.ready = true;
        else if (text[at] == 'b')
            report.begun = v;
        else
            report.ended = v;
        at = end + 1;
    }
    return report;
}

// The settings file read strictly: every line key=integer, the last one ended.
std::optional<std::map<std::string, int>> ReadWholeSettings(const std::string& text)
{
    if (text.empty() || text.back() != '\n')
        return std::nullopt;
    std::map<std::string, int> values;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        size_t equals = line.find('=');
        if (equals == std::string::npos)
            return std::nullopt;
        int value = 0;
        const char* digits = line.data() + equals + 1;
        auto [stop, error] = std::from_chars(digits, line.data() + line.size(), value);
        if (error != std::errc() || stop != line.data() + line.size())
            return std::nullopt;
        values[line.substr(0, equals)] = value;
        at = end + 1;
    }
    return values;
}

class CrashSafetyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameRun run(dir.Path(), {{SavedKeys::keyIsGameover, 0}, {SavedKeys::tutrial, 1}});
        GameRun::Write(0);
    }

    // Starts the writer, kills it after a random while (sometimes before it has even started
    // writing), and returns what it said before it died.
    ChildReport KillWriterAtRandom(std::mt19937& random)
    {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            WriteForever(fds[1], dir.Path());
        }
        ::close(fds[1]);
        std::string said;
        const bool waitForStart = std::uniform_int_distribution<int>(0, 4)(random) != 0;
        if (waitForStart)
            ReadUntilReady(fds[0], said);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<size_t>(n));
        ::close(fds[0]);
        return Read(said);
    }

    static void ReadUntilReady(int fd, std::string& said)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd wait{fd, POLLIN, 0};
            if (::poll(&wait, 1, 100) <= 0)
                continue;
            char buffer[256];
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                return;
            said.append(buffer, static_cast<size_t>(n));
        }
    }

    engine::tests::TempDir dir;
};

TEST_F(CrashSafetyTest, EveryKillLeavesThePreviousOrTheNewVersionWholeAndTheNextStartLoadsIt)
{
    std::mt19937 random(20240611);
    int storedCoins = 0;
    int storedSave = 0;
    int midWrite = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const ChildReport report = KillWriterAtRandom(random);
        SCOPED_TRACE("kill " + std::to_string(kill + 1) + " of " + std::to_string(kills));
        if (report.begun && report.begun != report.ended)
            ++midWrite;
        // Each file holds the version begun last or the one before it; untouched since the last
        // check when no version was begun.
        auto holdsAllowed = [&](int version, int before) {
            return report.begun ? version == *report.begun || version == *report.begun - 1 : version == before;
        };

        const std::optional<std::string> settingsText = engine::Files::ReadText(dir / "settings.txt");
        ASSERT_TRUE(settingsText) << "settings.txt is gone";
        const auto settings = ReadWholeSettings(*settingsText);
        ASSERT_TRUE(settings) << "settings.txt is not whole:\n" << *settingsText;
        ASSERT_TRUE(settings->contains(SavedKeys::CoinsNum) && settings->contains(SavedKeys::keyIsGameover) &&
                    settings->contains(SavedKeys::tutrial))
            << "settings.txt lost keys:\n" << *settingsText;
        const int coins = settings->at(SavedKeys::CoinsNum);
        EXPECT_TRUE(holdsAllowed(coins, storedCoins)) << "settings at version " << coins << ", last begun "
                                                      << report.begun.value_or(-1);

        {
            GameRun next(dir.Path());
            for (const std::string& line : engine::Debug::Lines())
                EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
            EXPECT_FALSE(engine::Files::Exists(dir / "Domino.xml.bad-1"));
            EXPECT_FALSE(engine::Files::Exists(dir / "settings.txt.bad-1"));
            const int score = UIManager::instance->score;
            EXPECT_TRUE(holdsAllowed(score, storedSave)) << "save at version " << score << ", last begun "
                                                         << report.begun.value_or(-1);
            // The coin total is written first, so the save file is at the same version or one behind.
            EXPECT_TRUE(score == coins || score == coins - 1) << "save " << score << ", settings " << coins;
            EXPECT_EQ(engine::Settings::GetInt(SavedKeys::CoinsNum, -1), coins);
            int blocks = 0;
            Block* block = GameRun::OnlyBlock(&blocks);
            ASSERT_EQ(blocks, 1) << "the board of version " << score;
            EXPECT_EQ(block->xPos, Version::Column(score));
            EXPECT_EQ(block->yPos, Version::Row(score));
            EXPECT_EQ(block->colorIndex, Version::Value(score));
            storedCoins = coins;
            storedSave = score;
        }
        if (HasFatalFailure() || HasFailure())
            return;
    }
    std::printf("crash safety: %d kills, %d during a write, last version %d\n", kills, midWrite, storedSave);
    RecordProperty("kills", kills);
    RecordProperty("killsDuringWrite", midWrite);
}

} // namespace
} // namespace game::tests
