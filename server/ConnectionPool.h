#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace server {

// A fixed set of database connections shared by the server's threads: a caller takes one, waiting
// while all are in use, and gives it back when its work is done.
template <class Connection>
class ConnectionPool {
public:
    // Opens `size` connections with `open`.
    ConnectionPool(size_t size, const std::function<std::unique_ptr<Connection>()>& open)
    {
        for (size_t i = 0; i < size; ++i)
            idle.push_back(open());
    }

    // Runs `work` on a connection of its own.
    template <class Work>
    void With(Work&& work)
    {
        std::unique_ptr<Connection> connection = Take();
        try {
            work(*connection);
        } catch (...) {
            Give(std::move(connection));
            throw;
        }
        Give(std::move(connection));
    }

private:
    std::unique_ptr<Connection> Take()
    {
        std::unique_lock lock(mutex);
        freed.wait(lock, [this] { return !idle.empty(); });
        std::unique_ptr<Connection> connection = std::move(idle.back());
        idle.pop_back();
        return connection;
    }
    void Give(std::unique_ptr<Connection> connection)
    {
        {
            std::lock_guard lock(mutex);
            idle.push_back(std::move(connection));
        }
        freed.notify_one();
    }

    std::mutex mutex;
    std::condition_variable freed;
    std::vector<std::unique_ptr<Connection>> idle;
};

} // namespace server
