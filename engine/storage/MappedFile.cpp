#include "engine/storage/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

MappedFile::MappedFile(const std::filesystem::path& path, size_t limit)
{
    // Not blocking: a pipe planted in the file's place is refused below rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0 &&
        static_cast<unsigned long long>(status.st_size) <= limit) {
        size = static_cast<size_t>(status.st_size);
        int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
        // All of it is read at once: mapped in one go, not a page at a time as it is touched.
        flags |= MAP_POPULATE;
#endif
        if (size == 0) {
            open = true;
        } else if (void* mapped = ::mmap(nullptr, size, PROT_READ, flags, fd, 0); mapped != MAP_FAILED) {
            data = mapped;
            open = true;
        } else {
            size = 0;
        }
    }
    ::close(fd);
}

MappedFile::~MappedFile()
{
    if (data)
        ::munmap(data, size);
}

} // namespace engine
