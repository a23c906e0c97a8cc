/*
 * Makes random tokens, checks their form and hashes them with SHA-256 as lower-case hex.
 */
#include "server/Token.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

#include "server/SecureRandom.h"

namespace server {

namespace {

constexpr size_t TokenBytes = 16;

} // namespace

std::string Token::New()
{
    return SecureRandom::Hex(TokenBytes);
}

bool Token::WellFormed(std::string_view token)
{
    // Each byte takes two digits, so 16 bytes give 32. Upper case is refused: the hash is taken
    // over the text, where "AB" and "ab" differ.
    return token.size() == 2 * TokenBytes &&
           std::all_of(token.begin(), token.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string Token::Hash(std::string_view token)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xAF becomes "af".
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

} // namespace server
