/*
 * Runs the file helpers and the data directory against real files in a temporary folder. The tests
 * plant files, links, pipes and folders with plain system calls, call one helper, then check
 * contents, file kinds and often the folder's full listing, where a forgotten temporary would
 * show. DataDirectory::Set changes state that Get and File read afterwards, and the tests that
 * call it have a Runtime alive first. WriteOutput is tested both ways: inside the data directory
 * it replaces whatever stands at the name, while elsewhere it writes into pipes and devices and
 * keeps links.
 */
#include "engine/core/Runtime.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"
#include "tests/engine/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Plants a file without the helpers under test. It opens the path plainly, so it would follow a
// link.
void WriteRaw(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Gives the names directly inside the folder, links and subfolders included. A directory is listed
// in no set order, hence the sort; it goes by character, so "bad-10" comes before "bad-2".
std::vector<std::string> Entries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StorageFiles, WriteAtomicAndWriteReplaceableReplaceTheWholeFileAndLeaveNoTemporary)
{
    // An empty `old` means that no file stands there before the write.
    struct Case {
        const char* what;
        std::string old;
        std::string written;
    };
    // The shorter text would show a leftover tail if the old file were not cut. The last case
    // passes its length, 5, because a plain literal would end at the NUL.
    const Case cases[] = {
        {"new file", "", "hello\n"},
        {"shorter over longer", std::string(10000, 'x'), "short"},
        {"longer over shorter", "a", std::string(100000, 'y')},
        {"empty over text", "something", ""},
        {"bytes with NUL", "old", std::string("a\0b\nc", 5)},
    };
    // Both functions must keep the same signature, or this list of pointers no longer has a single
    // type.
    for (auto write : {&Files::WriteAtomic, &Files::WriteReplaceable})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            tests::TempDir dir;
            const fs::path target = dir / "data.txt";
            if (!c.old.empty())
                WriteRaw(target, c.old);
            ASSERT_TRUE(write(target, c.written));
            // ReadText gives an optional, so a missing file fails this even where the text written
            // is empty.
            EXPECT_EQ(Files::ReadText(target), c.written);
            EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"data.txt"});
        }
}

TEST(StorageFiles, FailedWriteKeepsTheTargetAndRemovesTheTemporary)
{
    tests::TempDir dir;
    const fs::path target = dir / "data.txt";
    // A file cannot be renamed over a directory, so the write has to fail at the target, and the
    // folder and its contents must outlast the attempt.
    fs::create_directory(target);
    WriteRaw(target / "inside", "kept");
    EXPECT_FALSE(Files::WriteAtomic(target, "new"));
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(Files::ReadText(target / "inside"), "kept");
    EXPECT_FALSE(Files::Exists(dir / "data.txt.tmp"));

    // A missing parent is a failure too; WriteAtomic must not create it.
    EXPECT_FALSE(Files::WriteAtomic(dir / "missing" / "data.txt", "new"));
    EXPECT_FALSE(Files::Exists(dir / "missing"));
}

TEST(StorageFiles, ReadTextGivesNothingForMissingFilesAndDirectories)
{
    tests::TempDir dir;
    EXPECT_FALSE(Files::ReadText(dir / "missing"));
    EXPECT_FALSE(Files::ReadText(dir.Path()));
#ifndef __EMSCRIPTEN__
    // A pipe planted where a file is read is refused at once, never waited on (a page's files have no pipes).
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    EXPECT_FALSE(Files::ReadText(dir / "pipe"));
#endif
    WriteRaw(dir / "empty", "");
    // An empty file gives an empty text, which is not the same as the nothing given for a missing
    // one.
    EXPECT_EQ(Files::ReadText(dir / "empty"), "");
    EXPECT_FALSE(Files::Exists(dir / "missing"));
    EXPECT_TRUE(Files::Exists(dir / "empty"));
}

TEST(StorageFiles, EachFileMovedAsideIsKeptUnderItsOwnNumberTheNewestFew)
{
    tests::TempDir dir;
    const fs::path file = dir / "save.xml";
    // Neither name may affect the count: one has no number and the other belongs to another file.
    // If bad-9 counted, the first copy would get 10 and not 1.
    WriteRaw(dir / "save.xml.bad", "from an older version");
    WriteRaw(dir / "other.xml.bad-9", "another file's");
    // Goes two past the number kept, so the two oldest copies have to go. The listing below
    // expects 3 to 7 after seven moves, which means five are kept.
    for (int n = 1; n <= Files::KeptAside + 2; ++n) {
        WriteRaw(file, "damage " + std::to_string(n));
        EXPECT_EQ(Files::MoveAside(file), dir / ("save.xml.bad-" + std::to_string(n)));
        EXPECT_FALSE(Files::Exists(file));
    }
    // The last move took the file away, so there is nothing left to move and no path comes back.
    EXPECT_FALSE(Files::MoveAside(file));
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"other.xml.bad-9", "save.xml.bad", "save.xml.bad-3", "save.xml.bad-4",
                                                              "save.xml.bad-5", "save.xml.bad-6", "save.xml.bad-7"}));
    for (int n = 3; n <= Files::KeptAside + 2; ++n)
        EXPECT_EQ(Files::ReadText(dir / ("save.xml.bad-" + std::to_string(n))), "damage " + std::to_string(n));

    WriteRaw(file, "still good");
    // CopyAside stores the text it is given and leaves the file alone. It shares MoveAside's
    // numbering, so this copy is 8 and number 3 is let go.
    EXPECT_EQ(Files::CopyAside(file, "what it held before"), dir / "save.xml.bad-8");
    EXPECT_EQ(Files::ReadText(dir / "save.xml.bad-8"), "what it held before");
    EXPECT_EQ(Files::ReadText(file), "still good");
    EXPECT_FALSE(Files::Exists(dir / "save.xml.bad-3"));
}

TEST(StorageFiles, ReadTextWithALimitRefusesLargerFilesWithoutReadingThem)
{
    tests::TempDir dir;
    // Exactly 65536 bytes, the limit itself, which is still allowed; the next file is one byte
    // over.
    WriteRaw(dir / "small", std::string(64 * 1024, 'x'));
    WriteRaw(dir / "large", std::string(64 * 1024 + 1, 'x'));
    std::string why;
    EXPECT_EQ(Files::ReadText(dir / "small", 64 * 1024, why), std::string(64 * 1024, 'x'));
    EXPECT_EQ(why, "");
    EXPECT_FALSE(Files::ReadText(dir / "large", 64 * 1024, why));
    EXPECT_EQ(why, "it is larger than 64 KB");
    // The limit works out to 65535, which is not a whole number of KB, so the message gives it in
    // bytes.
    EXPECT_FALSE(Files::ReadText(dir / "large", 1024 * 1024 / 16 - 1, why));
    EXPECT_EQ(why, "it is larger than 65535 bytes");
    EXPECT_FALSE(Files::ReadText(dir / "missing", 10, why));
    EXPECT_EQ(why, "it cannot be read");
    // A device that never ends is read only as far as the limit.
    EXPECT_FALSE(Files::ReadText("/dev/zero", 1024 * 1024, why));
}

// A planted name never makes a number overflow or an earlier copy be written over, and of the names that look
// like copies only regular files are ever removed, one by one.
TEST(StorageFiles, AsideNamesNeverOverflowAndOnlyTheGamesOwnCopiesAreRemoved)
{
    tests::TempDir dir;
    const fs::path file = dir / "Domino.xml";
    const auto aside = [&](const std::string& ending) { return dir / ("Domino.xml.bad-" + ending); };
    // This is the largest signed 64-bit number, so adding one to it would overflow. It and 007 are
    // passed over: the first move below gets 3.
    WriteRaw(aside("9223372036854775807"), "planted, past any number");
    WriteRaw(aside("007"), "not a number the game writes");
    // The folder at 1 and the link at 2 do hold their numbers, which is why the moves start at 3,
    // yet neither may be removed to make room.
    fs::create_directory(aside("1"));
    WriteRaw(aside("1") / "notes", "a player's folder");
    WriteRaw(dir / "victim", "must stay");
    fs::create_symlink(dir / "victim", aside("2"));
    for (int n = 3; n <= 12; ++n) {
        WriteRaw(file, "damage " + std::to_string(n));
        EXPECT_EQ(Files::MoveAside(file), aside(std::to_string(n)));
    }
    // Of the ten copies made, 8 to 12 remain and 3 to 7 are gone. The planted names are all still
    // there.
    EXPECT_EQ(Entries(dir.Path()),
              (std::vector<std::string>{"Domino.xml.bad-007", "Domino.xml.bad-1", "Domino.xml.bad-10", "Domino.xml.bad-11",
                                        "Domino.xml.bad-12", "Domino.xml.bad-2", "Domino.xml.bad-8", "Domino.xml.bad-9",
                                        "Domino.xml.bad-9223372036854775807", "victim"}));
    EXPECT_EQ(Files::ReadText(aside("1") / "notes"), "a player's folder");
    EXPECT_EQ(Files::ReadText(dir / "victim"), "must stay");

    // At the largest number the next copy takes a free name below it, and is never the one let go.
    WriteRaw(aside("999999999"), "planted at the end");
    WriteRaw(file, "damage after the end");
    const std::optional<fs::path> last = Files::MoveAside(file);
    ASSERT_TRUE(last);
    // The folder and the link hold 1 and 2, and 3 was freed above, so 3 is the lowest free name.
    // It is now the lowest number among the regular copies, yet it must outlast the clearing that
    // follows a move.
    EXPECT_EQ(*last, aside("3"));
    EXPECT_EQ(Files::ReadText(*last), "damage after the end");
    EXPECT_EQ(Files::ReadText(aside("999999999")), "planted at the end");
    // The file itself was just moved away, so this also shows that CopyAside needs only the name
    // and the text.
    EXPECT_EQ(Files::CopyAside(file, "what it held"), aside("4"));
    EXPECT_EQ(Files::ReadText(aside("4")), "what it held");
    EXPECT_TRUE(fs::is_directory(aside("1")));
}

// A file the game writes in its data directory is its own: whatever was planted in its place (a link, a pipe, a
// device) is replaced by a regular file of that name, never written through and never waited on.
TEST(StorageFiles, WriteOutputInTheDataDirectoryReplacesWhateverStandsThere)
{
    tests::TempDir dir;
    Runtime runtime;
    std::string error;
    ASSERT_TRUE(DataDirectory::Set(dir / "data", error)) << error;
    WriteRaw(dir / "victim", "must stay");
    const fs::path shot = DataDirectory::File("screenshot.png");
    // Each entry plants one thing at the same name. The last is a link to a file that does not
    // exist, so following it would create "new" in another folder.
    const std::function<void()> plant[] = {
        [&] { fs::create_symlink(dir / "victim", shot); },
        [&] { fs::create_symlink("/dev/null", shot); },
        [&] { ASSERT_EQ(::mkfifo(shot.c_str(), 0644), 0); },
        [&] { fs::create_directories(dir / "elsewhere"); fs::create_symlink(dir / "elsewhere" / "new", shot); },
    };
    for (const auto& planted : plant) {
        planted();
        // A reader on a planted pipe would take the bytes rather than leave the writer waiting.
        const int reader = ::open(shot.c_str(), O_RDONLY | O_NONBLOCK);
        // The extra "." spells the path differently from the stored one, so the data directory has
        // to be recognised by more than matching text.
        EXPECT_TRUE(Files::WriteOutput(dir / "data" / "." / "screenshot.png", "a picture"));
        if (reader >= 0)
            ::close(reader);
        // symlink_status looks at the name itself; a check that followed links would also accept a
        // link to a regular file.
        EXPECT_EQ(fs::symlink_status(shot).type(), fs::file_type::regular);
        EXPECT_EQ(Files::ReadText(shot), "a picture");
        // Frees the name, since planting the next thing fails where something already stands.
        fs::remove(shot);
    }
    EXPECT_EQ(Files::ReadText(dir / "victim"), "must stay");
    EXPECT_FALSE(Files::Exists(dir / "elsewhere" / "new"));
}

// Writers never share a temporary and never write through a link someone planted beside the file.
TEST(StorageFiles, TemporariesAreNewFilesOfTheirOwnAndLinksBesideTheTargetAreLeftAlone)
{
    tests::TempDir dir;
    const fs::path target = dir / "save.xml";
    WriteRaw(dir / "victim", "must stay");
    // The links sit at names a helper might use for its temporary or its probe, so a plain open
    // there would write into the victim.
    fs::create_symlink(dir / "victim", dir / "save.xml.tmp");
    fs::create_symlink(dir / "victim", dir / ".write-probe");
    ASSERT_TRUE(Files::WriteAtomic(target, "saved"));
    ASSERT_TRUE(Files::WriteReplaceable(dir / "cache.png", "kept"));
    int error = 0;
    EXPECT_TRUE(Files::CanCreateIn(dir.Path(), error));
    EXPECT_EQ(Files::ReadText(target), "saved");
    EXPECT_EQ(Files::ReadText(dir / "victim"), "must stay");
    EXPECT_TRUE(fs::is_symlink(dir / "save.xml.tmp"));
    EXPECT_EQ(Entries(dir.Path()),
              (std::vector<std::string>{".write-probe", "cache.png", "save.xml", "save.xml.tmp", "victim"}));
}

// What a script names as its output may be a pipe, a terminal, a device or a link to one: the bytes go
// into it and it stays what it was. Only a regular file is replaced.
TEST(StorageFiles, WriteOutputWritesIntoWhatIsThereAndReplacesOnlyRegularFiles)
{
    tests::TempDir dir;
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    std::string piped;
    // A pipe needs a reader at its other end, so one runs in a thread of its own. It reads until
    // the writer closes the pipe.
    std::thread reader([&] {
        std::ifstream in(pipe, std::ios::binary);
        piped.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    EXPECT_TRUE(Files::WriteOutput(pipe, "through the pipe"));
    // The join must come before `piped` is read: it waits for the reader to finish and makes its
    // result visible here.
    reader.join();
    EXPECT_EQ(piped, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));

    WriteRaw(dir / "target", "an older and longer text");
    fs::create_symlink(dir / "target", dir / "link");
    // Outside the data directory a link is honoured: the link stays and the file behind it gets
    // the new text, with nothing left of the longer old one.
    EXPECT_TRUE(Files::WriteOutput(dir / "link", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(Files::ReadText(dir / "target"), "new");

    fs::create_symlink("/dev/null", dir / "null");
    EXPECT_TRUE(Files::WriteOutput(dir / "null", "gone"));
    EXPECT_TRUE(fs::is_symlink(dir / "null"));
    EXPECT_TRUE(Files::WriteOutput("/dev/null", "gone"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(Files::WriteOutput(dir.Path(), "a directory takes no bytes"));

    WriteRaw(dir / "plain", "old");
    // Both names share one file, so writing in place would change what "old-name" reads. Replacing
    // gives "plain" a new file and leaves the old one to the other name.
    fs::create_hard_link(dir / "plain", dir / "old-name");
    EXPECT_TRUE(Files::WriteOutput(dir / "plain", "replaced"));
    EXPECT_EQ(Files::ReadText(dir / "plain"), "replaced");
    EXPECT_EQ(Files::ReadText(dir / "old-name"), "old") << "replaced whole, never written in place";
}

class StorageDataDirectory : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the runtime goes before the folder it was using.
    // Each test gets a fresh pair.
    tests::TempDir temp;
    Runtime runtime;
};

TEST_F(StorageDataDirectory, SetCreatesMissingParentsAndNamesFilesInside)
{
    const fs::path dir = temp / "a" / "b" / "c";
    std::string error;
    ASSERT_TRUE(DataDirectory::Set(dir, error)) << error;
    EXPECT_TRUE(fs::is_directory(dir));
    // Compares which directory it is and not how it is written, so Get may spell the path
    // differently from the one passed in.
    EXPECT_TRUE(fs::equivalent(DataDirectory::Get(), dir));
    EXPECT_EQ(DataDirectory::File("level.xml"), DataDirectory::Get() / "level.xml");
    EXPECT_TRUE(fs::is_empty(dir));

    // Joining an empty name leaves a separator at the end. The check compares text because a kept
    // separator would show as "d//level.xml" there, while joining paths would hide it.
    ASSERT_TRUE(DataDirectory::Set(temp / "d" / "", error)) << error;
    EXPECT_EQ(DataDirectory::Get().string() + "/level.xml", DataDirectory::File("level.xml").string())
        << "a trailing separator is dropped";
}

TEST_F(StorageDataDirectory, UnusableDirectoryIsRefusedWithAClearErrorAndChangesNothing)
{
    std::string error;
    ASSERT_TRUE(DataDirectory::Set(temp / "good", error)) << error;
    // This is a copy, so it still holds the old path if a refused Set were to change the current
    // one.
    const fs::path good = DataDirectory::Get();
    WriteRaw(temp / "afile", "not a directory");

    // A path below a regular file, the file itself, and no path at all.
    const fs::path refused[] = {temp / "afile" / "sub", temp / "afile", ""};
    for (const fs::path& dir : refused) {
        SCOPED_TRACE(dir.string());
        // Clears the message of the case before, so it cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(DataDirectory::Set(dir, error));
        EXPECT_NE(error.find("data directory"), std::string::npos) << error;
        EXPECT_NE(error.find(dir.string()), std::string::npos) << error;
        EXPECT_EQ(DataDirectory::Get(), good);
    }
    EXPECT_EQ(Files::ReadText(temp / "afile"), "not a directory");
}

} // namespace
} // namespace engine
