// The mergefall-server program itself: its command line, the line that says where it listens, a stop on
// SIGTERM, and a request log that never shows a token.

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace server::tests {
namespace {

// The program running with some arguments, its standard output read through a pipe and its standard
// error kept in a file.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> arguments)
    {
        // The process id keeps test programs running at the same time apart, and the counter does
        // so for several servers within one of them.
        folder = std::filesystem::temp_directory_path() / ("mergefall-server-process-" + std::to_string(::getpid()) + "-" +
                                                           std::to_string(++made));
        std::filesystem::create_directories(folder);
        // out[0] is the end the test reads, out[1] the end the server writes to as its standard
        // output.
        int out[2];
        if (::pipe(out) != 0)
            throw std::runtime_error("pipe");
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            const std::string errors = (folder / "stderr").string();
            std::freopen(errors.c_str(), "w", stderr);
            ::close(out[0]);
            // execv takes pointers to mutable characters, so these point into the strings of
            // `arguments`, which must not be changed or moved from here on. The first entry is the
            // program's own path, by convention.
            std::vector<char*> argv{const_cast<char*>(MERGEFALL_SERVER_BINARY)};
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            // execv finds the end of the list by this null pointer. It returns only on failure,
            // and then _exit leaves with 127 without running the exit handlers copied from the
            // test program.
            argv.push_back(nullptr);
            ::execv(MERGEFALL_SERVER_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has closed its copy of the write end by now. Were it still open, Line() would
        // never see the end of the output and would block after the server had gone.
        output = ::fdopen(out[0], "r");
    }
    ~ServerProcess()
    {
        // The status stays -1 until Wait() has run, so this catches a test that left early through
        // a failed ASSERT. A process already waited for must not be signalled, since its id may
        // belong to another by then.
        if (pid > 0 && status < 0) {
            ::kill(pid, SIGKILL);
            // Collects the killed process, which would otherwise stay behind as a zombie.
            Wait();
        }
        std::fclose(output);
        // The overload taking an error code reports a failure instead of throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The next line it writes on standard output ("" once it has closed it).
    std::string Line()
    {
        // fgets keeps the newline and blocks until a line or the end of the output arrives. A line
        // longer than 511 characters comes back in pieces.
        char line[512];
        return std::fgets(line, sizeof line, output) ? std::string(line) : std::string();
    }
    // Waits for it to end; its exit status.
    int Wait()
    {
        int raw = 0;
        ::waitpid(pid, &raw, 0);
        // A death by signal is told as 128 plus its number, as shells do: SIGTERM, 15, gives 143,
        // so it cannot be mistaken for a clean exit with 0.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status;
    }
    // Reads the file as it stands at that moment; call it after Wait() to be sure of having
    // everything the server wrote.
    std::string Errors() const
    {
        std::ifstream file(folder / "stderr");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static inline int made = 0;
    std::filesystem::path folder;
    pid_t pid = -1;
    int status = -1;
    FILE* output = nullptr;
};

TEST(ServerProcessTest, ListensWhereItSaysAnswersAndStopsOnSigterm)
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("mergefall-server-data-" + std::to_string(::getpid()));
    // Port 0 lets the system pick a free port, so tests running side by side do not collide; the
    // port is then read from the line the server prints.
    ServerProcess server({"--listen", "127.0.0.1:0", "--data-dir", data.string()});
    // Blocks until the server has said where it listens, so the client below does not connect too
    // early.
    const std::string line = server.Line();
    const std::string prefix = "mergefall-server: listening on http://127.0.0.1:";
    ASSERT_EQ(line.substr(0, prefix.size()), prefix) << line;
    const int port = std::stoi(line.substr(prefix.size()));

    httplib::Client client("127.0.0.1", port);
    httplib::Result signedIn = client.Post("/api/v1/players", "{}", "application/json");
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->status, 200);
    const std::string token = nlohmann::json::parse(signedIn->body)["token"];
    httplib::Result started = client.Post("/api/v1/games", {{"Authorization", "Bearer " + token}},
                                          R"({"mode": "domino", "board": "daily"})", "application/json");
    EXPECT_EQ(started->status, 200);
    EXPECT_TRUE(std::filesystem::exists(data / "mergefall-server.sqlite"));

    ::kill(server.pid, SIGTERM);
    // An exit status of 0 shows that the server handled SIGTERM and ended by itself; killed by it,
    // Wait() would return 143.
    EXPECT_EQ(server.Wait(), 0);
    const std::string log = server.Errors();
    // Makes sure that the request carrying the token was logged at all; with an empty log the next
    // check would prove nothing.
    EXPECT_NE(log.find("POST /api/v1/games 200"), std::string::npos) << log;
    EXPECT_EQ(log.find(token), std::string::npos) << log;
    std::filesystem::remove_all(data);
}

TEST(ServerProcessTest, ABadCommandLineOrDatabaseEndsItWithOneLineSayingWhy)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    };
    // Status 2 goes with a command line that cannot be read, status 1 with one that reads well but
    // names something the server cannot start with. Port 70000 is beyond the highest, 65535, and
    // "8080" alone has no host.
    const std::vector<Case> cases = {
        {{"--listen", "8080"}, 2, "bad value for --listen"},
        {{"--listen", "127.0.0.1:70000"}, 2, "bad value for --listen"},
        {{"--threads", "0"}, 2, "bad value for --threads"},
        {{"--data-dir"}, 2, "--data-dir needs a value"},
        {{"--port", "80"}, 2, "unknown argument --port"},
        {{"--database", "mysql://x", "--listen", "127.0.0.1:0"}, 1, "--database takes a postgresql:// address"},
        {{"--database", "postgresql://nobody@/none?host=/nonexistent", "--listen", "127.0.0.1:0"}, 1,
         "cannot connect to PostgreSQL"},
        {{"--site", "/nonexistent/site", "--listen", "127.0.0.1:0", "--data-dir", "/tmp/mergefall-server-site-test"}, 1,
         "is not a folder"},
    };
    for (const Case& test : cases) {
        ServerProcess server(test.arguments);
        // An empty line means that standard output closed with nothing written, so the server
        // never announced an address and the reason went to standard error only.
        EXPECT_EQ(server.Line(), "");
        EXPECT_EQ(server.Wait(), test.status) << test.says;
        EXPECT_NE(server.Errors().find(test.says), std::string::npos) << server.Errors();
    }
    // The data folder named by the --site case, which lies outside the folder that ServerProcess
    // removes.
    std::filesystem::remove_all("/tmp/mergefall-server-site-test");
}

TEST(ServerProcessTest, HelpAndVersionSayWhatItIs)
{
    ServerProcess help({"--help"});
    EXPECT_NE(help.Line().find("Usage: mergefall-server"), std::string::npos);
    EXPECT_EQ(help.Wait(), 0);
    ServerProcess version({"--version"});
    // The name and its trailing space are 17 characters; what follows them is left open, so a new
    // version does not break the test.
    EXPECT_EQ(version.Line().substr(0, 17), "mergefall-server ");
    EXPECT_EQ(version.Wait(), 0);
}

} // namespace
} // namespace server::tests
