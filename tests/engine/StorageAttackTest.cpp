// The game against hostile data folders, as an attacker who can write there (or a damaged disk) leaves them:
// links, pipes, devices and directories planted in place of the game's own files, a full disk, scripts far too
// large. Each case runs the real binary and must end by itself in time, with nothing lost or written through.
// The long sweeps (a kill at every rename, random kills) are tools/attack.

#include "tests/engine/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace engine::tests {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The game started on DATA with ARGS (and ENV beside the test's own), its stderr kept, the debug log echoed there.
class Game {
public:
    Game(const TempDir& temp, std::vector<std::string> args, std::vector<std::string> env = {}) : errors(temp / "err.txt")
    {
        args.insert(args.begin(), {MERGEFALL_BINARY, "--headless", "--log", "--seed", "3", "--setting", "tutrial=1",
                                   "--data-dir", (temp / "data").string()});
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        for (char** variable = environ; *variable; ++variable)
            env.emplace_back(*variable);
        std::vector<char*> envp;
        for (std::string& variable : env)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Game()
    {
        if (pid > 0)
            Wait();
    }

    // Waits until READY holds (checked every 50 ms), for a minute at most.
    static bool Until(const std::function<bool()>& ready)
    {
        for (int tries = 0; tries < 1200; ++tries) {
            if (ready())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return ready();
    }
    void Signal(int signal) const { ::kill(pid, signal); }
    // The exit status; -1 for a game that did not end by itself within a minute, which is then killed.
    int Wait()
    {
        int raw = 0;
        const bool ended = Until([&] { return ::waitpid(pid, &raw, WNOHANG) == pid; });
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
        }
        pid = -1;
        return ended && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Errors() const { return ReadFile(errors); }

private:
    fs::path errors;
    pid_t pid = -1;
};

fs::file_type Kind(const fs::path& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type();
}

// Plants something other than a regular file at PATH: a link to VICTIM, a directory holding a file of its own, a
// pipe, or a device (where the test may make one).
enum class Plant { Link, Directory, Pipe, Device };

bool PlantAt(const fs::path& path, Plant what, const fs::path& victim)
{
    switch (what) {
    case Plant::Link: fs::create_symlink(victim, path); return true;
    case Plant::Directory:
        fs::create_directory(path);
        WriteFile(path / "inside", "a folder's own file");
        return true;
    case Plant::Pipe: return ::mkfifo(path.c_str(), 0644) == 0;
    case Plant::Device: return ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    }
    return false;
}

class StorageAttack : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(Data());
        WriteFile(Victim(), "must stay");
        WriteFile(temp / "short.txt", "wait 0.2\n");
    }
    fs::path Data() const { return temp / "data"; }
    fs::path Victim() const { return temp / "victim"; }
    std::string Short() const { return (temp / "short.txt").string(); }

    TempDir temp;
};

// A lock file that is not the game's stops no start: it is moved aside as it was, said in one line.
TEST_F(StorageAttack, WhateverStandsInPlaceOfTheLockIsMovedAsideAndTheGameStarts)
{
    for (Plant what : {Plant::Link, Plant::Directory, Plant::Pipe, Plant::Device}) {
        SCOPED_TRACE(static_cast<int>(what));
        fs::remove_all(Data());
        fs::create_directories(Data());
        if (!PlantAt(Data() / ".lock", what, Victim()))
            continue;
        const fs::file_type planted = Kind(Data() / ".lock");
        Game game(temp, {"--script", Short()});
        EXPECT_EQ(game.Wait(), 0) << game.Errors();
        EXPECT_THAT(game.Errors(), HasSubstr("not the game's lock file; moved aside as .lock.bad-1"));
        EXPECT_EQ(Kind(Data() / ".lock.bad-1"), planted);
        EXPECT_EQ(Kind(Data() / ".lock"), fs::file_type::regular);
        if (what == Plant::Directory) {
            EXPECT_EQ(ReadFile(Data() / ".lock.bad-1" / "inside"), "a folder's own file");
        }
    }
    EXPECT_EQ(ReadFile(Victim()), "must stay");
}

// The game-over screenshot goes into a file of its own: through no link, into no pipe or device, and a pipe
// never holds the game, which still ends on SIGTERM and SIGHUP.
TEST_F(StorageAttack, TheScreenshotReplacesWhatWasPlantedInItsPlaceAndSignalsStillEndTheGame)
{
    const std::pair<Plant, int> cases[] = {{Plant::Link, SIGTERM}, {Plant::Pipe, SIGHUP}, {Plant::Device, SIGTERM}};
    for (const auto& [what, signal] : cases) {
        SCOPED_TRACE(static_cast<int>(what));
        fs::remove_all(Data());
        fs::create_directories(Data());
        const fs::path shot = Data() / "screenshot.png";
        if (!PlantAt(shot, what, Victim()))
            continue;
        Game game(temp, {"--scene", "1", "--autoplay"});
        EXPECT_TRUE(Game::Until([&] { return Kind(shot) == fs::file_type::regular; })) << game.Errors();
        game.Signal(signal);
        EXPECT_EQ(game.Wait(), 0) << game.Errors();
        EXPECT_EQ(ReadFile(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_THAT(ReadFile(Data() / "settings.txt"), HasSubstr("keyBestscore=")) << "the game over was stored";
    }
    EXPECT_EQ(ReadFile(Victim()), "must stay");
}

// Stored files the game reads at start are never waited on when a pipe stands in their place: each is moved
// aside and the game starts from its defaults. The start-up mark never waits on a pipe either.
TEST_F(StorageAttack, APipeInPlaceOfAFileTheGameReadsHoldsNothingUp)
{
    ASSERT_EQ(::mkfifo((Data() / "settings.txt").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((Data() / "Domino.xml").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((temp / "mark").c_str(), 0644), 0);
    Game game(temp, {"--scene", "1", "--setting", "keyIsGameover=0", "--script", Short()},
              {"MERGEFALL_FIRST_FRAME_MARK=" + (temp / "mark").string()});
    EXPECT_EQ(game.Wait(), 0) << game.Errors();
    EXPECT_EQ(Kind(Data() / "settings.txt.bad-1"), fs::file_type::fifo);
    EXPECT_EQ(Kind(Data() / "Domino.xml.bad-1"), fs::file_type::fifo);
    EXPECT_EQ(Kind(Data() / "Domino.xml"), fs::file_type::regular) << "the game saved as it quit";
}

// A script is read no further than its cap, whatever its size, and its lines no longer than theirs; a byte-order
// mark may start it.
TEST_F(StorageAttack, ScriptsAreCappedAndMayStartWithAByteOrderMark)
{
    const fs::path huge = temp / "huge.txt";
    { std::ofstream(huge) << "wait 0.1\n"; }
    fs::resize_file(huge, 1024ull * 1024 * 1024);
    WriteFile(temp / "word.txt", "click " + std::string(5 * 1024 * 1024, 'w') + "\n");
    WriteFile(temp / "marked.txt", "\xEF\xBB\xBFwait 0.1\n");
    const struct {
        fs::path script;
        int status;
        std::string says;
    } cases[] = {
        {huge, 2, "cannot read the script " + huge.string() + ": it is larger than 1 MB"},
        {temp / "word.txt", 2, "cannot read the script"},
        {temp / "marked.txt", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.string());
        Game game(temp, {"--script", c.script.string()});
        EXPECT_EQ(game.Wait(), c.status) << game.Errors();
        EXPECT_THAT(game.Errors(), HasSubstr(c.says));
        EXPECT_LT(game.Errors().size(), 4096u) << "nothing huge is echoed";
    }
    WriteFile(temp / "line.txt", "wait 0.1\nclick " + std::string(8000, 'w') + "\n");
    Game game(temp, {"--script", (temp / "line.txt").string()});
    EXPECT_EQ(game.Wait(), 2);
    EXPECT_THAT(game.Errors(), HasSubstr("script:2: the line is longer than 4096 bytes"));
    EXPECT_THAT(game.Errors(), Not(HasSubstr("wwww")));
}

// A small disk of its own for the data folder, where the test may mount one (as root).
class FullDisk {
public:
    explicit FullDisk(const fs::path& where) : dir(where)
    {
        fs::create_directories(dir);
#ifndef __EMSCRIPTEN__
        mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") == 0;
#endif
    }
    ~FullDisk()
    {
#ifndef __EMSCRIPTEN__
        if (mounted)
            ::umount2(dir.c_str(), MNT_DETACH);
#endif
    }
    bool Mounted() const { return mounted; }
    // Takes every free block of the disk.
    void Fill() const
    {
        std::ofstream out(dir / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), block.size()))
            ;
    }
    void Free() const { fs::remove(dir / "filler"); }

private:
    fs::path dir;
    bool mounted = false;
};

// A full disk is said plainly at start; in play, the first save that fails tells the player once and the game
// goes on; every file on the disk stays whole, and the next start finds it so.
TEST_F(StorageAttack, AFullDiskIsSaidPlainlyAtStartAndOnceInPlayAndLosesNothing)
{
    const FullDisk disk(Data());
    if (!disk.Mounted())
        GTEST_SKIP() << "no disk of its own can be mounted here (not root)";
    disk.Fill();
    {
        Game game(temp, {"--script", Short()});
        EXPECT_EQ(game.Wait(), 2);
        EXPECT_THAT(game.Errors(), HasSubstr("the disk holding the data directory " + Data().string() + " is full"));
    }
    disk.Free();
    {
        Game first(temp, {"--scene", "1", "--script", Short()});
        ASSERT_EQ(first.Wait(), 0) << first.Errors();
    }
    const std::string save = ReadFile(Data() / "Domino.xml");
    WriteFile(temp / "play.txt", "wait 1\nswipe down\nwait 30\n");
    Game game(temp, {"--scene", "1", "--setting", "keyIsGameover=0", "--script", (temp / "play.txt").string()});
    // Full once the game is in its scene: its save on quitting fails.
    EXPECT_TRUE(Game::Until([&] { return game.Errors().find("Domino.xml") != std::string::npos; }));
    disk.Fill();
    EXPECT_EQ(game.Wait(), 0) << game.Errors();
    const std::string said = game.Errors();
    EXPECT_THAT(said, HasSubstr("notice: Your game could not be saved: the disk is full."));
    EXPECT_EQ(said.find("notice:"), said.rfind("notice:")) << "told once";
    disk.Free();
    EXPECT_EQ(ReadFile(Data() / "Domino.xml"), save) << "the old save is kept whole";

    Game next(temp, {"--scene", "1", "--setting", "keyIsGameover=0", "--script", Short()});
    EXPECT_EQ(next.Wait(), 0) << next.Errors();
    EXPECT_THAT(next.Errors(), Not(HasSubstr("damaged")));
    EXPECT_THAT(next.Errors(), Not(HasSubstr("settings:")));
}

} // namespace
} // namespace engine::tests
