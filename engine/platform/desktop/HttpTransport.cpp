#include "engine/platform/HttpTransport.h"

#include <SDL.h>

#include "engine/core/Runtime.h"
#include "engine/platform/desktop/LoadedLibrary.h"
#include "engine/platform/desktop/WorkerHttpClient.h"
#include "engine/services/ServerAddress.h"

namespace engine {

namespace {
constexpr const char* ModuleName = "libmergefall-http.so";

// The module beside the program (where the build puts it), else wherever the system's loader finds one.
std::string ModulePath()
{
    char* base = SDL_GetBasePath();
    if (!base)
        return ModuleName;
    std::string path = std::string(base) + ModuleName;
    SDL_free(base);
    return path;
}

// Loaded once, by the first run that talks to a server, and kept to the end of the process: its workers may
// outlive any one client.
const WorkerHttpClient::Module* LoadModule(std::string& why)
{
    static std::string error;
    static const WorkerHttpClient::Module* const loaded = [] () -> const WorkerHttpClient::Module* {
        const std::string path = ModulePath();
        LoadedLibrary library(path.c_str());
        static WorkerHttpClient::Module module;
        if (!library.Find("mergefall_http_open", module.open) ||
            !library.Find("mergefall_http_exchange", module.exchange) ||
            !library.Find("mergefall_http_close", module.close)) {
            error = library.Error();
            return nullptr;
        }
        library.Keep();
        return &module;
    }();
    why = error;
    return loaded;
}
} // namespace

std::unique_ptr<HttpClient> HttpTransport::Open(const std::string& baseUrl, std::string& why)
{
    const std::optional<ServerAddress> address = ServerAddress::Parse(baseUrl, why);
    if (!address)
        return nullptr;
    const WorkerHttpClient::Module* module = LoadModule(why);
    if (!module)
        return nullptr;
    return std::make_unique<WorkerHttpClient>(*module, address->origin, address->prefix, Runtime::Current());
}

} // namespace engine
