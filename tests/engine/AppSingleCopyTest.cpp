// One copy of the game per data directory: a second (or third) copy started on the same
// directory says so and exits 2, touching nothing; the first one's lock goes with it however
// it ends, and it saves on every stop it can see: SIGTERM, SIGINT, SIGHUP, the display going.

#include "tests/engine/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Runs real copies of the game as child processes and checks how they share one data directory,
// through its lock, their exit codes and the files they save. A test starts a GameProcess, waits
// until the directory's lock is held, sends a signal or starts a rival, then calls Wait and looks
// at the files. The lock must be seen before anything else is done, since starting the process
// returns long before the game is ready. Children get this process's environment through environ,
// so a variable set just before a start reaches the game.
extern char** environ;

namespace engine::tests {
namespace {

using ::testing::HasSubstr;

// Also used on the stderr of a copy still running, where it gives what has been written so far; a
// missing file reads as empty.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game started in the background on DATA, its stderr (with the debug log echoed) in ERRORS.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& data, const std::filesystem::path& errors,
                std::vector<std::string> extra = {}, bool headless = true)
    {
        std::vector<std::string> args = {MERGEFALL_BINARY, "--log", "--seed", "3", "--scene", "1",
                                         "--setting", "tutrial=1", "--data-dir", data.string()};
        if (headless)
            args.push_back("--headless");
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~GameProcess()
    {
        if (pid > 0 && !waited) {
            ::kill(pid, SIGKILL);
            Wait();
        }
    }

    void Signal(int signal) const { ::kill(pid, signal); }
    // The exit status, or -1 when it did not exit by itself; a copy still running after two minutes is killed.
    int Wait()
    {
        // Call Wait once per copy: after the child has been collected, a further waitpid fails and
        // raw keeps this 0, which would read as exit code 0.
        int raw = 0;
        // waitpid with WNOHANG gives 0 while the child runs; 1200 tries of 100 ms make the two
        // minutes.
        for (int tries = 0; tries < 1200 && ::waitpid(pid, &raw, WNOHANG) == 0; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // A child collected by the loop no longer exists, so kill with signal 0 fails and this is
        // passed over.
        if (!waited && ::kill(pid, 0) == 0 && ::waitpid(pid, &raw, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
        }
        // Keeps the destructor from signalling a number that the system may since have given to
        // another process.
        waited = true;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

private:
    pid_t pid = -1;
    bool waited = false;
};

// Whether some process holds the lock of DATA.
bool Locked(const std::filesystem::path& data)
{
    // Without O_CREAT the probe never makes the lock file itself; a missing file or directory
    // counts as not locked.
    const int fd = ::open((data / ".lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // LOCK_NB makes flock fail at once when another process holds the lock. If it succeeds, the
    // probe has the lock itself until the descriptor is closed.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Polls for about 30 seconds (600 tries of 50 ms), then answers with one last look, so false means
// that the copy never took the directory in that time.
bool WaitUntilLocked(const std::filesystem::path& data)
{
    for (int tries = 0; tries < 600 && !Locked(data); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return Locked(data);
}

// Each test gets its own fixture and so its own directory, which outlives the GameProcess objects
// in the test's body. The error files lie beside Data(), not in it, so wiping the data leaves them
// alone.
class AppSingleCopyTest : public ::testing::Test {
protected:
    std::filesystem::path Data() const { return temp / "data"; }
    std::filesystem::path Errors(int n) const { return temp / ("err" + std::to_string(n) + ".txt"); }
    // Writes the script anew on each call. A copy given it ends by itself with exit code 0, so no
    // signal is needed.
    std::filesystem::path Script() const
    {
        const std::filesystem::path file = temp / "script.txt";
        std::ofstream(file) << "wait 1\n";
        return file;
    }

    TempDir temp;
};

TEST_F(AppSingleCopyTest, SecondAndThirdCopiesOnOneDataDirectoryRefuseAndTheFirstSavesOnTerm)
{
    GameProcess first(Data(), Errors(0));
    ASSERT_TRUE(WaitUntilLocked(Data())) << ReadFile(Errors(0));

    // Held by pointer because a copied GameProcess would kill and wait for the same pid twice.
    // Both copies are started before either is waited for.
    std::vector<std::unique_ptr<GameProcess>> others;
    for (int n = 1; n <= 2; ++n)
        others.push_back(std::make_unique<GameProcess>(Data(), Errors(n), std::vector<std::string>{"--script", Script().string()}));
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(others[static_cast<size_t>(n - 1)]->Wait(), 2);
        const std::string said = ReadFile(Errors(n));
        EXPECT_THAT(said, HasSubstr("the game is already running with the data directory " + Data().string()));
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    EXPECT_FALSE(std::filesystem::exists(Data() / "Domino.xml")) << "the refused copies wrote nothing";

    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0) << ReadFile(Errors(0));
    EXPECT_TRUE(std::filesystem::exists(Data() / "Domino.xml")) << "the first copy saved as it quit";
    EXPECT_THAT(ReadFile(Data() / "settings.txt"), HasSubstr("keyIsGameover=0"));

    // Starting again on the same directory shows that the first copy's lock went with it.
    GameProcess next(Data(), Errors(3), {"--script", Script().string()});
    EXPECT_EQ(next.Wait(), 0) << ReadFile(Errors(3));
}

TEST_F(AppSingleCopyTest, AKilledCopyLeavesNoLockAndNoHalfWrittenFileBehind)
{
    {
        GameProcess killed(Data(), Errors(0));
        ASSERT_TRUE(WaitUntilLocked(Data())) << ReadFile(Errors(0));
        killed.Signal(SIGKILL);
        // -1 stands for an end by signal, not by exit.
        EXPECT_EQ(killed.Wait(), -1);
    }
    // The kernel drops a flock when its holder dies. The lock file itself may remain; only the
    // lock is tested.
    EXPECT_FALSE(Locked(Data()));
    // What a copy killed in the middle of a write leaves, beside a player's own file and a link.
    std::ofstream(Data() / "settings.txt.tmp-1f2e-9a8b7c6d5e4f3a21") << "half of a wr";
    std::ofstream(Data() / "notes.tmp-mine") << "kept";
    // The name is shaped like a leftover, but it is a link: the next start must keep both it and
    // the file it points to.
    std::filesystem::create_symlink(Data() / "notes.tmp-mine", Data() / "Domino.xml.tmp-1-2");
    GameProcess next(Data(), Errors(1), {"--script", Script().string()});
    EXPECT_EQ(next.Wait(), 0) << ReadFile(Errors(1));
    EXPECT_FALSE(std::filesystem::exists(Data() / "settings.txt.tmp-1f2e-9a8b7c6d5e4f3a21"));
    EXPECT_EQ(ReadFile(Data() / "notes.tmp-mine"), "kept");
    EXPECT_TRUE(std::filesystem::is_symlink(Data() / "Domino.xml.tmp-1-2"));
}

TEST_F(AppSingleCopyTest, EveryPoliteStopSaves)
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // Without this, files saved in the previous signal's round would satisfy the checks below.
        std::filesystem::remove_all(Data());
        GameProcess game(Data(), Errors(0));
        ASSERT_TRUE(WaitUntilLocked(Data())) << ReadFile(Errors(0));
        game.Signal(signal);
        EXPECT_EQ(game.Wait(), 0) << ReadFile(Errors(0));
        EXPECT_TRUE(std::filesystem::exists(Data() / "Domino.xml"));
        EXPECT_THAT(ReadFile(Data() / "settings.txt"), HasSubstr("keyIsGameover=0"));
    }
}

// The window system's library ends the process itself when the display goes (Xlib exits from its
// error handler): the game still saves on its way out.
TEST_F(AppSingleCopyTest, LosingTheDisplaySaves)
{
    std::filesystem::path xvfb;
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (std::filesystem::exists(std::filesystem::path(dir) / "Xvfb"))
            xvfb = std::filesystem::path(dir) / "Xvfb";
    if (xvfb.empty())
        GTEST_SKIP() << "Xvfb is not installed";
    // A display number no other server holds.
    int number = 700 + ::getpid() % 200;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
        ++number;
    const std::string display = ":" + std::to_string(number);
    pid_t server = -1;
    std::vector<std::string> serverArgs = {xvfb.string(), display, "-screen", "0", "720x1280x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& arg : serverArgs)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ASSERT_EQ(posix_spawn(&server, argv[0], &quiet, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
    for (int tries = 0; tries < 200 && !std::filesystem::exists(socket); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (::waitpid(server, nullptr, WNOHANG) != 0)
        GTEST_SKIP() << "Xvfb did not start on " << display;

    const char* before = std::getenv("DISPLAY");
    const std::string kept = before ? before : "";
    ::setenv("DISPLAY", display.c_str(), 1);
    GameProcess game(Data(), Errors(0), {}, false);
    if (before)
        ::setenv("DISPLAY", kept.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    // The services sign in once the first scene runs in its window.
    for (int tries = 0; tries < 600 && ReadFile(Errors(0)).find("HandleAuthenticated") == std::string::npos; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The server goes whatever happened: left running it would hold the test's output open.
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    ASSERT_THAT(ReadFile(Errors(0)), HasSubstr("HandleAuthenticated"));
    EXPECT_NE(game.Wait(), 0) << "the display went: no normal quit";
    EXPECT_TRUE(std::filesystem::exists(Data() / "Domino.xml"));
    EXPECT_THAT(ReadFile(Data() / "settings.txt"), HasSubstr("keyIsGameover=0"));
}

} // namespace
} // namespace engine::tests
