#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

// mergefall-server's command line (docs/automation.md, "Games server").
struct ServerOptions {
    // Where it listens; port 0 takes any free port (the line "listening on ..." tells which).
    std::string host = "127.0.0.1";
    int port = 8080;
    // The SQLite file's folder.
    std::string dataDir;
    // A "postgresql://" address, for PostgreSQL instead of SQLite.
    std::string database;
    // The web edition's files, served beside the API.
    std::string site;
    // Requests served at once: each open connection holds one of these threads while it lasts.
    int threads = 64;
    // Requests a minute allowed from one address, for one token, and new players from one address.
    double perAddress = 600;
    double perToken = 240;
    double signInsPerAddress = 10;
    // No line per request on standard error.
    bool quiet = false;
    bool help = false;
    bool version = false;

    // Reads the arguments after the program's name; the error says which one is wrong.
    static std::optional<ServerOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    // The --help text.
    static std::string Usage();
};

} // namespace server
