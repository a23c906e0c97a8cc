#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/automation/Json.h"
#include "tests/engine/TempDir.h"

namespace game::tests {

// The game binary run headless on scripts, one process a run, all on this test's data directory, as a
// player's sessions are.
class ScriptRunTest : public ::testing::Test {
protected:
    struct Outcome {
        int status = -1;
        // One of each for every "dump" line: the parsed file (a null value where it held no JSON), whether the run
        // wrote it at all, and where it is.
        std::vector<engine::Json> dumps;
        std::vector<bool> written;
        std::vector<std::filesystem::path> files;
    };

    // Runs SCRIPT from SCENE with the extra command-line ARGUMENTS. Each "dump" line of it names only a step,
    // which becomes a numbered file here; the run's stderr goes to "err.txt".
    Outcome RunScript(int scene, const std::vector<std::string>& script, const std::string& arguments = "")
    {
        ++runs;
        std::string text;
        Outcome outcome;
        for (const std::string& line : script) {
            if (line != "dump") {
                text += line + "\n";
                continue;
            }
            outcome.files.push_back(dir / ("run" + std::to_string(runs) + "-" + std::to_string(outcome.files.size()) +
                                           ".json"));
            text += "dump " + outcome.files.back().string() + "\n";
        }
        const std::filesystem::path scriptFile = dir / ("run" + std::to_string(runs) + ".txt");
        std::ofstream(scriptFile) << text;
        const std::string command = launcher + "'" + MERGEFALL_BINARY + "' --headless --seed 3 --scene " +
                                    std::to_string(scene) + " " + arguments + " --data-dir '" + Data().string() +
                                    "' --script '" + scriptFile.string() + "' >/dev/null 2>'" + ErrorFile().string() +
                                    "'";
        const int raw = std::system(command.c_str());
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        for (const auto& file : outcome.files) {
            outcome.written.push_back(std::filesystem::exists(file));
            outcome.dumps.push_back(engine::Json::Parse(ReadFile(file)).value_or(engine::Json()));
        }
        return outcome;
    }

    // Runs SCRIPT from SCENE with the tutorial already seen, as a run that must end well: the dumps, in order.
    std::vector<engine::Json> Run(int scene, const std::vector<std::string>& script, const std::string& settings = "")
    {
        Outcome outcome = RunScript(scene, script, "--setting tutrial=1 " + settings);
        EXPECT_EQ(outcome.status, 0) << ReadFile(ErrorFile());
        for (size_t n = 0; n < outcome.dumps.size(); ++n) {
            EXPECT_FALSE(outcome.dumps[n].IsNull()) << outcome.files[n];
            if (outcome.dumps[n].IsNull())
                outcome.dumps[n] = engine::Json::Object();
        }
        return outcome.dumps;
    }

    // Starts the binary on SCRIPT in the domino scene and kills it with SIGKILL once the script's last "dump" line
    // has written a whole dump: the dumps, in order (a null value where one did not come).
    std::vector<engine::Json> RunUntilDumpThenKill(const std::vector<std::string>& script)
    {
        ++runs;
        std::vector<std::filesystem::path> dumps;
        const std::filesystem::path scriptFile = dir / ("run" + std::to_string(runs) + "-killed.txt");
        std::ofstream out(scriptFile);
        for (const std::string& line : script) {
            if (line != "dump") {
                out << line << "\n";
                continue;
            }
            dumps.push_back(dir / ("run" + std::to_string(runs) + "-killed-" + std::to_string(dumps.size()) + ".json"));
            out << "dump " << dumps.back().string() << "\n";
        }
        out.close();
        const pid_t pid = fork();
        if (pid == 0) {
            execl(MERGEFALL_BINARY, MERGEFALL_BINARY, "--headless", "--seed", "3", "--scene", "1", "--setting",
                  "tutrial=1", "--data-dir", Data().c_str(), "--script", scriptFile.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        auto parsed = [](const std::filesystem::path& file) {
            return engine::Json::Parse(ReadFile(file)).value_or(engine::Json());
        };
        for (int tries = 0; tries < 600 && !dumps.empty() && parsed(dumps.back()).IsNull(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game was killed, not ended";
        std::vector<engine::Json> read;
        for (const std::filesystem::path& file : dumps)
            read.push_back(parsed(file));
        return read;
    }

    // The start of a script that plays a domino game to its end: nine rising rows, then six drops fill the board.
    static std::vector<std::string> PlayToGameOver()
    {
        std::vector<std::string> script{"wait 0.2"};
        for (int lift = 0; lift < 9; ++lift) {
            script.push_back("liftrow");
            script.push_back("wait 1.5");
        }
        for (int drop = 0; drop < 6; ++drop) {
            script.push_back("swipe down");
            script.push_back("wait 2");
        }
        return script;
    }

    // The board of a dump's game as a list of occupied cells and their values.
    static std::string BoardText(const engine::Json& game)
    {
        std::string text;
        for (size_t x = 0; x < 7; ++x)
            for (size_t y = 0; y < 11; ++y)
                if (const int64_t value = game["board"][x][y].AsInt(); value >= 0)
                    text += "(" + std::to_string(x) + "," + std::to_string(y) + ")=" + std::to_string(value) + " ";
        return text;
    }

    static std::string ReadFile(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path Data() const { return dir / "data"; }
    std::filesystem::path ErrorFile() const { return dir / "err.txt"; }

    engine::tests::TempDir dir;
    int runs = 0;
    // What the binary is started through, as a shell command's start (a tracer, the environment); none: directly.
    std::string launcher;
};

} // namespace game::tests
