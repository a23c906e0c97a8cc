#include "server/SecureRandom.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace server {

namespace {

void Fill(unsigned char* bytes, size_t count)
{
    if (RAND_bytes(bytes, static_cast<int>(count)) != 1)
        throw std::runtime_error("the system's random generator failed");
}

} // namespace

std::string SecureRandom::Hex(size_t bytes)
{
    std::vector<unsigned char> raw(bytes);
    Fill(raw.data(), raw.size());
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : raw) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

uint64_t SecureRandom::Below(uint64_t below)
{
    // Draws above the last whole multiple of `below` are drawn again, so every number is as likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % below;
    for (;;) {
        uint64_t value = 0;
        Fill(reinterpret_cast<unsigned char*>(&value), sizeof value);
        if (value < limit)
            return value % below;
    }
}

} // namespace server
