/*
 * Turns Unix seconds into a UTC date text.
 */
#include "server/UtcDay.h"

#include <chrono>
#include <cstdio>

namespace server {

std::string UtcDay(int64_t unixSeconds)
{
    using namespace std::chrono;
    // floor rounds towards the past, so -1 gives 1969-12-31, where truncation would give
    // 1970-01-01.
    const year_month_day day{floor<days>(sys_seconds{seconds{unixSeconds}})};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

} // namespace server
