// The installed game: `cmake --install` lays it out as desktops expect, and the tree, moved
// anywhere, still runs, finding its data beside its program. The program names no path of the
// machine that built it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/Binary.h"

namespace fs = std::filesystem;

namespace {

// The run must have been started with a trace. The && looks the key up only in events of the asked
// kind, so the key has to be one that kind carries.
bool HasEvent(const BinaryRun& run, const std::string& event, const std::string& key,
              const std::string& value) {
    // Kept in a variable because begin and end must belong to the same list.
    const auto trace = run.TraceLines();
    return std::any_of(trace.begin(), trace.end(),
                       [&](const auto& e) { return e["event"] == event && e[key] == value; });
}

TEST(BuiltProgram, NamesNoPathOfTheBuildMachine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers keep each source file's full name for their reports";
#endif
    std::ifstream in(VORREL_BINARY, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // A file that could not be opened would give an empty string, in which no path is found, and
    // the test would pass without checking anything.
    ASSERT_GT(bytes.size(), 100000u);
    for (const std::string path : {VORREL_SOURCE_DIR, VORREL_BUILD_DIR})
        EXPECT_EQ(bytes.find(path), std::string::npos) << path;
}

class InstalledTree : public ::testing::Test {
  protected:
    void SetUp() override {
        // Installed in one place and then renamed to another, so a path remembered from the
        // installation no longer exists when the tests run.
        const fs::path first = tmp.path / "first";
        const std::string install = Quote(VORREL_CMAKE) + " --install " + Quote(VORREL_BUILD_DIR) +
                                    " --prefix " + Quote(first.string());
        ASSERT_EQ(std::system((install + " >/dev/null").c_str()), 0) << install;
        // The rename needs the new parent folder to exist, but "elsewhere" itself is created by
        // the rename.
        fs::create_directories(tmp.path / "moved");
        fs::rename(first, prefix);
    }
    // Declared before prefix, which is built from it: members are initialised in the order of
    // their declaration.
    TempDir tmp;
    const fs::path prefix = tmp.path / "moved" / "elsewhere";
};

TEST_F(InstalledTree, HoldsTheProgramItsDataTheMenuEntryAndTheIcons) {
    for (const char* file :
         {"bin/vorrel", "lib/vorrel/libvorrel_desktop.so", "share/vorrel/assets/scenes/TitleLayer.json",
          "share/vorrel/assets/pictures/arrow.svg", "share/vorrel/data/stages.csv",
          "share/vorrel/sounds/power32.wav", "share/vorrel/fonts/NotoSansCJKjp-Regular-subset.otf",
          "share/applications/vorrel.desktop", "share/icons/hicolor/scalable/apps/vorrel.svg",
          "share/icons/hicolor/48x48/apps/vorrel.png", "share/icons/hicolor/256x256/apps/vorrel.png"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    const std::string entry = ReadFile((prefix / "share/applications/vorrel.desktop").string());
    // The newlines on both sides make this match a whole line, so an Exec with a folder in front
    // of the name would fail.
    EXPECT_NE(entry.find("\nExec=vorrel\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=vorrel\n"), std::string::npos) << entry;
}

TEST_F(InstalledTree, MovedElsewherePlaysAStageAndWritesWithItsFont) {
    const std::string program = (prefix / "bin" / "vorrel").string();
    // Autoplay has to clear the stage by itself: the run ends when the menu scene comes up, and
    // the trace goes to standard output for HasEvent.
    const BinaryRun stage = RunProgram(program, {"--headless", "--scene", "Stage1", "--autoplay",
                                                 "--until-scene", "MenuLayer", "--trace", "-"});
    ASSERT_EQ(stage.status, 0) << stage.err;
    EXPECT_TRUE(HasEvent(stage, "sound", "clip", "power32")) << "the clear";
    EXPECT_TRUE(HasEvent(stage, "scene", "name", "MenuLayer"));
    EXPECT_EQ(stage.err.find("missing"), std::string::npos) << stage.err;

    // The picture is written outside the installed tree, which stays as it was installed.
    const std::string shot = tmp.File("help.png");
    const BinaryRun help = RunProgram(
        program, {"--headless", "--scene", "HelpLayer", "--frames", "3", "--screenshot", "2:" + shot});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.err, "") << "no picture, clip or font missing";
    EXPECT_TRUE(fs::is_regular_file(shot));

    // The data it read is the moved tree's: without its stage table the stage cannot start.
    fs::remove(prefix / "share/vorrel/data/stages.csv");
    // Ten frames are enough, because the stage fails while it starts.
    const BinaryRun broken = RunProgram(program, {"--headless", "--scene", "Stage1", "--frames", "10"});
    EXPECT_NE(broken.status, 0);
    // The error must name the table by its path in the moved tree, which proves where the program
    // looked for it.
    EXPECT_NE(broken.err.find((prefix / "share/vorrel/data/stages.csv").string()), std::string::npos)
        << broken.err;
}

}  // namespace
