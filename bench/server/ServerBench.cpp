// server_bench: the games server's figures for tools/bench-server, each beside a floor measured in the
// same run. Usage:
//   server_bench board [--database postgresql://...] [--data-dir DIR] [--players N] [--queries N]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/server/BoardBench.h"

namespace {

struct Arguments {
    std::string database;
    std::string dataDir = "server-bench-data";
    long long players = 1000000;
    int queries = 2000;
};

Arguments Read(const std::vector<std::string>& words)
{
    Arguments arguments;
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
        const std::string& flag = words[i];
        const std::string& value = words[i + 1];
        if (flag == "--database")
            arguments.database = value;
        else if (flag == "--data-dir")
            arguments.dataDir = value;
        else if (flag == "--players")
            arguments.players = std::atoll(value.c_str());
        else if (flag == "--queries")
            arguments.queries = std::atoi(value.c_str());
        else {
            std::fprintf(stderr, "server_bench: unknown flag %s\n", flag.c_str());
            std::exit(2);
        }
    }
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) {
        std::fprintf(stderr, "usage: server_bench board [flags]\n");
        return 2;
    }
    const Arguments arguments = Read(std::vector<std::string>(words.begin() + 1, words.end()));
    if (words[0] == "board") {
        bench::BoardBench::Run(arguments.database, arguments.dataDir, arguments.players, arguments.queries);
        return 0;
    }
    std::fprintf(stderr, "server_bench: unknown measure %s\n", words[0].c_str());
    return 2;
}
