/*
 * Reads a row's cells as text or whole numbers, with Int built on Text and so sharing its column
 * check.
 */
#include "server/Sql.h"

#include <charconv>

namespace server {

const std::string& SqlRow::Text(size_t column) const
{
    static const std::string none;
    const std::optional<std::string>& cell = cells.at(column);
    return cell ? *cell : none;
}

int64_t SqlRow::Int(size_t column) const
{
    const std::string& text = Text(column);
    if (text.empty())
        return 0;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12a", which from_chars alone would accept as 12.
    if (error != std::errc() || end != text.data() + text.size())
        throw SqlError("not an integer: " + text);
    return value;
}

} // namespace server
