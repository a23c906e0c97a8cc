#pragma once

#include <cstdint>
#include <string>

namespace server {

// The UTC calendar day of a moment, as "2026-11-01": the daily challenge's board changes at midnight UTC.
std::string UtcDay(int64_t unixSeconds);

} // namespace server
