// Something other than a file where the game keeps one (a FIFO, a device, a folder): the built
// program says so in one line and plays on, leaving the thing as it found it and writing nothing
// beside it. A FIFO used to hold the run up for ever, so every run here is bounded.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/Binary.h"
#include "engine/DesktopDisplay.h"

namespace fs = std::filesystem;

namespace {

struct SpecialFile {
    const char* name;
    const char* at;    // the file of the settings folder it stands in for
    const char* kind;  // what the one line calls it
    bool (*make)(const fs::path& path);
};

class SpecialFileTest : public ::testing::TestWithParam<SpecialFile> {};

TEST_P(SpecialFileTest, IsOneLineAndTheGamePlaysOn) {
    const SpecialFile& c = GetParam();
    const TempDir dir;
    const fs::path store = dir.path / "settings.store";
    const fs::path special = dir.path / c.at;
    if (!c.make(special)) GTEST_SKIP() << "cannot make " << c.name << " here (needs root)";
    struct stat before {};
    ASSERT_EQ(::lstat(special.c_str(), &before), 0);
    const std::vector<std::string> entries = FolderEntries(dir.path);

    // The launch's analytics event is written beside the store, the preset into it.
    const BinaryRun run = RunGame({"--headless", "--scene", "MenuLayer", "--frames", "60", "--store",
                                   store.string(), "--set", "DB_HELP_DONE=1", "--trace", "-"},
                                  "timeout -k 5 60");
    ASSERT_TRUE(run.status != 124 && run.status != 137) << "the run was held up";
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = LinesWith(run.err, special.string());
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(c.kind), std::string::npos) << lines[0];
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.out.find("\"analytics\""), std::string::npos) << "the event is traced still";

    struct stat after {};
    ASSERT_EQ(::lstat(special.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "it was moved or replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (special == store) {
        EXPECT_EQ(FolderEntries(dir.path), entries) << "nothing is written beside settings kept in memory";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialFileTest,
    ::testing::Values(
        SpecialFile{"StoreIsAFifo", "settings.store", "FIFO",
                    [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        // A copy of /dev/full: writing to it fails, renaming it would take the system's device away.
        SpecialFile{
            "StoreIsADevice", "settings.store", "character device",
            [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0; }},
        SpecialFile{"StoreIsAFolder", "settings.store", "folder",
                    [](const fs::path& p) { return fs::create_directory(p); }},
        SpecialFile{"AnalyticsIsAFifo", "analytics.jsonl", "FIFO",
                    [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }}),
    [](const ::testing::TestParamInfo<SpecialFile>& testCase) { return std::string(testCase.param.name); });

// Every raster the window keeps replaced by a FIFO: the next window still opens on its screen and
// plays, rasterising its pictures afresh, and the FIFOs stay. (Desktop: SDL loads D-Bus, whose
// blocks the leak checker reports.)
TEST(DesktopKeptRasters, FifosInTheirPlaceHoldNothingUp) {
    PrivateDisplay::Use();
    const TempDir cache;
    const std::string env = "timeout -k 5 60 env XDG_CACHE_HOME=" + Quote(cache.path.string());
    const std::vector<std::string> args{"--scene", "MenuLayer",   "--frames", "20",
                                        "--set",   "DB_AD_OFF=1", "--trace",  "-"};
    ASSERT_EQ(RunGame(args, env).status, 0);
    const fs::path folder = cache.path / "vorrel" / "pictures";
    std::vector<fs::path> fifos;
    for (const auto& entry : fs::directory_iterator(folder)) fifos.push_back(entry.path());
    ASSERT_FALSE(fifos.empty());
    for (const fs::path& file : fifos) {
        fs::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    }
    const BinaryRun run = RunGame(args, env);
    ASSERT_TRUE(run.status != 124 && run.status != 137) << "the window was held up";
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"MenuLayer\""), std::string::npos);
    for (const fs::path& file : fifos) EXPECT_TRUE(fs::is_fifo(fs::symlink_status(file))) << file;
}

struct Home {
    const char* name;
    // Makes the home folder in `dir` and returns it; empty when it cannot be made unwritable here.
    std::string (*make)(const fs::path& dir);
};

class DesktopSettingsFolderTest : public ::testing::TestWithParam<Home> {};

// A window whose settings folder cannot be made says so in one line and plays with its settings in
// memory: it never writes them into the folder it was started from. (Desktop: SDL loads D-Bus, whose
// blocks the leak checker reports.)
TEST_P(DesktopSettingsFolderTest, CannotBeMadeIsOneLineAndNothingIsWrittenHere) {
    PrivateDisplay::Use();
    const TempDir dir, here;
    const std::string home = GetParam().make(dir.path);
    if (home.empty()) GTEST_SKIP() << "root writes into any folder";
    const std::vector<std::string> before = FolderEntries(dir.path);
    const BinaryRun run = RunGame(
        {"--scene", "MenuLayer", "--frames", "30", "--set", "DB_HELP_DONE=1", "--trace", "-"},
        "timeout -k 5 60 env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME HOME=" + Quote(home),
        here.path.string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("kept in memory"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"MenuLayer\""), std::string::npos);
    EXPECT_TRUE(FolderEntries(here.path).empty()) << "files were written into the current folder";
    EXPECT_EQ(FolderEntries(dir.path), before);
}

INSTANTIATE_TEST_SUITE_P(Homes, DesktopSettingsFolderTest,
                         ::testing::Values(Home{"ReadOnly",
                                                [](const fs::path& dir) {
                                                    if (::geteuid() == 0) return std::string();
                                                    const fs::path home = dir / "home";
                                                    fs::create_directory(home);
                                                    fs::permissions(
                                                        home, fs::perms::owner_read | fs::perms::owner_exec);
                                                    return home.string();
                                                }},
                                           // A file where the home folder should be: no folder can be made in
                                           // it, not even by root.
                                           Home{"AFile",
                                                [](const fs::path& dir) {
                                                    std::ofstream(dir / "home") << "not a folder";
                                                    return (dir / "home").string();
                                                }}),
                         [](const ::testing::TestParamInfo<Home>& testCase) {
                             return std::string(testCase.param.name);
                         });

}  // namespace
