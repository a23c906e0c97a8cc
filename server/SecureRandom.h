#pragma once

#include <cstdint>
#include <string>

namespace server {

// Numbers no one can foresee, from the operating system's generator (through OpenSSL): tokens, ids and seeds.
class SecureRandom {
public:
    // `bytes` random bytes as lower-case hex.
    static std::string Hex(size_t bytes);
    // A number from 0 to `below` - 1 (`below` > 0).
    static uint64_t Below(uint64_t below);
};

} // namespace server
