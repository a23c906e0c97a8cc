// The game binary as scripts, tests and bug reports run it: same arguments, same run; bad
// input, one line on stderr and exit code 2.

#include "engine/automation/Json.h"
#include "tests/engine/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <functional>
#include <iterator>
#include <thread>

namespace engine::tests {
namespace {

using ::testing::HasSubstr;

// Status keeps -1 unless the command ended by exiting, so a run that never finished properly can't
// be mistaken for exit code 0 or 2.
struct GameRun {
    int status = -1;
    std::string errors;
};

// Runs the game with ARGS (already quoted), stdout dropped, stderr kept.
GameRun RunGame(const std::string& args, const std::filesystem::path& errorFile)
{
    // The binary and the error file are wrapped in single quotes for the shell, so neither path
    // may contain one. ARGS goes in as it stands, which is why callers quote their own paths.
    const std::string command =
        std::string("'") + MERGEFALL_BINARY + "' " + args + " >/dev/null 2>'" + errorFile.string() + "'";
    // Blocks until the game has ended, so the error file is complete when it is read below.
    const int raw = std::system(command.c_str());
    std::ifstream in(errorFile);
    std::stringstream text;
    text << in.rdbuf();
    // The raw value is a wait status, not an exit code: on Linux an exit with 2 arrives as 512,
    // and WEXITSTATUS turns it back into 2.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

// A file that is missing or can't be opened reads as an empty string, so callers for whom empty
// could pass must check for content as well.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a game
// started next reads it. The parent directory must already exist.
void WriteFile(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(AppProcessTest, TheSameArgumentsAndScriptWriteTheSameDump)
{
    TempDir temp;
    std::array<std::string, 2> dumps;
    for (int run = 0; run < 2; ++run) {
        // Same paths both times: the dump names the save file it loads.
        const auto dir = temp.Path() / "run";
        // The data directory lies inside this one, so clearing it keeps the second run from
        // loading what the first one saved.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        WriteFile(dir / "s.txt", "wait 1\nswipe left\nwait 2\ndump " + (dir / "d.json").string() + "\n");
        const GameRun result = RunGame("--headless --seed 3 --scene 1 --data-dir '" + (dir / "data").string() +
                                       "' --script '" + (dir / "s.txt").string() + "'",
                                   dir / "err.txt");
        ASSERT_EQ(result.status, 0) << result.errors;
        dumps[static_cast<size_t>(run)] = ReadFile(dir / "d.json");
    }
    // Two missing dumps would both read as empty and compare equal; this check rules that out.
    EXPECT_THAT(dumps[0], HasSubstr("\"frame\""));
    EXPECT_EQ(dumps[0], dumps[1]);
}

// A dump or a screenshot sent to a pipe (or a terminal, a device, a link to one) goes into it; the pipe stays.
TEST(AppProcessTest, DumpsAndScreenshotsGoIntoPipesAndLeaveThemPipes)
{
    TempDir temp;
    const auto dumpPipe = temp.Path() / "dump-pipe";
    const auto shotPipe = temp.Path() / "shot-pipe";
    ASSERT_EQ(::mkfifo(dumpPipe.c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(shotPipe.c_str(), 0644), 0);
    // The script dumps through this link while the reader opens the pipe itself, so the dump
    // arrives only if the game follows the link.
    std::filesystem::create_symlink(dumpPipe, temp.Path() / "dump-link");
    std::string dump;
    std::string shot;
    // Opening a pipe for reading blocks until a writer opens it, and the read ends once the last
    // writer has closed it. Hence one thread per pipe.
    auto drain = [](const std::filesystem::path& pipe, std::string& out) {
        std::ifstream in(pipe, std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // The readers start before the game because a plain open for writing would in turn wait for a
    // reader. The strings belong to the threads until they are joined.
    std::thread dumpReader(drain, dumpPipe, std::ref(dump));
    std::thread shotReader(drain, shotPipe, std::ref(shot));
    WriteFile(temp.Path() / "s.txt", "wait 0.5\ndump " + (temp.Path() / "dump-link").string() + "\nscreenshot " +
                                         shotPipe.string() + "\n");
    const GameRun result = RunGame("--headless --seed 3 --scene 1 --data-dir '" + (temp.Path() / "data").string() +
                                       "' --script '" + (temp.Path() / "s.txt").string() + "'",
                                   temp.Path() / "err.txt");
    // A reader still waiting for a writer that never came gets its end of file.
    for (const auto& pipe : {dumpPipe, shotPipe})
        if (const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
            ::close(fd);
    dumpReader.join();
    shotReader.join();
    EXPECT_EQ(result.status, 0) << result.errors;
    // Half a second of waiting at 60 frames a second is 30 frames.
    EXPECT_THAT(dump, HasSubstr("\"frame\": 30"));
    // The eight bytes that begin every PNG file; a shorter or empty result simply compares
    // unequal.
    EXPECT_EQ(shot.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Writing a new file and renaming it over the target would leave a regular file here, or in
    // place of the link.
    EXPECT_TRUE(std::filesystem::is_fifo(dumpPipe));
    EXPECT_TRUE(std::filesystem::is_symlink(temp.Path() / "dump-link"));
    EXPECT_TRUE(std::filesystem::is_fifo(shotPipe));
}

TEST(AppProcessTest, BadInputGivesOneLineAndExitCodeTwo)
{
    TempDir temp;
    WriteFile(temp.Path() / "bad.txt", "wait 1\n# fine\nfly away\n");
    WriteFile(temp.Path() / "good.txt", "wait 1\n");
    const std::string data = "--data-dir '" + (temp.Path() / "data").string() + "'";
    struct Case {
        std::string args;
        std::string says;
    };
    // Each case pairs the arguments with the piece of the message that names the culprit.
    // Directories can't be created under /proc, even by root, so the last case fails for every
    // user.
    const Case cases[] = {
        {"--no-such-flag", "--no-such-flag"},
        {"--headless --scene x " + data, "--scene"},
        {"--headless " + data + " --script '" + (temp.Path() / "bad.txt").string() + "'", "script:3:"},
        {"--headless --data-dir /proc/no-such-dir --script '" + (temp.Path() / "good.txt").string() + "'",
         "/proc/no-such-dir"},
    };
    for (const Case& c : cases) {
        const GameRun result = RunGame(c.args, temp.Path() / "err.txt");
        EXPECT_EQ(result.status, 2) << c.args;
        EXPECT_THAT(result.errors, HasSubstr(c.says)) << c.args;
        // Exactly one newline: a message without its line end fails just as a second line does.
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    }
}

// A player's terminal stays quiet: the debug log's lines reach the dump always and stderr only with --log.
TEST(AppProcessTest, TheDebugLogReachesStderrOnlyWithLog)
{
    TempDir temp;
    WriteFile(temp.Path() / "s.txt", "frames 3\ndump " + (temp.Path() / "d.json").string() + "\n");
    const std::string args = "--headless --seed 3 --scene 0 --data-dir '" + (temp.Path() / "data").string() +
                             "' --script '" + (temp.Path() / "s.txt").string() + "'";
    for (const bool echo : {false, true}) {
        const GameRun result = RunGame(args + (echo ? " --log" : ""), temp.Path() / "err.txt");
        ASSERT_EQ(result.status, 0) << result.errors;
        const std::optional<Json> dump = Json::Parse(ReadFile(temp.Path() / "d.json"));
        // Must stop the test here, since the next line dereferences the optional.
        ASSERT_TRUE(dump && dump->Has("log"));
        const Json log = (*dump)["log"];
        std::string lines;
        for (size_t n = 0; n < log.Size(); ++n)
            lines += log[n].AsString() + "\n";
        // With an empty log both runs would expect an empty stderr, and --log would prove nothing.
        ASSERT_FALSE(lines.empty()) << "the title writes its sign-in lines";
        // The whole of stderr is compared, so a stray warning, or a line logged after the dump was
        // written, fails the test too.
        EXPECT_EQ(result.errors, echo ? lines : "") << (echo ? "--log" : "without --log");
    }
}

TEST(AppProcessTest, VersionNamesTheCommit)
{
    TempDir temp;
    // RunGame drops stdout, where the version is printed, so the command is built by hand here.
    const std::string command = std::string("'") + MERGEFALL_BINARY + "' --version >'" +
                                (temp.Path() / "out.txt").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // The pattern has to match the entire output, for example "mergefall 1.2 (commit
    // 0123456789ab-dirty)" and its newline.
    EXPECT_THAT(ReadFile(temp.Path() / "out.txt"),
                ::testing::MatchesRegex("mergefall [0-9.]+ \\(commit ([0-9a-f]{12}(-dirty)?|unknown: .*)\\)\n"));
}

// Without a display SDL would open an invisible window and the game would run unseen for ever.
TEST(AppProcessTest, WithNoDisplayAWindowedRunSaysSoAndHowToRunHeadless)
{
    TempDir temp;
    const std::filesystem::path errors = temp.Path() / "err.txt";
    // The variables are removed for the child only; the test's own environment stays as it was.
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") +
                                MERGEFALL_BINARY + "' --data-dir '" + (temp.Path() / "data").string() +
                                "' >/dev/null 2>'" + errors.string() + "'";
    const int raw = std::system(command.c_str());
    // WEXITSTATUS means something only after a normal exit, so this comes first.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    const std::string said = ReadFile(errors);
    EXPECT_THAT(said, HasSubstr("no display"));
    EXPECT_THAT(said, HasSubstr("--headless"));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "data")) << "nothing is written";
}

} // namespace
} // namespace engine::tests
