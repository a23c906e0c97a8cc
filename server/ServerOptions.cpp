#include "server/ServerOptions.h"

#include <charconv>
#include <cstdlib>

namespace server {

namespace {

bool ReadInt(const std::string& text, int low, int high, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// "127.0.0.1:8080", "[::1]:8080", "localhost:0".
bool ReadListen(const std::string& text, std::string& host, int& port)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || !ReadInt(text.substr(colon + 1), 0, 65535, port))
        return false;
    host = text.substr(0, colon);
    if (host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    return !host.empty();
}

std::string DefaultDataDir()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/mergefall-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/mergefall-server";
    return "mergefall-server-data";
}

} // namespace

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    ServerOptions options;
    options.dataDir = DefaultDataDir();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--help" || flag == "--version" || flag == "--quiet") {
            (flag == "--help" ? options.help : flag == "--version" ? options.version : options.quiet) = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = flag.starts_with("--") ? flag + " needs a value" : "unknown argument " + flag;
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        int number = 0;
        bool good = true;
        if (flag == "--listen")
            good = ReadListen(value, options.host, options.port);
        else if (flag == "--data-dir")
            options.dataDir = value;
        else if (flag == "--database")
            options.database = value;
        else if (flag == "--site")
            options.site = value;
        else if (flag == "--threads")
            good = ReadInt(value, 1, 4096, options.threads);
        else if (flag == "--rate-address" || flag == "--rate-token" || flag == "--rate-signin") {
            good = ReadInt(value, 1, 100000000, number);
            (flag == "--rate-address" ? options.perAddress : flag == "--rate-token" ? options.perToken
                                                                                     : options.signInsPerAddress) = number;
        } else {
            error = "unknown argument " + flag;
            return std::nullopt;
        }
        if (!good || value.empty()) {
            error = "bad value for " + flag + ": " + value;
            return std::nullopt;
        }
    }
    return options;
}

std::string ServerOptions::Usage()
{
    return "Usage: mergefall-server [options]\n"
           "The Mergefall games service: players, seeds, replayed games and boards, over HTTP + JSON.\n"
           "  --listen ADDR:PORT  where to listen (default 127.0.0.1:8080; port 0: any free port)\n"
           "  --data-dir DIR      the SQLite database's folder (default ~/.local/share/mergefall-server)\n"
           "  --database URL      postgresql://... : PostgreSQL instead of SQLite\n"
           "  --site DIR          also serve the web edition's files from DIR\n"
           "  --threads N         requests served at once (default 64)\n"
           "  --rate-address N    requests a minute from one address (default 600)\n"
           "  --rate-token N      requests a minute with one token (default 240)\n"
           "  --rate-signin N     new players a minute from one address (default 10)\n"
           "  --quiet             no line per request on standard error\n"
           "  --help, --version\n";
}

} // namespace server
