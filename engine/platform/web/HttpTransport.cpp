/*
 * Turns a base URL into a client that answers through the current runtime; text that does not
 * parse as a server address gives null instead.
 */
#include "engine/platform/HttpTransport.h"

#include "engine/core/Runtime.h"
#include "engine/platform/web/FetchHttpClient.h"
#include "engine/services/ServerAddress.h"

namespace engine {

std::unique_ptr<HttpClient> HttpTransport::Open(const std::string& baseUrl, std::string& why)
{
    const std::optional<ServerAddress> address = ServerAddress::Parse(baseUrl, why);
    if (!address)
        return nullptr;
    return std::make_unique<FetchHttpClient>(address->Text(), Runtime::Current());
}

} // namespace engine
