#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The web edition's files, served from one folder: a path that would leave the folder (a "..", a hidden
// name, a link that points outside) finds nothing. Where the browser takes gzip and a file has its ".gz"
// beside it, that copy is served instead.
class SiteFiles {
public:
    // A file to send.
    struct File {
        std::filesystem::path path;
        // The type of the file asked for (also when its gzip copy is sent).
        std::string type;
        bool gzipped = false;
        uintmax_t size = 0;
        // Changes whenever the file sent changes: the browser asks again with it and is told "not modified".
        std::string etag;
    };

    // Serves the folder `root`; throws std::runtime_error when it is not a folder.
    explicit SiteFiles(const std::filesystem::path& root);

    // The file a URL path ("/", "/mergefall.wasm") names, if there is one inside the folder.
    std::optional<File> Find(std::string_view urlPath, bool acceptsGzip) const;
    // True when an Accept-Encoding header takes gzip.
    static bool AcceptsGzip(std::string_view acceptEncoding);
    // The Content-Type of a file by its name ("application/wasm" for ".wasm").
    static std::string TypeOf(const std::filesystem::path& name);

private:
    std::optional<File> Inside(const std::filesystem::path& relative) const;

    std::filesystem::path root;
};

} // namespace server
