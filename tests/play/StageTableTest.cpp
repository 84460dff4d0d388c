/*
 * Checks the loader of the arrow scripts against the shipped table and against small tables
 * written for the purpose. The shipped table is compared by its totals, by the whole of stage 1
 * and by a few records of stage 20. For the refusals, a well-formed table of twenty lines and a
 * header gets one edit, goes into a temporary file and is loaded, and the error must name that
 * file, the line and the reason. Two last tests cover a file that does not exist and one with
 * Windows line ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "play/StageTable.h"

namespace fs = std::filesystem;
using vorrel::ArrowRecord;
using vorrel::LoadStageTable;
using vorrel::StageTable;
using vorrel::StageTableError;

namespace {

// Stage 1 as the game's rules give it: the first stage a player meets, three swings taught slowly.
const std::vector<ArrowRecord> STAGE_ONE = {
    {4, -1.16f, 180, 2.5f, 1},    {4, -0.73f, 185, 2.5f, 1},      {4, -0.25f, 190, 2.5f, 2},
    {-4, -1.16f, 0, 2.5f, 1},     {-4, -0.73f, 355, 2.5f, 1},     {-4, -0.25f, 350, 2.5f, 1},
    {4, 3.9f, 229.5f, 2.5f, 1},   {4, 3.9f, 230, 2.5f, 1},        {4, 3.9f, 230.5f, 2.5f, 2},
    {-4, -1.16f, 0, 2.5f, 1},     {-4, -0.73f, 355, 2.5f, 1},     {-4, -0.25f, 350, 2.5f, 2},
    {4, -1.16f, 180, 2.5f, 1},    {4, -0.73f, 185, 2.5f, 1},      {4, -0.25f, 190, 2.5f, 2},
    {-4, 3.9f, 309, 2.5f, 1},     {-4, 3.9f, 309.5f, 2.5f, 1},    {-4, 3.9f, 310, 2.5f, 2},
    {4, -1.16f, 180, 2.5f, 1},    {4, -0.25f, 190, 2.5f, 1},      {-4, -1.16f, 0, 2.5f, 1},
    {-4, -0.25f, 350, 2.5f, 2},   {-4, -1.16f, 0, 2.5f, 1},       {-4, -0.25f, 350, 2.5f, 1},
    {4, -1.16f, 180, 2.5f, 1},    {4, -0.25f, 190, 2.5f, 2},      {4, -1.16f, 180, 2.5f, 1},
    {-4, -1.16f, 0, 2.5f, 1},     {4, -0.25f, 190, 2.5f, 1},      {-4, -0.25f, 350, 2.5f, 2},
    {4, -1.16f, 180, 2.5f, 0.1f}, {4, 3.9f, 229, 2.5f, 1.5f},     {-4, -1.16f, 0, 2.5f, 1.5f},
    {-4, -1.16f, 0, 2.5f, 0.1f},  {-4, 3.9f, 309.5f, 2.5f, 1.5f}, {4, -1.16f, 180, 2.5f, -1},
};

// The floats are compared exactly, so a number read from the file must give the same float as the
// literal in the test, -1.16 the same as -1.16f.
bool Same(const ArrowRecord& a, const ArrowRecord& b) {
    return a.x == b.x && a.y == b.y && a.angle == b.angle && a.speed == b.speed && a.next == b.next;
}

TEST(ShippedStageTable, HoldsTwentyScriptsOf1685ArrowsEachEndingOnItsLastRecord) {
    const StageTable table = LoadStageTable(vorrel::DefaultStageTablePath());
    ASSERT_EQ(table.size(), 20u);
    size_t total = 0;
    for (size_t stage = 0; stage < table.size(); ++stage) {
        const auto& script = table[stage];
        total += script.size();
        // A negative next marks the last record of a script; other records hold the seconds until
        // the next launch. Exactly one such mark, found on the final record, means that no script
        // stops early or runs on without an end.
        const auto lastRecords =
            std::count_if(script.begin(), script.end(), [](const ArrowRecord& r) { return r.next < 0; });
        EXPECT_EQ(lastRecords, 1) << "stage " << stage + 1;
        EXPECT_LT(script.back().next, 0) << "stage " << stage + 1;
    }
    EXPECT_EQ(total, 1685u);
    // The table is indexed from 0, so front is stage 1 and back is stage 20.
    EXPECT_EQ(table.front().size(), 36u);
    EXPECT_EQ(table.back().size(), 137u);
}

// The table the game reads, as a game's engine keeps it.
const StageTable& Shipped() {
    // Loaded on the first call and kept until the process ends, so the references the tests take
    // from it stay valid. Should loading throw, the static stays unset and the next call tries
    // again.
    static const StageTable table = LoadStageTable(vorrel::DefaultStageTablePath());
    return table;
}

TEST(ShippedStageTable, StageOneIsTheTeachingStageRecordForRecord) {
    // StageScript takes the stage number counted from 1, unlike the table's own index.
    const auto& script = vorrel::StageScript(Shipped(), 1);
    ASSERT_EQ(script.size(), STAGE_ONE.size());
    for (size_t i = 0; i < script.size(); ++i) {
        EXPECT_TRUE(Same(script[i], STAGE_ONE[i])) << "record " << i + 1;
    }
}

TEST(ShippedStageTable, StageTwentyOpensWithVolleysAnsweredFromTheLeftOnTheNextFrame) {
    const auto& script = vorrel::StageScript(Shipped(), 20);
    // The highest index used below is 15, so sixteen records are needed.
    ASSERT_GE(script.size(), 16u);
    // Indexes count from 0: this is the third record, whose 0.57 s is the wait before the first
    // arrow from the left. That one's own 0.01 s is under a frame, so the next launch falls on the
    // following frame.
    EXPECT_TRUE(Same(script[2], {4, -1.16f, 180, 3.5f, 0.57f}));
    EXPECT_TRUE(Same(script[3], {-4, -1.16f, 0, 6, 0.01f}));
    EXPECT_TRUE(Same(script[15], {4, -1.16f, 180, 5.5f, 0.31f}));
}

TEST(ShippedStageTable, StageNumbersOutsideOneToTwentyHaveNoScript) {
    // 0 and 21 lie just outside the range; stage 20 is checked as well so that an off-by-one limit
    // cannot pass.
    EXPECT_TRUE(vorrel::StageScript(Shipped(), 0).empty());
    EXPECT_TRUE(vorrel::StageScript(Shipped(), 21).empty());
    EXPECT_FALSE(vorrel::StageScript(Shipped(), 20).empty());
}

// A well-formed table of twenty one-arrow stages, one line per record; cases break one thing in it.
std::vector<std::string> TinyTable() {
    std::vector<std::string> lines = {"stage,x,y,angle,speed,next"};
    for (int stage = 1; stage <= 20; ++stage) {
        // The next of -1 makes each stage's only record its last one too, so the table is complete
        // with a single line per stage.
        lines.push_back(std::to_string(stage) + ",4,-1.16,180,2.5,-1");
    }
    return lines;
}

struct MalformedCase {
    const char* name;
    std::function<void(std::vector<std::string>&)> breakIt;
    int line;            // the line the error must name
    const char* reason;  // a part of the message
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.name;
}

class MalformedStageTable : public ::testing::TestWithParam<MalformedCase> {
  protected:
    void SetUp() override {
        // The process number keeps test processes that run side by side apart, and the case name
        // keeps the cases of one process apart.
        path_ = fs::temp_directory_path() /
                ("vorrel-stages-" + std::to_string(::getpid()) + "-" + GetParam().name + ".csv");
    }
    // Runs after a failed test too, so no file stays behind; removing a file that was never
    // written is no error.
    void TearDown() override { fs::remove(path_); }

    void Write(const std::vector<std::string>& lines) {
        std::ofstream out(path_, std::ios::trunc);
        for (const auto& line : lines) {
            // Every line gets its line end and nothing follows the last one, so an empty list
            // gives an empty file and no blank line is added that the loader would have to judge.
            out << line << "\n";
        }
    }

    fs::path path_;
};

TEST_P(MalformedStageTable, IsRefusedNamingFileAndLine) {
    std::vector<std::string> lines = TinyTable();
    // The edit works on this test's own copy, so cases cannot affect one another.
    GetParam().breakIt(lines);
    Write(lines);
    try {
        LoadStageTable(path_.string());
        // Reached only when nothing was thrown. An exception of another type passes the catch
        // below and fails the test as well.
        FAIL() << "the table was accepted";
    } catch (const StageTableError& error) {
        EXPECT_EQ(error.File(), path_.string());
        EXPECT_EQ(error.Line(), GetParam().line);
        const std::string what = error.what();
        // The message must carry the place as path:line: in front of the reason, in agreement with
        // File() and Line().
        EXPECT_NE(what.find(path_.string() + ":" + std::to_string(GetParam().line) + ": "), std::string::npos)
            << what;
        EXPECT_NE(what.find(GetParam().reason), std::string::npos) << what;
    }
}

// Line n of the file is lines[n - 1]; stage s's one record is on line s + 1.
const MalformedCase MALFORMED[] = {
    {"BadHeader", [](auto& l) { l[0] = "stage,x,y,angle,power,next"; }, 1, "header"},
    {"EmptyFile", [](auto& l) { l.clear(); }, 1, "header"},
    {"HeaderOnly", [](auto& l) { l.resize(1); }, 2, "ends after stage 0"},
    {"TooFewColumns", [](auto& l) { l[3] = "3,4,-1.16,180,-1"; }, 4, "found 5"},
    {"TooManyColumns", [](auto& l) { l[3] = "3,4,-1.16,180,2.5,-1,0"; }, 4, "found 7"},
    {"BlankLine", [](auto& l) { l.insert(l.begin() + 5, ""); }, 6, "found 1"},
    {"WordForNumber", [](auto& l) { l[7] = "7,4,low,180,2.5,-1"; }, 8, "y \"low\""},
    {"NumberWithTail", [](auto& l) { l[7] = "7,4,-1.16,180deg,2.5,-1"; }, 8, "angle \"180deg\""},
    {"EmptyColumn", [](auto& l) { l[7] = "7,4,-1.16,180,,-1"; }, 8, "speed \"\""},
    {"NotFinite", [](auto& l) { l[7] = "7,4,-1.16,180,2.5,nan"; }, 8, "next \"nan\""},
    {"FractionalStage", [](auto& l) { l[7] = "7.5,4,-1.16,180,2.5,-1"; }, 8, "whole number"},
    {"SpeedZero", [](auto& l) { l[9] = "9,4,-1.16,180,0,-1"; }, 10, "speed"},
    {"StartsAtStageTwo", [](auto& l) { l.erase(l.begin() + 1); }, 2, "start with stage 1"},
    {"StageOutOfOrder", [](auto& l) { std::swap(l[4], l[5]); }, 5, "stage 5 after stage 3"},
    {"EmptyStage", [](auto& l) { l.erase(l.begin() + 12); }, 13, "stage 13 after stage 11"},
    {"StageTwentyOne", [](auto& l) { l.push_back("21,4,-1.16,180,2.5,-1"); }, 22, "stage 21 after stage 20"},
    {"TableEndsEarly", [](auto& l) { l.pop_back(); }, 21, "ends after stage 19 of 20"},
    {"MissingLastRecord", [](auto& l) { l[6] = "6,4,-1.16,180,2.5,1"; }, 7,
     "stage 6 ends without a last record"},
    {"MissingLastRecordAtTheEnd", [](auto& l) { l[20] = "20,4,-1.16,180,2.5,0.5"; }, 21,
     "stage 20 ends without a last record"},
    {"TwoNegativeRecords", [](auto& l) { l.insert(l.begin() + 9, "8,-4,-1.16,0,2.5,-1"); }, 10,
     "after the last record of stage 8"},
};

// GoogleTest builds the test names from these, so each case name must be unique and made of
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedStageTable, ::testing::ValuesIn(MALFORMED),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StageTableFile, AMissingFileIsRefusedByName) {
    const std::string path = (fs::temp_directory_path() / "vorrel-no-such-stages.csv").string();
    try {
        LoadStageTable(path);
        FAIL() << "a missing file was accepted";
    } catch (const StageTableError& error) {
        // The error must carry the path just as it was passed in; no line is checked, since none
        // was read.
        EXPECT_EQ(error.File(), path);
        EXPECT_NE(std::string(error.what()).find("cannot open"), std::string::npos);
    }
}

TEST(StageTableFile, WindowsLineEndsReadTheSameRecords) {
    const fs::path path =
        fs::temp_directory_path() / ("vorrel-stages-crlf-" + std::to_string(::getpid()) + ".csv");
    {
        // Binary mode writes the \r\n exactly as given, on platforms that translate line ends too.
        // The block around the stream closes it, so the whole file is written before it is loaded.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const auto& line : TinyTable()) {
            out << line << "\r\n";
        }
    }
    const StageTable table = LoadStageTable(path.string());
    // The table is in memory by now, so the file can go before the assertions, which might leave
    // the test early.
    fs::remove(path);
    ASSERT_EQ(table.size(), 20u);
    // The last column is the one at risk: a \r left on it would make the text "-1\r", a number
    // with a tail. Index 19 is stage 20.
    EXPECT_TRUE(Same(table[19].front(), {4, -1.16f, 180, 2.5f, -1}));
}

}  // namespace
