/*
 * Reads files whole under a byte limit, and replaces them by renaming a finished temporary over
 * the target. WriteAtomic and WriteReplaceable both go through Replace and differ only in syncing,
 * while WriteOutput writes directly just for targets that are not regular files. Set-aside copies
 * are numbered by scanning the directory, so no counter is stored. The names UniqueSuffix makes
 * must keep the pattern RemoveLeftTemporaries looks for, or temporaries would pile up.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <fstream>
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

// The numbers N of the copies PATH.bad-N beside PATH, oldest first.
std::vector<long> AsideNumbers(const fs::path& path)
{
    const std::string prefix = path.filename().string() + ".bad-";
    std::vector<long> numbers;
    std::error_code ec;
    // A bare file name has an empty parent, which cannot be opened as a directory.
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        long number = 0;
        const char* last = name.data() + name.size();
        const auto [end, error] = std::from_chars(name.data() + prefix.size(), last, number);
        // The number must fill the rest of the name: "save.bad-12" gives 12, while "save.bad-12x",
        // "save.bad-0" and a number too large for long are passed over.
        if (error == std::errc() && end == last && number > 0)
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

fs::path AsidePath(const fs::path& path, long number)
{
    fs::path aside = path;
    aside += ".bad-" + std::to_string(number);
    return aside;
}

// Goes one past the highest number instead of filling gaps, so that numbers keep telling age:
// after 3 and 7 comes 8.
fs::path NextAsidePath(const fs::path& path)
{
    const std::vector<long> numbers = AsideNumbers(path);
    return AsidePath(path, numbers.empty() ? 1 : numbers.back() + 1);
}

void KeepNewestAside(const fs::path& path)
{
    const std::vector<long> numbers = AsideNumbers(path);
    std::error_code ignored;
    // With 7 copies, indexes 0 and 1 go and the loop stops at 2 + 5 = 7. Subtracting KeptAside
    // from the unsigned size instead would wrap when there are fewer than 5.
    for (size_t i = 0; i + Files::KeptAside < numbers.size(); ++i)
        fs::remove_all(AsidePath(path, numbers[i]), ignored);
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
    std::error_code ec;
    why = "it cannot be read";
    // Checked before opening, as opening a pipe could wait for a writer.
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // One byte past the limit is enough to know the file is too large; the rest is never read. The text is held
    // once, in room for the whole file made at the start.
    std::string content;
    // Only a saving of reallocations: when the size cannot be had, the text simply grows as it is
    // read.
    if (const auto size = fs::file_size(path, ec); !ec)
        content.reserve(static_cast<size_t>(std::min<uintmax_t>(size, limit)) + 1);
    char buffer[16384];
    while (in && content.size() <= limit) {
        // For a limit of 20000, the first read asks for 16384 bytes and the second for 20001 -
        // 16384 = 3617. The loop condition keeps this count at 1 or more.
        in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, limit + 1 - content.size())));
        content.append(buffer, static_cast<size_t>(in.gcount()));
    }
    // Reaching the end sets the eof and fail bits but not bad, so this refuses only a real read
    // error.
    if (in.bad())
        return std::nullopt;
    if (content.size() > limit) {
        why = "it is larger than " + SizeText(limit);
        return std::nullopt;
    }
    why.clear();
    return content;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view text) { return Replace(path, text, true); }

bool Files::WriteReplaceable(const fs::path& path, std::string_view text) { return Replace(path, text, false); }

bool Files::Replace(const fs::path& path, std::string_view text, bool sync)
{
    fs::path temp;
    // The temporary shares the target's directory because a rename cannot cross file systems.
    const int fd = CreateNew(path, ".tmp-", temp);
    if (fd < 0)
        return false;
    bool ok = sync ? WriteSynced(fd, text) : WriteAll(fd, text);
    // WriteSynced has already closed the descriptor; closing it again could hit one opened since
    // by another thread.
    if (!sync)
        ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }
    if (sync)
        SyncDirectory(path.parent_path());
    return true;
}

bool Files::WriteOutput(const fs::path& path, std::string_view text)
{
    struct stat entry {};
    // lstat looks at a link itself, so a link does not pass for the regular file behind it;
    // renaming over it would replace the link. A path with nothing there takes the atomic way.
    if (::lstat(path.c_str(), &entry) != 0 || S_ISREG(entry.st_mode))
        return WriteAtomic(path, text);
    struct stat target {};
    // stat follows the link: one that leads nowhere fails here, so nothing is created at its far
    // end.
    if (::stat(path.c_str(), &target) != 0 || S_ISDIR(target.st_mode))
        return false;
    // Through a link to a regular file the old content goes; a pipe or a device just takes the bytes.
    const int truncate = S_ISREG(target.st_mode) ? O_TRUNC : 0;
    // O_NOCTTY keeps a terminal opened for output from becoming the process's controlling
    // terminal.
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

bool Files::CanCreateIn(const fs::path& dir)
{
    fs::path probe;
    const int fd = CreateNew(dir / ".write-probe", "-", probe);
    if (fd < 0)
        return false;
    // A byte is written because a full disk may still let an empty file be made.
    const bool written = WriteAll(fd, "x");
    ::close(fd);
    ::unlink(probe.c_str());
    return written;
}

std::optional<fs::path> Files::MoveAside(const fs::path& path)
{
    const fs::path aside = NextAsidePath(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec)
        return std::nullopt;
    // Trimmed after the rename, so the new copy counts among those kept, and a failed move costs
    // no older copy.
    KeepNewestAside(path);
    return aside;
}

std::optional<fs::path> Files::CopyAside(const fs::path& path, std::string_view text)
{
    const fs::path aside = NextAsidePath(path);
    // O_EXCL makes the call fail, without another try, if the chosen number was taken in the
    // meantime, so no earlier copy is overwritten.
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::nullopt;
    if (!WriteSynced(fd, text)) {
        ::unlink(aside.c_str());
        return std::nullopt;
    }
    KeepNewestAside(path);
    return aside;
}

} // namespace engine
