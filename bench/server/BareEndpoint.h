#pragma once

#include <httplib.h>

#include <thread>

#include "server/HttpServer.h"

namespace bench {

// The floor of the server's figures: cpp-httplib on loopback, set up as mergefall-server is (its thread
// pool, keep-alive and queue of waiting connections), answering every GET with the same small JSON and
// doing nothing else.
class BareEndpoint {
public:
    explicit BareEndpoint(int threads)
    {
        http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
        http.set_keep_alive_max_count(1000);
        http.set_tcp_nodelay(true);
        http.Get("/.*", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"ok": true})", "application/json");
        });
        port = http.bind_to_any_port("127.0.0.1");
        http.LengthenBacklog();
        serving = std::thread([this] { http.listen_after_bind(); });
    }
    ~BareEndpoint()
    {
        http.stop();
        serving.join();
    }

    int port = 0;

private:
    server::HttpServer http;
    std::thread serving;
};

} // namespace bench
