#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace engine {

// A regular file's bytes seen where the system keeps them, mapped into memory rather than copied out: reading a
// large file whole, once (a picture of the art cache), costs neither a copy nor fresh memory to copy into. The
// file must not be cut short while it is mapped, which files only ever replaced by renaming never are.
class MappedFile {
public:
    // The file at PATH, when it is a regular file of at most LIMIT bytes; otherwise nothing is open.
    MappedFile(const std::filesystem::path& path, size_t limit);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // Whether the file could be read.
    bool IsOpen() const { return open; }
    // Its bytes; none when it is empty or not open.
    std::string_view Bytes() const { return {static_cast<const char*>(data), size}; }

private:
    void* data = nullptr;
    size_t size = 0;
    bool open = false;
};

} // namespace engine
