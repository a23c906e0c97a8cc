#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

namespace {

// Buckets kept before full ones are forgotten.
constexpr size_t ManyBuckets = 100000;

} // namespace

double RateLimiter::Filled(const Bucket& bucket, double now) const
{
    return std::min(perMinute, bucket.requests + (now - bucket.at) * perMinute / 60);
}

std::optional<double> RateLimiter::Take(const std::string& key, double now)
{
    std::lock_guard lock(mutex);
    // At most once a second, so that a flood of new keys cannot make every request sweep the map.
    if (buckets.size() >= ManyBuckets && now - forgotAt >= 1) {
        Forget(now);
        forgotAt = now;
    }
    const auto [found, added] = buckets.try_emplace(key, Bucket{perMinute, now});
    Bucket& bucket = found->second;
    bucket.requests = Filled(bucket, now);
    bucket.at = now;
    if (bucket.requests >= 1) {
        bucket.requests -= 1;
        return std::nullopt;
    }
    return (1 - bucket.requests) * 60 / perMinute;
}

void RateLimiter::Forget(double now)
{
    std::erase_if(buckets, [&](const auto& entry) { return Filled(entry.second, now) >= perMinute; });
}

} // namespace server
