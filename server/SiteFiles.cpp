#include "server/SiteFiles.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace server {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 12> Types = {{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".css", "text/css; charset=utf-8"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
    {".gz", "application/gzip"},
}};

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A segment of a URL path that may name a file of the site: no "..", no hidden name, nothing a file
// system reads as a separator or a control.
bool PlainSegment(std::string_view segment)
{
    return !segment.empty() && segment.front() != '.' &&
           std::none_of(segment.begin(), segment.end(), [](char c) { return c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

std::string Hex(uintmax_t value)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    do {
        hex.insert(hex.begin(), digits[value & 15]);
        value >>= 4;
    } while (value);
    return hex;
}

} // namespace

SiteFiles::SiteFiles(const std::filesystem::path& folder)
{
    std::error_code error;
    root = std::filesystem::canonical(folder, error);
    if (error || !std::filesystem::is_directory(root))
        throw std::runtime_error("--site " + folder.string() + " is not a folder");
}

std::optional<SiteFiles::File> SiteFiles::Find(std::string_view urlPath, bool acceptsGzip) const
{
    if (urlPath.empty() || urlPath.front() != '/')
        return std::nullopt;
    std::filesystem::path relative;
    if (urlPath == "/") {
        relative = "index.html";
    } else {
        std::string_view rest = urlPath.substr(1);
        for (;;) {
            const size_t slash = rest.find('/');
            const std::string_view segment = rest.substr(0, slash);
            if (!PlainSegment(segment))
                return std::nullopt;
            relative /= std::string(segment);
            if (slash == std::string_view::npos)
                break;
            rest.remove_prefix(slash + 1);
        }
    }
    std::optional<File> file = Inside(relative);
    if (!file)
        return std::nullopt;
    if (acceptsGzip && relative.extension() != ".gz") {
        if (std::optional<File> packed = Inside(relative.string() + ".gz")) {
            packed->type = file->type;
            packed->gzipped = true;
            packed->etag.insert(packed->etag.size() - 1, "-gz");
            return packed;
        }
    }
    return file;
}

std::optional<SiteFiles::File> SiteFiles::Inside(const std::filesystem::path& relative) const
{
    std::error_code error;
    // Links are followed first and the place they lead to is checked, so none leads out of the folder.
    const std::filesystem::path path = std::filesystem::canonical(root / relative, error);
    if (error)
        return std::nullopt;
    const std::filesystem::path within = path.lexically_relative(root);
    if (within.empty() || *within.begin() == "..")
        return std::nullopt;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status))
        return std::nullopt;
    File file;
    file.path = path;
    file.type = TypeOf(relative);
    file.size = std::filesystem::file_size(path, error);
    const auto changed = std::filesystem::last_write_time(path, error).time_since_epoch().count();
    if (error)
        return std::nullopt;
    file.etag = "\"" + Hex(file.size) + "-" + Hex(static_cast<uintmax_t>(changed)) + "\"";
    return file;
}

bool SiteFiles::AcceptsGzip(std::string_view acceptEncoding)
{
    while (!acceptEncoding.empty()) {
        const size_t comma = acceptEncoding.find(',');
        const std::string_view entry = acceptEncoding.substr(0, comma);
        acceptEncoding = comma == std::string_view::npos ? std::string_view() : acceptEncoding.substr(comma + 1);
        const size_t semicolon = entry.find(';');
        const std::string_view name = Trim(entry.substr(0, semicolon));
        if (name != "gzip" && name != "*")
            continue;
        // "gzip;q=0" (with any number of zeros) refuses it.
        if (semicolon == std::string_view::npos)
            return true;
        const std::string_view weight = Trim(entry.substr(semicolon + 1));
        return !(weight.starts_with("q=0") && weight.find_first_not_of("0.", 2) == std::string_view::npos);
    }
    return false;
}

std::string SiteFiles::TypeOf(const std::filesystem::path& name)
{
    const std::string extension = name.extension().string();
    for (const auto& [suffix, type] : Types)
        if (extension == suffix)
            return std::string(type);
    return "application/octet-stream";
}

} // namespace server
