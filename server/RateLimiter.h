#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

// Requests allowed per key (an address, a token) as a bucket that holds up to `perMinute` requests and
// fills again at `perMinute` a minute: a burst up to the limit passes, a steady stream above it waits.
// Buckets that have filled up again are forgotten once there are many, so the map stays small.
class RateLimiter {
public:
    explicit RateLimiter(double perMinute) : perMinute(perMinute) {}

    // Takes one request for `key` at `now` (seconds, any steady clock); nothing when it may go ahead,
    // else how many seconds until it could.
    std::optional<double> Take(const std::string& key, double now);

private:
    struct Bucket {
        double requests = 0;
        double at = 0;
    };
    double Filled(const Bucket& bucket, double now) const;
    void Forget(double now);

    double perMinute;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
    double forgotAt = 0;
};

} // namespace server
