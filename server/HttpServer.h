#pragma once

#include <httplib.h>
#include <sys/socket.h>

namespace server {

// cpp-httplib's server, whose queue of connections waiting to be taken is made longer once it listens:
// the library's own 5 drops a crowd of clients connecting at once, who then wait a second to try again.
class HttpServer : public httplib::Server {
public:
    static constexpr int Backlog = 1024;

    // Call after binding.
    void LengthenBacklog() { ::listen(svr_sock_, Backlog); }
};

} // namespace server
