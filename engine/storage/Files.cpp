#include "engine/storage/Files.h"

#include "engine/storage/DataDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <charconv>
#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr int CreateAttempts = 100;

// write may take fewer bytes than it was given, so the loop drops what was taken and goes on: of
// 10 bytes with 4 written, 6 remain. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The rename itself is only durable once the directory entry is on disk too.
void SyncDirectory(const fs::path& dir)
{
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A name part no other writer picks: the process id alone is not enough (a forked child shares the
// generator's state, and the web edition's process id is always the same), so random bits follow it.
std::string UniqueSuffix()
{
    static std::mt19937_64 generator = [] {
        std::random_device device;
        const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seed{device(), device(), static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
        return std::mt19937_64(seed);
    }();
    // At most 16 hexadecimal digits, the dash and 16 more make 33 characters, so 40 are enough.
    // Process id 4660 gives "1234-" and then the random part.
    char text[40];
    const auto pid = std::to_chars(text, text + 20, static_cast<long>(::getpid()), 16).ptr;
    *pid = '-';
    const auto end = std::to_chars(pid + 1, text + sizeof text, generator(), 16).ptr;
    return std::string(text, end);
}

// Creates a new file named after PATH with a unique ending, exclusively and never through a link.
int CreateNew(const fs::path& path, const char* ending, fs::path& created)
{
    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        created = path;
        created += ending + UniqueSuffix();
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try; other errors, such as a missing
        // directory, would just repeat.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteSynced(int fd, std::string_view text)
{
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is closed even when writing failed; its own error
    // counts as a failure too.
    return ::close(fd) == 0 && ok;
}

// Uses a larger unit only when it divides evenly: 2097152 is "2 MB", 3072 is "3 KB", and 1536
// stays "1536 bytes".
std::string SizeText(size_t bytes)
{
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return std::to_string(bytes / (1024 * 1024)) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " bytes";
}

// A copy PATH.bad-N beside PATH, and whether it is a regular file (the only kind the game removes).
struct Aside {
    uint64_t number = 0;
    bool regular = false;
};

// N when NAME is PREFIX and N as the game writes it: digits without a leading zero, at most LargestAsideNumber.
std::optional<uint64_t> AsideNumber(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 9 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    uint64_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

// The copies PATH.bad-N beside PATH, oldest first.
std::vector<Aside> Asides(const fs::path& path)
{
    const std::string prefix = path.filename().string() + ".bad-";
    std::vector<Aside> asides;
    std::error_code ec;
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        if (const std::optional<uint64_t> number = AsideNumber(entry.path().filename().string(), prefix))
            asides.push_back({*number, entry.symlink_status(ec).type() == fs::file_type::regular});
    std::sort(asides.begin(), asides.end(), [](const Aside& a, const Aside& b) { return a.number < b.number; });
    return asides;
}

fs::path AsidePath(const fs::path& path, uint64_t number)
{
    fs::path aside = path;
    aside += ".bad-" + std::to_string(number);
    return aside;
}

// Removes the regular copies older than the newest KeptAside, never KEEP (the one just made), never anything else.
void KeepNewestAside(const fs::path& path, const fs::path& keep)
{
    std::vector<Aside> asides = Asides(path);
    std::erase_if(asides, [](const Aside& aside) { return !aside.regular; });
    for (size_t i = 0; i + Files::KeptAside < asides.size(); ++i)
        if (const fs::path old = AsidePath(path, asides[i].number); old != keep)
            ::unlink(old.c_str());
}

// Renames FROM to TO unless something is at TO already; 0, or the system's error number.
int RenameToNew(const fs::path& from, const fs::path& to)
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // A file system that cannot refuse to replace falls back on looking first.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    struct stat there {};
    if (::lstat(to.c_str(), &there) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Puts a copy of PATH under the next free name PATH.bad-N through PUT (0, EEXIST to try the next name, or another
// error to give up), then lets the oldest regular copies go.
std::optional<fs::path> PutAside(const fs::path& path, const std::function<int(const fs::path&)>& put)
{
    const std::vector<Aside> asides = Asides(path);
    uint64_t number = asides.empty() ? 1 : asides.back().number + 1;
    for (int attempt = 0; attempt < CreateAttempts; ++attempt, ++number) {
        // Past the largest number (a name planted there) the free names below are used.
        if (number > Files::LargestAsideNumber)
            number = 1;
        const fs::path aside = AsidePath(path, number);
        const int error = put(aside);
        if (error == 0) {
            KeepNewestAside(path, aside);
            return aside;
        }
        if (error != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}
} // namespace

bool Files::Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> Files::ReadText(const fs::path& path)
{
    std::string why;
    // One below npos, because the reader works with limit + 1, which would wrap to 0 for npos
    // itself.
    return ReadText(path, std::string::npos - 1, why);
}

std::optional<std::string> Files::ReadText(const fs::path& path, size_t limit, std::string& why)
{
    bool whole = false;
    std::optional<std::string> content = ReadStart(path, limit, whole);
    if (!content) {
        why = "it cannot be read";
        return std::nullopt;
    }
    if (!whole) {
        why = "it is larger than " + SizeText(limit);
        return std::nullopt;
    }
    why.clear();
    return content;
}

std::optional<std::string> Files::ReadStart(const fs::path& path, size_t limit, bool& whole)
{
    // Read, not mapped: a file cut short while it is read gives fewer bytes, never a fault. Opened without
    // waiting, so that a pipe or a device in the file's place is refused rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // Room for the whole file and one byte more, which is enough to know it is larger than the limit; the rest
    // is never read.
    const size_t wanted = limit == std::string::npos ? limit : limit + 1;
    std::string content(static_cast<size_t>(std::min<uintmax_t>(static_cast<uintmax_t>(status.st_size), limit)) + 1, '\0');
    size_t used = 0;
    while (used < wanted) {
        if (used == content.size())
            content.resize(std::min(wanted, used * 2));
        const ssize_t got = ::read(fd, content.data() + used, content.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        used += static_cast<size_t>(got);
    }
    ::close(fd);
    whole = used <= limit;
    content.resize(std::min(used, limit));
    return content;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view text) { return Replace(path, text, true); }

bool Files::WriteReplaceable(const fs::path& path, std::string_view text) { return Replace(path, text, false); }

bool Files::Replace(const fs::path& path, std::string_view text, bool sync)
{
    fs::path temp;
    const int fd = CreateNew(path, ".tmp-", temp);
    if (fd < 0) {
        DataDirectory::ReportWriteFailure(path, errno);
        return false;
    }
    bool ok = sync ? WriteSynced(fd, text) : WriteAll(fd, text);
    if (!sync)
        ok = ::close(fd) == 0 && ok;
    int error = ok ? 0 : errno;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        DataDirectory::ReportWriteFailure(path, error);
        return false;
    }
    if (sync)
        SyncDirectory(path.parent_path());
    return true;
}

bool Files::WriteOutput(const fs::path& path, std::string_view text)
{
    struct stat entry {};
    if (DataDirectory::Holds(path) || ::lstat(path.c_str(), &entry) != 0 || S_ISREG(entry.st_mode))
        return WriteAtomic(path, text);
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0 || S_ISDIR(target.st_mode))
        return false;
    // Through a link to a regular file the old content goes; a pipe or a device just takes the bytes.
    const int truncate = S_ISREG(target.st_mode) ? O_TRUNC : 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | truncate);
    if (fd < 0)
        return false;
    const bool ok = WriteAll(fd, text);
    return ::close(fd) == 0 && ok;
}

void Files::RemoveLeftTemporaries(const fs::path& dir)
{
    // Named NAME.tmp-PID-RANDOM, both parts in hexadecimal, as UniqueSuffix makes them.
    auto isTemporary = [](const std::string& name) {
        const size_t at = name.rfind(".tmp-");
        if (at == std::string::npos || at == 0)
            return false;
        const std::string suffix = name.substr(at + 5);
        const size_t dash = suffix.find('-');
        const auto hex = [](const std::string& part) {
            return !part.empty() && part.find_first_not_of("0123456789abcdef") == std::string::npos;
        };
        // "save.json.tmp-1a2b-9f3c" matches; "notes.tmp-old" has no dash after the ending and
        // stays. A second dash fails the hexadecimal test of the last part.
        return dash != std::string::npos && hex(suffix.substr(0, dash)) && hex(suffix.substr(dash + 1));
    };
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && !entry.is_symlink(ec) && isTemporary(entry.path().filename().string()))
            fs::remove(entry.path(), ec);
}

bool Files::CanCreateIn(const fs::path& dir, int& error)
{
    fs::path probe;
    const int fd = CreateNew(dir / ".write-probe", "-", probe);
    if (fd < 0) {
        error = errno;
        return false;
    }
    // A full disk still makes an empty file: only writing into it tells.
    const bool written = WriteAll(fd, "x") && ::fsync(fd) == 0;
    error = written ? 0 : errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return written;
}

std::optional<fs::path> Files::MoveAside(const fs::path& path)
{
    return PutAside(path, [&path](const fs::path& aside) { return RenameToNew(path, aside); });
}

std::optional<fs::path> Files::CopyAside(const fs::path& path, std::string_view text)
{
    return PutAside(path, [text](const fs::path& aside) {
        const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0)
            return errno;
        if (!WriteSynced(fd, text)) {
            const int error = errno;
            ::unlink(aside.c_str());
            return error == EEXIST ? EIO : error;
        }
        return 0;
    });
}

} // namespace engine
