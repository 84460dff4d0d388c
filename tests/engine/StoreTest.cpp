/*
 * Checks that integers written to a store's text file come back in a later store, and what happens
 * when the file is damaged, is not a file at all, cannot be saved or loses its writer in mid-save.
 * Each file test works in a folder of its own, made and removed by the fixture. The usual course
 * is to write through one store and then read the bytes or open a second store on the same path,
 * since only that shows what reached the disk. What a store reports goes to a recording log, and
 * the number of its lines is often part of the check.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "e2e/Binary.h"
#include "engine/core/Log.h"
#include "engine/io/FileStore.h"
#include "engine/io/Random.h"
#include "engine/io/Store.h"

namespace fs = std::filesystem;
using engine::FileStore;

namespace {

// A log that keeps its lines, so a test can count what the store reported.
struct RecordingLog {
    // The sink holds this object's address, so a RecordingLog must stay where it was built. It is
    // declared before the store that uses it, because a store may still log a line while it
    // closes.
    RecordingLog() {
        log.AddSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    engine::Log log;
    std::vector<std::string> lines;
};

// A file that cannot be opened reads as no bytes, the same as an empty one, so tests that care
// about the difference also ask whether the file exists.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the bytes are in the file before a store is opened on it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Ends a text with a checksum line that matches it, as the store does.
std::string Sealed(const std::string& body) {
    // The checksum covers the whole body including its last newline, and is padded to eight
    // lowercase hex digits. The line takes 15 characters and a terminating zero, well within the
    // 32.
    char seal[32];
    std::snprintf(seal, sizeof seal, "crc32 %08x\n", static_cast<unsigned>(engine::Crc32(body)));
    return body + seal;
}

// The name a bad file is moved to: for n = 1, store.txt becomes store.txt.corrupt-1.
fs::path Aside(const fs::path& path, int n) {
    fs::path aside = path;
    aside += ".corrupt-" + std::to_string(n);
    return aside;
}

class FileStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Cases of a parameterised test are named "Test/Case": one folder each, not nested ones.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps test runs at the same time out of each other's folders; whatever an
        // earlier process with the same id left there is removed first.
        dir_ = fs::temp_directory_path() / ("vorrel-store-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ / "store.txt";
    }
    // A test may have made the folder read-only, and then its entries could not be removed without
    // root, so the permissions are put back first.
    void TearDown() override {
        ::chmod(dir_.c_str(), 0755);
        fs::remove_all(dir_);
    }

    // Writes a known set through a first store and returns the file's bytes.
    std::string WriteGoodFile() {
        // The bytes are read while the store is still open, so this also relies on SetInts having
        // saved by the time it returns.
        RecordingLog writer;
        FileStore store(path_, writer.log);
        store.SetInts({{"DB_MAX_STAGE_NO", 12}, {"DB_SOUND_MUTE", 1}, {"DB_MENU_PAGE", -3}});
        EXPECT_TRUE(writer.lines.empty());
        return ReadBytes(path_);
    }

    fs::path dir_;
    fs::path path_;
};

TEST(MemoryStoreTest, ReadsDefaultUntilWritten) {
    engine::MemoryStore store;
    EXPECT_EQ(store.GetInt("DB_MAX_STAGE_NO", 1), 1);
    EXPECT_FALSE(store.HasKey("DB_MAX_STAGE_NO"));
    // A stored zero is a value, not a missing key: the default of 1 must no longer come back.
    store.SetInt("DB_MAX_STAGE_NO", 0);
    EXPECT_EQ(store.GetInt("DB_MAX_STAGE_NO", 1), 0);
    EXPECT_TRUE(store.HasKey("DB_MAX_STAGE_NO"));
}

TEST_F(FileStoreTest, ValuesSurviveIntoTheNextStore) {
    // Both ends of the 32-bit range must survive the trip through text. The key crc32 is a valid
    // name although the checksum line starts with the same word, so the reader has to tell the two
    // apart.
    const std::map<std::string, int32_t> written = {
        {"DB_MAX_STAGE_NO", 21}, {"DB_SOUND_MUTE", 0}, {"LOWEST", INT32_MIN},
        {"HIGHEST", INT32_MAX},  {"crc32", 5},         {"_x9", -1}};
    {
        RecordingLog first;
        FileStore store(path_, first.log);
        for (const auto& [key, value] : written) store.SetInt(key, value);
        // Writes a key a second time: the file must hold the later value once, as a repeated key
        // makes it a bad file.
        store.SetInt("DB_SOUND_MUTE", 1);
        EXPECT_TRUE(first.lines.empty());
    }
    RecordingLog second;
    FileStore store(path_, second.log);
    std::map<std::string, int32_t> expected = written;
    expected["DB_SOUND_MUTE"] = 1;
    EXPECT_EQ(store.Values(), expected);
    EXPECT_EQ(store.GetInt("DB_MAX_STAGE_NO", 1), 21);
    EXPECT_EQ(store.GetInt("DB_HELP_DONE", 0), 0);
    EXPECT_FALSE(store.HasKey("DB_HELP_DONE"));
    EXPECT_TRUE(second.lines.empty());
    EXPECT_TRUE(ReadBytes(path_).starts_with("vorrel-store 1\n"));
    EXPECT_FALSE(fs::exists(path_.string() + ".tmp"));
}

TEST_F(FileStoreTest, MissingFileAndFolderGiveDefaultsSilently) {
    // Two folder levels are missing, so the first write has to create both before the file.
    const fs::path path = dir_ / "not" / "yet" / "store.txt";
    RecordingLog log;
    {
        FileStore store(path, log.log);
        EXPECT_TRUE(store.Values().empty());
        EXPECT_EQ(store.GetInt("DB_MAX_STAGE_NO", 1), 1);
        EXPECT_FALSE(fs::exists(dir_ / "not")) << "reading must not create anything";
        store.SetInt("DB_HELP_DONE", 1);
    }
    FileStore reread(path, log.log);
    EXPECT_EQ(reread.GetInt("DB_HELP_DONE", 0), 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileStoreTest, UnchangedValueIsNotWrittenAgain) {
    RecordingLog log;
    FileStore store(path_, log.log);
    store.SetInt("DB_MENU_PAGE", 2);
    // With the file gone, a save would show at once by bringing it back.
    fs::remove(path_);
    store.SetInt("DB_MENU_PAGE", 2);
    // The set call has to notice an unchanged value too, not only the single one.
    store.SetInts({{"DB_MENU_PAGE", 2}});
    EXPECT_FALSE(fs::exists(path_));
    store.SetInt("DB_MENU_PAGE", 3);
    // Read through a new store, so the 3 must come from the file and not from the first store's
    // memory.
    EXPECT_EQ(FileStore(path_, log.log).GetInt("DB_MENU_PAGE", 0), 3);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileStoreTest, KeysThatAreNotIdentifiersAreRefused) {
    // Each of these would break the format of one key, one space and one number a line, or falls
    // outside the plain ASCII names allowed: "crc32 deadbeef", for one, would look like a
    // checksum. The explicit length of 4 keeps the zero byte, which a C string would lose, and the
    // last key is one character too long.
    const std::vector<std::string> badKeys = {"",
                                              "9LIVES",
                                              "two words",
                                              "line\nbreak",
                                              "key\r",
                                              "ключ",
                                              "a-b",
                                              std::string("nul\0", 4),
                                              "x=1",
                                              "crc32 deadbeef",
                                              std::string(FileStore::MaxKeyLength + 1, 'K')};
    // Exactly the greatest length, which must still be accepted. Saving it first also gives the
    // refused writes a real file to leave untouched.
    const std::string longest(FileStore::MaxKeyLength, 'K');
    RecordingLog log;
    FileStore store(path_, log.log);
    store.SetInt(longest, 7);
    const std::string before = ReadBytes(path_);
    for (const std::string& key : badKeys) {
        SCOPED_TRACE("key \"" + key + "\"");
        log.lines.clear();
        store.SetInt(key, 1);
        store.SetInts({{"GOOD", 1}, {key, 2}});
        // One line from each of the two calls; the set is refused as a whole with a single line.
        EXPECT_EQ(log.lines.size(), 2u);
        EXPECT_FALSE(store.HasKey(key));
        EXPECT_FALSE(store.HasKey("GOOD")) << "a refused key must refuse the whole set";
        EXPECT_EQ(ReadBytes(path_), before);
    }
    RecordingLog reread;
    EXPECT_EQ(FileStore(path_, reread.log).Values(), (std::map<std::string, int32_t>{{longest, 7}}));
    EXPECT_TRUE(reread.lines.empty());
}

struct BadFile {
    const char* name;
    std::string bytes;
};

class BadFileTest : public FileStoreTest, public ::testing::WithParamInterface<BadFile> {};

// A bad file is reported in one line, read as empty, kept aside byte for byte, and the next write
// makes a good file in its place.
TEST_P(BadFileTest, IsLoggedOnceKeptAsideAndReplacedByTheNextWrite) {
    const std::string bytes = GetParam().bytes;
    WriteBytes(path_, bytes);
    RecordingLog log;
    {
        FileStore store(path_, log.log);
        // Stops the test on failure, because the next checks index the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path_.string()), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(Aside(path_, 1).string()), std::string::npos) << log.lines[0];
        EXPECT_TRUE(store.Values().empty());
        EXPECT_EQ(store.GetInt("DB_MAX_STAGE_NO", 1), 1);
        // Opening alone already moves the bad file away, before anything is written.
        EXPECT_FALSE(fs::exists(path_));
        EXPECT_EQ(ReadBytes(Aside(path_, 1)), bytes);
        // Goes to the now free path as a fresh file holding only this key; nothing of the bad file
        // is carried over.
        store.SetInt("DB_STAGE_SELECT", 4);
    }
    RecordingLog reread;
    FileStore store(path_, reread.log);
    EXPECT_TRUE(reread.lines.empty());
    EXPECT_EQ(store.Values(), (std::map<std::string, int32_t>{{"DB_STAGE_SELECT", 4}}));
    EXPECT_EQ(ReadBytes(Aside(path_, 1)), bytes);
}

// A valid body without its checksum line, so that the cases below can each spoil one thing about
// it.
const std::string GoodBody = "vorrel-store 1\nDB_MAX_STAGE_NO 12\nDB_SOUND_MUTE 1\n";

// The cases whose names start with Sealed carry a matching checksum, so the checksum cannot catch
// them and the line rules must: 2147483648, for example, is one above the largest 32-bit value.
// ValueChangedAfterSealing is the reverse, well-formed lines with the checksum of a body that said
// 12 instead of 13. Garbage is given an explicit length because it contains a zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFileTest,
    ::testing::Values(
        BadFile{"Empty", ""},
        BadFile{"Garbage", std::string("\x7f"
                                       "ELF\x02\x01\x00\xff\xfe garbage",
                                       18)},
        BadFile{"MagicOnly", "vorrel-store 1\n"},
        BadFile{"OtherVersion", Sealed("vorrel-store 2\nDB_MAX_STAGE_NO 12\n")},
        BadFile{"NoChecksum", GoodBody}, BadFile{"TornChecksum", GoodBody + "crc32 1a2b"},
        BadFile{"NoFinalNewline", Sealed(GoodBody).substr(0, Sealed(GoodBody).size() - 1)},
        BadFile{"WrongChecksum", GoodBody + "crc32 00000000\n"},
        BadFile{"UpperCaseChecksum", GoodBody + "crc32 ABCDEF01\n"},
        BadFile{"ValueChangedAfterSealing", "vorrel-store 1\nDB_MAX_STAGE_NO 13\nDB_SOUND_MUTE 1\n" +
                                                Sealed(GoodBody).substr(GoodBody.size())},
        BadFile{"SealedLineWithoutValue", Sealed("vorrel-store 1\nDB_MAX_STAGE_NO\n")},
        BadFile{"SealedValueTooLarge", Sealed("vorrel-store 1\nDB_MAX_STAGE_NO 2147483648\n")},
        BadFile{"SealedValueNotANumber", Sealed("vorrel-store 1\nDB_MAX_STAGE_NO 1x\n")},
        BadFile{"SealedDuplicateKey", Sealed("vorrel-store 1\nDB_MENU_PAGE 1\nDB_MENU_PAGE 2\n")},
        BadFile{"SealedBadKey", Sealed("vorrel-store 1\n1DB 3\n")},
        BadFile{"SealedBlankLine", Sealed("vorrel-store 1\n\nDB_MENU_PAGE 1\n")},
        BadFile{"SealedTwoSpaces", Sealed("vorrel-store 1\nDB_MENU_PAGE  1\n")}),
    [](const ::testing::TestParamInfo<BadFile>& testCase) { return std::string(testCase.param.name); });

TEST_F(FileStoreTest, EveryTruncationAndEveryBitFlipIsDetected) {
    const std::string good = WriteGoodFile();
    // Keys are written in sorted order, not in the order they were set. Fixing the exact bytes
    // here makes sure the damage below is done to a file that is good to begin with.
    ASSERT_EQ(good, Sealed("vorrel-store 1\nDB_MAX_STAGE_NO 12\nDB_MENU_PAGE -3\nDB_SOUND_MUTE 1\n"));
    std::vector<std::string> damaged;
    // Stops one short of the full length, as the whole file is not damaged. The good file has 81
    // bytes, which makes 81 truncations and 81 * 8 = 648 flips, 729 files in all.
    for (size_t length = 0; length < good.size(); ++length) damaged.push_back(good.substr(0, length));
    for (size_t at = 0; at < good.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = good;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            damaged.push_back(flipped);
        }
    }
    for (const std::string& bytes : damaged) {
        WriteBytes(path_, bytes);
        RecordingLog log;
        FileStore store(path_, log.log);
        ASSERT_EQ(log.lines.size(), 1u) << "not detected: " << bytes;
        ASSERT_TRUE(store.Values().empty());
        ASSERT_EQ(ReadBytes(Aside(path_, 1)), bytes);
        // Frees the first aside name, so that the next damaged file is also looked for under
        // number 1.
        fs::remove(Aside(path_, 1));
    }
}

TEST_F(FileStoreTest, ALaterBadFileDoesNotReplaceAnEarlierOne) {
    RecordingLog log;
    WriteBytes(path_, "first bad file");
    // This short-lived store moves the first bad file aside and puts a good one in its place,
    // which the next line then spoils again.
    FileStore(path_, log.log).SetInt("DB_HELP_DONE", 1);
    WriteBytes(path_, "second bad file");
    FileStore store(path_, log.log);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(ReadBytes(Aside(path_, 1)), "first bad file");
    // Number 1 is taken, so the second file gets the next free number.
    EXPECT_EQ(ReadBytes(Aside(path_, 2)), "second bad file");
    // The key was saved only in the file that was overwritten, so it must be gone and not come
    // back from anywhere else.
    EXPECT_FALSE(store.HasKey("DB_HELP_DONE"));
}

// What stands at the store's path instead of a file, and how a test puts it there (false: it cannot here).
struct NotAFile {
    const char* name;
    bool (*make)(const fs::path& path);
};

class NotAFileTest : public FileStoreTest, public ::testing::WithParamInterface<NotAFile> {};

// Something other than a regular file at the path is one line and the values live in memory: it is
// never opened for reading (a FIFO would wait for a writer for ever), renamed or replaced.
TEST_P(NotAFileTest, IsOneLineAndTheValuesStayInMemory) {
    if (!GetParam().make(path_)) GTEST_SKIP() << "cannot make " << GetParam().name << " here (needs root)";
    // lstat looks at the entry itself and does not follow links; stat would fail on links that
    // lead in a circle.
    struct stat before {};
    ASSERT_EQ(::lstat(path_.c_str(), &before), 0);
    const std::vector<std::string> entries = FolderEntries(dir_);
    // The second run must find everything as the first did, which shows that the first left
    // nothing behind that changes how the path is treated.
    for (int run = 0; run < 2; ++run) {
        RecordingLog log;
        FileStore store(path_, log.log);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path_.string()), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("kept in memory"), std::string::npos) << log.lines[0];
        EXPECT_TRUE(store.InMemory());
        store.SetInts({{"DB_MAX_STAGE_NO", 7}, {"DB_HELP_DONE", 1}});
        store.SetInt("DB_MAX_STAGE_NO", 8);
        EXPECT_EQ(store.GetInt("DB_MAX_STAGE_NO", 1), 8);
        // Keeping values in memory was reported on opening; the writes after that must not add a
        // line each.
        EXPECT_EQ(log.lines.size(), 1u) << log.lines.back();
    }
    struct stat after {};
    ASSERT_EQ(::lstat(path_.c_str(), &after), 0);
    // The same inode and mode mean the entry is still the one the test made, not a new one under
    // the same name.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(FolderEntries(dir_), entries) << "nothing moved aside or made beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest,
    ::testing::Values(NotAFile{"Folder", [](const fs::path& p) { return fs::create_directory(p); }},
                      NotAFile{"Fifo", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
                      NotAFile{"Socket",
                               [](const fs::path& p) {
                                   // Binding creates the entry and closing the descriptor leaves
                                   // it there, so the store meets a socket nobody listens on. The
                                   // path has to fit in sun_path, 108 bytes on Linux.
                                   const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                                   sockaddr_un address{};
                                   address.sun_family = AF_UNIX;
                                   std::snprintf(address.sun_path, sizeof address.sun_path, "%s", p.c_str());
                                   const bool bound =
                                       ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
                                   ::close(fd);
                                   return bound;
                               }},
                      // The numbers of /dev/null: writing to it would lose every save, renaming it would
                      // break the system's.
                      NotAFile{"CharacterDevice",
                               [](const fs::path& p) {
                                   return ::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
                               }},
                      NotAFile{"LinksInACircle",
                               [](const fs::path& p) {
                                   // Both targets are bare names, resolved in the folder the links
                                   // are in: store.txt leads to store.txt.other, which leads back
                                   // to store.txt.
                                   fs::create_symlink(p.filename().string() + ".other", p);
                                   fs::create_symlink(p.filename(), p.string() + ".other");
                                   return true;
                               }}),
    [](const ::testing::TestParamInfo<NotAFile>& testCase) { return std::string(testCase.param.name); });

TEST_F(FileStoreTest, BadFileThatCannotBeMovedAsideIsNeverOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may rename in a read-only folder";
    WriteBytes(path_, "bad file");
    // Without write permission on the folder nothing in it can be renamed or created, but the file
    // itself can still be read and found bad.
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    RecordingLog log;
    FileStore store(path_, log.log);
    store.SetInt("DB_SOUND_MUTE", 1);
    EXPECT_EQ(store.GetInt("DB_SOUND_MUTE", 0), 1);
    // One line for the whole course: the write that follows the failed move is kept in memory
    // without a second report.
    EXPECT_EQ(log.lines.size(), 1u);
    // The file's own permissions would still allow writing into it, so only the store's restraint
    // keeps these bytes.
    EXPECT_EQ(ReadBytes(path_), "bad file");
}

// One course of failing saves: how many there are, how it ends, and what the summary line must
// contain.
struct FailingSaves {
    const char* name;
    int failures;
    bool recovers;           // the folder comes back before the store closes
    std::string secondLine;  // a part of the one line that counts them; none for a single failure
};

class FailingSavesTest : public FileStoreTest, public ::testing::WithParamInterface<FailingSaves> {};

// A save that fails is logged and done by the next write, the values kept meanwhile. A disk that
// stays full fails every save: the first failure is one line, the rest are counted in one more, when
// a save succeeds again or when the store closes.
TEST_P(FailingSavesTest, AreOneLineAndACount) {
    const FailingSaves& c = GetParam();
    // The folder does not exist when the store opens, which is not an error. Its name is then
    // taken by a plain file, so the folder cannot be made and each save fails.
    const fs::path folder = dir_ / "settings";
    const fs::path path = folder / "store.txt";
    RecordingLog log;
    {
        FileStore store(path, log.log);
        // A file in the folder's place makes the save fail, also for root.
        WriteBytes(folder, "in the way");
        for (int stage = 1; stage <= c.failures; ++stage) store.SetInt("DB_MAX_STAGE_NO", stage);
        EXPECT_EQ(log.lines.size(), 1u) << log.lines.back();
        EXPECT_NE(log.lines[0].find("could not save"), std::string::npos) << log.lines[0];
        // Failed saves lose nothing while the store lives: it answers with the last value set.
        EXPECT_EQ(store.GetInt("DB_MAX_STAGE_NO", 1), c.failures);
        if (c.recovers) {
            fs::remove(folder);
            // Sets the value already held in memory. An unchanged value is normally not written
            // again, but here the last save failed, so this call has to write it.
            store.SetInt("DB_MAX_STAGE_NO", c.failures);
        }
    }
    // Counted after the store's scope has ended, since the summary for a disk that never recovers
    // comes only as the store closes. A single failure needs no summary, so it stays at one line.
    ASSERT_EQ(log.lines.size(), c.secondLine.empty() ? 1u : 2u) << log.lines.back();
    if (!c.secondLine.empty()) {
        EXPECT_NE(log.lines[1].find(c.secondLine), std::string::npos) << log.lines[1];
    }
    if (c.recovers) {
        EXPECT_EQ(FileStore(path, log.log).GetInt("DB_MAX_STAGE_NO", 1), c.failures);
    }
}

// The count includes the first failure, which already had its own line: 50 failed saves are
// reported as 50, not 49.
INSTANTIATE_TEST_SUITE_P(
    Ends, FailingSavesTest,
    ::testing::Values(FailingSaves{"OneDoneByTheNextWrite", 1, true, ""},
                      FailingSaves{"SaveSucceedsAgain", 50, true, "saved again after 50 failed saves"},
                      FailingSaves{"StoreCloses", 50, false, "50 saves of"}),
    [](const ::testing::TestParamInfo<FailingSaves>& testCase) { return std::string(testCase.param.name); });

// One way to reach the real file through links, with its own expected target.
struct Link {
    const char* name;
    // Makes the link at `path` to a file in `elsewhere` and returns that file.
    fs::path (*make)(const fs::path& path, const fs::path& elsewhere);
};

class LinkedStoreTest : public FileStoreTest, public ::testing::WithParamInterface<Link> {};

// A settings file reached through a symbolic link is written through it: the link stays a link and the
// file it leads to holds the values.
TEST_P(LinkedStoreTest, IsWrittenThroughTheLink) {
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directories(elsewhere);
    // The link leads to a file that does not exist yet, so the first write below has to create it
    // at the far end.
    const fs::path target = GetParam().make(path_, elsewhere);
    RecordingLog log;
    {
        FileStore store(path_, log.log);
        store.SetInt("DB_MAX_STAGE_NO", 6);
        // The second write meets an existing target. Replacing the file by a rename must then
        // happen at the target, as a rename onto the link would replace the link.
        store.SetInt("DB_SOUND_MUTE", 1);
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    EXPECT_TRUE(fs::is_symlink(path_));
    const std::map<std::string, int32_t> expected{{"DB_MAX_STAGE_NO", 6}, {"DB_SOUND_MUTE", 1}};
    // Opened first by its real path and then through the link; both must show the same values.
    EXPECT_EQ(FileStore(target, log.log).Values(), expected);
    EXPECT_EQ(FileStore(path_, log.log).Values(), expected);
    for (const std::string& name : FolderEntries(elsewhere))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << "a temporary file was left: " << name;
    // symlink_status does not follow links, so this holds only if the target is itself a regular
    // file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedStoreTest,
                         ::testing::Values(Link{"Absolute",
                                                [](const fs::path& path, const fs::path& elsewhere) {
                                                    fs::create_symlink(elsewhere / "real.store", path);
                                                    return elsewhere / "real.store";
                                                }},
                                           Link{"Relative",
                                                [](const fs::path& path, const fs::path& elsewhere) {
                                                    // A relative target counts from the folder the link
                                                    // is in, not from the directory the test runs in.
                                                    fs::create_symlink("elsewhere/real.store", path);
                                                    return elsewhere / "real.store";
                                                }},
                                           Link{"ThroughTwoLinks",
                                                [](const fs::path& path, const fs::path& elsewhere) {
                                                    fs::create_symlink(elsewhere / "middle", path);
                                                    // This second link is in elsewhere, so its bare name
                                                    // is resolved there and not beside the first link.
                                                    fs::create_symlink("real.store", elsewhere / "middle");
                                                    return elsewhere / "real.store";
                                                }}),
                         [](const ::testing::TestParamInfo<Link>& testCase) {
                             return std::string(testCase.param.name);
                         });

// A child process saves generation after generation of a nine-key set and is killed at a random
// moment, many times over: after a random number of finished saves, a random time into the next ones.
// Each time a fresh store must read one complete set: never a mix of two generations, never a damaged
// file, never older than the last save the child finished.
TEST_F(FileStoreTest, KilledWriterLeavesTheOldOrTheNewCompleteSet) {
    constexpr int kills = 200;
    constexpr int keyCount = 9;
    auto keyOf = [](int i) { return "KEY_" + std::to_string(i); };
    // The fixed seed repeats the same choice of kill points in each run, though where exactly a
    // kill lands still depends on how the processes are scheduled.
    engine::Random random(20240611);
    int lastGeneration = 0;
    int killedDuringSave = 0;

    for (int round = 0; round < kills; ++round) {
        // The child sends one byte when it has read the store and one after every finished save.
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(progress[0]);
            engine::Log log;
            log.AddSink(engine::Log::Stderr());
            FileStore store(path_, log);
            // Goes on from the generation the previous child left, so the numbers only grow over
            // the rounds; with no file yet it starts from 0.
            int generation = store.GetInt(keyOf(0), 0);
            for (;;) {
                // The write at the top of the loop serves both purposes: the first byte says the
                // store has been read, and each later one that the SetInts before it has returned.
                // _exit leaves at once, without running the parent's test code or exit handlers in
                // the child.
                if (::write(progress[1], "g", 1) != 1) ::_exit(1);
                ++generation;
                std::map<std::string, int32_t> set;
                for (int i = 0; i < keyCount; ++i) set[keyOf(i)] = generation;
                // All nine keys go in one call and so in one save; setting them one by one would
                // put mixed generations in the file by design.
                store.SetInts(set);
            }
        }
        ::close(progress[1]);
        // Gives 0 to 3, the upper end being excluded. The loop reads one byte more than that, the
        // first being the one for the opened store: for 2 it waits for three bytes.
        const int savesBeforeKill = random.Range(0, 4);
        bool started = true;
        for (int i = 0; started && i <= savesBeforeKill; ++i) {
            pollfd waitFor{progress[0], POLLIN, 0};
            char byte = 0;
            // Ten seconds without a byte count as a stuck child. If the child dies, read returns
            // 0, because the parent has closed its own writing end, and the loop ends as well.
            started = ::poll(&waitFor, 1, 10000) == 1 && ::read(progress[0], &byte, 1) == 1;
        }
        // Up to 1999 microseconds, so that the kill can land at different points of the saves that
        // follow.
        if (started) ::usleep(static_cast<useconds_t>(random.Range(0, 2000)));
        ::kill(child, SIGKILL);
        ::close(progress[0]);
        int status = 0;
        // Waiting makes sure the child is gone before its files are looked at. The checks on
        // started and status come after this, so that a failure there does not leave a child
        // running.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the writer stopped reporting its saves";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
        // A temporary file still there means the kill came in mid-save. It has to be counted
        // before the store below is opened, because opening clears it away.
        for (const std::string& name : FolderEntries(dir_))
            killedDuringSave += name.starts_with("store.txt.tmp-");

        RecordingLog log;
        FileStore store(path_, log.log);
        ASSERT_TRUE(log.lines.empty()) << "round " << round << ": " << log.lines[0];
        const int generation = store.GetInt(keyOf(0), 0);
        std::map<std::string, int32_t> complete;
        // Generation 0 means no save was ever finished, and then the complete set is the empty
        // one.
        for (int i = 0; generation > 0 && i < keyCount; ++i) complete[keyOf(i)] = generation;
        ASSERT_EQ(store.Values(), complete) << "round " << round << " read a mixed or partial set";
        // The child started from lastGeneration and reported savesBeforeKill finished saves, so
        // from 10 with 2 saves the file must hold at least 12. It may hold more, as the child went
        // on until the kill.
        ASSERT_GE(generation, lastGeneration + savesBeforeKill)
            << "round " << round << " lost a finished save";
        lastGeneration = generation;
    }
    // Without a kill in mid-save the rounds would prove nothing about interrupted writes, so that
    // counts as a failure too.
    EXPECT_GT(killedDuringSave, 0) << "no kill landed while a save was under way";
    // The last reader removed the temporary file of the last writer killed in mid-save.
    EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"store.txt"});
    std::printf("kills: %d, of them during a save: %d, generations saved: %d\n", kills, killedDuringSave,
                lastGeneration);
}

}  // namespace
