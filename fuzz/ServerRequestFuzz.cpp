// What mergefall-server reads from a request before anything is stored: the posted game's body, the
// display name, the Authorization header and the path of a site file. Whatever the bytes, a body is a
// log that reads back as itself or a refusal with a 4xx status and a reason; an accepted name or token
// has its form; a site path finds only files inside the site's folder.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "fuzz/Require.h"
#include "server/ApiError.h"
#include "server/GameLog.h"
#include "server/GamesApi.h"
#include "server/PlayerName.h"
#include "server/SiteFiles.h"
#include "server/Token.h"

namespace {

// A site folder of two files, with a file beside it that no path may reach.
class Site {
public:
    Site()
    {
        parent = std::filesystem::temp_directory_path() / ("mergefall-fuzz-site-" + std::to_string(::getpid()));
        std::filesystem::create_directories(parent / "site" / "sub");
        std::ofstream(parent / "site" / "index.html") << "page";
        std::ofstream(parent / "site" / "sub" / "a.js") << "script";
        std::ofstream(parent / "secret") << "secret";
        files.emplace(parent / "site");
    }
    ~Site()
    {
        std::error_code ignored;
        std::filesystem::remove_all(parent, ignored);
    }

    std::filesystem::path parent;
    std::optional<server::SiteFiles> files;
};

void CheckLog(const std::string& body)
{
    try {
        const server::GameLog log = server::GameLog::Decode(body);
        fuzz::Require(log.intents.size() <= server::GameLog::MaxIntents);
        fuzz::Require(log.wallet >= 0 && log.wallet <= server::GameLog::MaxWallet);
        const server::GameLog again = server::GameLog::Decode(log.Encode());
        fuzz::Require(again.wallet == log.wallet && again.intents == log.intents);
    } catch (const server::ApiError& refused) {
        fuzz::Require((refused.status == 400 || refused.status == 413) && !refused.code.empty() && *refused.what());
    }
}

void CheckName(const std::string& name)
{
    if (server::PlayerName::Problem(name))
        return;
    fuzz::Require(!name.empty() && name.size() <= server::PlayerName::MaxLength);
    for (char c : name)
        fuzz::Require(c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
}

void CheckPath(const std::string& path)
{
    static Site site;
    const std::filesystem::path root = std::filesystem::canonical(site.parent / "site");
    for (bool gzip : {false, true}) {
        const std::optional<server::SiteFiles::File> file = site.files->Find(path, gzip);
        if (!file)
            continue;
        const std::filesystem::path within = file->path.lexically_relative(root);
        fuzz::Require(!within.empty() && *within.begin() != "..");
        fuzz::Require(file->path.filename() == "index.html" || file->path.filename() == "a.js");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckLog(text);
    CheckName(text);
    if (const std::optional<std::string> token = server::GamesApi::BearerToken(text))
        fuzz::Require(server::Token::WellFormed(*token));
    CheckPath(text);
    server::SiteFiles::AcceptsGzip(text);
    return 0;
}
