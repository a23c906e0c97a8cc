#include "server/PlayerName.h"

#include <algorithm>

#include "server/SecureRandom.h"

namespace server {

namespace {

bool LetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

std::optional<std::string> PlayerName::Problem(std::string_view name)
{
    if (name.empty() || name.size() > MaxLength)
        return "a name has 1 to 16 characters";
    if (!std::all_of(name.begin(), name.end(), [](char c) { return LetterOrDigit(c) || c == ' '; }))
        return "a name holds only letters (A-Z, a-z), digits and spaces";
    if (!std::any_of(name.begin(), name.end(), LetterOrDigit))
        return "a name needs a letter or a digit";
    return std::nullopt;
}

std::string PlayerName::Generated()
{
    return "Player " + std::to_string(1000 + SecureRandom::Below(9000));
}

} // namespace server
