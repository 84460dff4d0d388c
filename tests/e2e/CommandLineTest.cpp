// The program's command line: headless runs, traces, scripts, dumps, presets and exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "e2e/Binary.h"
#include "engine/app/Options.h"

namespace {

// These tests run the built program as a child process through RunGame and judge it from outside,
// by its exit status, its captured stdout and stderr and the files it wrote. A run given "--trace
// -" puts its events on stdout, where TraceLines parses them one JSON object a line. Runs given
// kTestAssets load their screens from the tests' own asset folder, the others from the program's
// default one. Scripts, stage tables, stores, dumps and pictures lie in a TempDir that must
// outlive the runs using it and is removed when the test ends.
const std::string kTestAssets = "VORREL_ASSETS=" VORREL_SOURCE_DIR "/tests/assets";

TEST(CommandLine, AHeadlessRunPrintsOneJsonEventPerLine) {
    // Adverts off: their start, made before the first screen loads, would come first.
    const BinaryRun run =
        RunGame({"--headless", "--scene", "Mirror", "--frames", "5", "--set", "DB_AD_OFF=1", "--trace", "-"},
                kTestAssets);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = run.TraceLines();
    // An empty trace would pass the loop below without a check and leave front() nothing to
    // return.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        // contains comes first because operator[] on a const object must not be given a missing
        // key.
        EXPECT_TRUE(line.contains("frame") && line["frame"].is_number_integer()) << line;
        EXPECT_TRUE(line.contains("event") && line["event"].is_string()) << line;
    }
    EXPECT_EQ(lines.front()["event"], "scene");
    EXPECT_EQ(lines.front()["name"], "Mirror");
    EXPECT_EQ(lines.front()["frame"], 0);
}

struct BadInvocation {
    std::vector<std::string> args;
    std::string expected;  // a word of the one line printed
};

TEST(CommandLine, ABadFlagAnUnreadableScriptOrAnUnknownSceneExitsTwoWithOneLine) {
    // RunGame appends --promo-url and its address to each row, so in the row ending in a bare
    // --frames the next word the program sees is --promo-url. The message must still name
    // --frames.
    const BadInvocation cases[] = {
        {{"--headless", "--no-such-flag"}, "--no-such-flag"},
        {{"--headless", "--frames"}, "--frames"},
        {{"--headless", "--frames", "ten"}, "--frames"},
        {{"--headless", "--platform", "windows"}, "--platform"},
        {{"--headless", "--set", "NOEQUALS"}, "--set"},
        {{"--headless", "--screenshot", "12"}, "--screenshot"},
        {{"--headless", "--window", "640"}, "--window"},
        {{"--headless", "--window", "0x900"}, "--window"},
        {{"--headless", "--window", "640x-2"}, "--window"},
        {{"--headless", "--window", "9000x16000"}, "--window"},
        {{"--headless", "--script", "/nonexistent/script.txt"}, "script"},
        // A folder, and a file whose reading fails: neither is an empty script.
        {{"--headless", "--script", "."}, "script"},
        {{"--headless", "--script", "/proc/self/mem"}, "script"},
        {{"--headless", "--scene", "NoSuchScene"}, "NoSuchScene"},
    };
    for (const auto& c : cases) {
        const BinaryRun run = RunGame(c.args, kTestAssets);
        EXPECT_EQ(run.status, 2) << c.args.back();
        // Counting newlines checks two things: a message without its line end counts 0, and an
        // extra log line makes 2.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

// What the command line asks to be written that cannot be: one line naming it, and exit status 1.
TEST(CommandLine, AFailedWriteOfTheTraceADumpOrAScreenshotIsOneLineAndExitsOne) {
    // Each flag meets both kinds of failure: /dev/full opens but refuses the data, while a path
    // under /nonexistent cannot even be opened. The path stands apart from the value because a
    // dump or screenshot value starts with its frame: "2:/dev/full" must be reported as /dev/full.
    // Frame 2 falls within the three frames run.
    const struct {
        std::string flag, value, path;
    } cases[] = {
        {"--trace", "/dev/full", "/dev/full"},
        {"--dump", "2:/dev/full", "/dev/full"},
        {"--screenshot", "2:/dev/full", "/dev/full"},
        {"--trace", "/nonexistent/trace.jsonl", "/nonexistent/trace.jsonl"},
        {"--dump", "2:/nonexistent/dump.json", "/nonexistent/dump.json"},
        {"--screenshot", "2:/nonexistent/shot.png", "/nonexistent/shot.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag + " " + c.value);
        const BinaryRun run = RunGame(
            {"--headless", "--scene", "MenuLayer", "--set", "DB_AD_OFF=1", "--frames", "3", c.flag, c.value});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.path), std::string::npos) << run.err;
    }
}

TEST(CommandLine, ABrokenStageTableStopsTheLaunchNamingItsFileAndLine) {
    const TempDir dir;
    const std::string table = dir.File("stages.csv", "stage,x,y,angle,speed,next\n1,4,-1.16,oops,2.5,1\n");
    // RunProgram pastes the environment prefix into the shell command as it stands, so the path
    // has to be quoted here.
    const BinaryRun run = RunGame({"--headless", "--frames", "2"}, "VORREL_STAGE_TABLE=" + Quote(table));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(table + ":2:"), std::string::npos) << run.err;
}

TEST(CommandLine, AMalformedScriptLineIsNamedByFileAndLine) {
    TempDir tmp;
    const std::string script = tmp.File("bad.txt", "# fine\n10 click A\n20 jump high\n");
    const BinaryRun run = RunGame({"--headless", "--scene", "CoreSteps", "--script", script}, kTestAssets);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("bad.txt:3"), std::string::npos) << run.err;
}

TEST(CommandLine, AScriptedRunEndsWithTheScriptAndTheSameInputsGiveTheSameTrace) {
    TempDir tmp;
    // No --frames is passed, so the script has to end the run, with its last input at frame 12.
    const std::string script = tmp.File("s.txt", "3 key d\n7 click NoSuchButton\n12 back\n");
    const std::vector<std::string> args{"--headless", "--scene", "CoreSteps", "--script",
                                        script,       "--trace", "-"};
    const BinaryRun first = RunGame(args, kTestAssets);
    const BinaryRun second = RunGame(args, kTestAssets);
    ASSERT_EQ(first.status, 0) << first.err;
    // The whole output is compared byte for byte, so anything in the trace that varies between
    // runs, such as a clock time, would fail here.
    EXPECT_EQ(first.out, second.out);
    const auto lines = first.TraceLines();
    ASSERT_FALSE(lines.empty());
    int lastFrame = 0;
    bool loggedMissingButton = false;
    for (const auto& l : lines) {
        lastFrame = std::max(lastFrame, l["frame"].get<int>());
        // The click on a button that does not exist must be logged in the frame the script gives
        // it, 7. A later matching line overwrites the result, so one logged in another frame turns
        // it false again.
        if (l["event"] == "log" && l["text"].get<std::string>().find("NoSuchButton") != std::string::npos)
            loggedMissingButton = l["frame"] == 7;
    }
    EXPECT_TRUE(loggedMissingButton);
    // This is an upper bound because the last event may come before the last frame.
    EXPECT_LE(lastFrame, 12);
}

TEST(CommandLine, PresetsDumpsAndTheUntilSceneStop) {
    TempDir tmp;
    // File with no content only builds the path; the program has to create the file.
    const std::string dump = tmp.File("dump.json");
    const std::string store = tmp.File("settings.store");
    const BinaryRun run = RunGame({"--headless", "--scene", "Mirror", "--frames", "30", "--set",
                                   "DB_HELP_DONE=1", "--store", store, "--dump", "4:" + dump, "--trace", "-"},
                                  kTestAssets);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto j = nlohmann::json::parse(ReadFile(dump));
    EXPECT_EQ(j["frame"], 4);
    // Without this flag a dump lacking the object would pass, since the checks in the loop would
    // not run.
    bool sawChild = false;
    for (const auto& o : j["objects"]) {
        if (o["name"] != "Child") continue;
        sawChild = true;
        EXPECT_EQ(o["parent"], "Parent");
        EXPECT_NEAR(o["position"][0].get<double>(), 1.5, 1e-5);
        EXPECT_TRUE(o["activeInHierarchy"].get<bool>());
    }
    EXPECT_TRUE(sawChild);
    // ReadFile gives an empty string for a missing file, so a store that was never written fails
    // here too.
    EXPECT_NE(ReadFile(store).find("DB_HELP_DONE 1"), std::string::npos);

    // --until-scene stops in the frame its screen loaded: the first screen at frame 0.
    const BinaryRun until =
        RunGame({"--headless", "--scene", "Mirror", "--until-scene", "Mirror", "--trace", "-"}, kTestAssets);
    // This run has no --frames either: --until-scene is what ends it.
    ASSERT_EQ(until.status, 0);
    for (const auto& l : until.TraceLines()) EXPECT_EQ(l["frame"], 0);
}

// Each key of the settings file is traced once as it was read, before the first screen's events
// and before presets change it; a run without a settings file has none.
TEST(CommandLine, TheStoredKeysAreTracedAsLoadedBeforeTheFirstScene) {
    TempDir tmp;
    // The file does not exist yet, so the first run has nothing to load and the second reads what
    // the first saved.
    const std::string store = tmp.File("settings.store");
    const BinaryRun first = RunGame({"--headless", "--frames", "30", "--store", store, "--set",
                                     "DB_MAX_STAGE_NO=7", "--set", "DB_HELP_DONE=1", "--trace", "-"});
    ASSERT_EQ(first.status, 0) << first.err;
    for (const auto& line : first.TraceLines()) EXPECT_NE(line["event"], "loaded") << line;

    std::map<std::string, int> saved;  // the file's "KEY VALUE" lines
    std::istringstream file(ReadFile(store));
    // The file is read as pairs of words. The two skipped keys are not settings, and their values
    // need not be numbers that stoi can take.
    for (std::string key, value; file >> key >> value;)
        if (key != "vorrel-store" && key != "crc32") saved[key] = std::stoi(value);
    ASSERT_EQ(saved.at("DB_MAX_STAGE_NO"), 7);

    // The preset 0 contradicts the stored 1, so the value traced for DB_HELP_DONE tells whether
    // loading was traced before the preset was applied.
    const BinaryRun second = RunGame(
        {"--headless", "--frames", "30", "--store", store, "--set", "DB_HELP_DONE=0", "--trace", "-"});
    ASSERT_EQ(second.status, 0) << second.err;
    const auto lines = second.TraceLines();
    std::map<std::string, int> loaded;
    // This is the index of the first event that is not "loaded", or lines.size() while there is
    // none. With loaded, loaded, scene, loaded it becomes 2, and the last event at index 3 fails
    // the check below.
    size_t firstOther = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]["event"] != "loaded") {
            firstOther = std::min(firstOther, i);
            continue;
        }
        EXPECT_LT(i, firstOther) << "loaded after another event: " << lines[i];
        EXPECT_EQ(lines[i]["frame"], 0);
        const std::string key = lines[i]["key"];
        EXPECT_FALSE(loaded.count(key)) << "traced twice: " << key;
        loaded[key] = lines[i]["value"];
    }
    // Comparing whole maps catches a key left out, one added and a value changed.
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(loaded.at("DB_HELP_DONE"), 1);
    EXPECT_LT(firstOther, lines.size()) << "nothing but loaded events";

    const BinaryRun memory =
        RunGame({"--headless", "--frames", "5", "--set", "DB_HELP_DONE=1", "--trace", "-"});
    for (const auto& line : memory.TraceLines()) EXPECT_NE(line["event"], "loaded") << line;
}

// Width and height from a PNG's header chunk, which follows the 8-byte signature.
std::pair<int, int> PngSize(const std::string& bytes) {
    // Reads four bytes, highest first: 0, 0, 2, 128 give 2 * 256 + 128 = 640. The casts matter
    // where char is signed, as 128 would otherwise turn negative and spoil the other bits. at()
    // throws past the end of a short file.
    auto at = [&](std::size_t i) {
        return (static_cast<unsigned char>(bytes.at(i)) << 24) |
               (static_cast<unsigned char>(bytes.at(i + 1)) << 16) |
               (static_cast<unsigned char>(bytes.at(i + 2)) << 8) |
               static_cast<unsigned char>(bytes.at(i + 3));
    };
    // After the signature come a 4-byte length and the chunk's name at 12, then the width at 16
    // and the height at 20. For an empty file, which is what ReadFile gives when no picture was
    // written, substr throws and the test fails.
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    return {at(16), at(20)};
}

TEST(CommandLine, AHeadlessScreenshotTakesTheWindowSizeAskedFor) {
    TempDir tmp;
    // The last size is wider than high, unlike the others. The largest, 2048 x 2732, is 5,595,136
    // pixels, below the limit the next test meets, so all are drawn as asked.
    const std::pair<int, int> sizes[] = {{640, 1300}, {1242, 2208}, {2048, 2732}, {900, 400}};
    for (const auto& [w, h] : sizes) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        const std::string shot = tmp.File(size + ".png");
        const BinaryRun run = RunGame({"--headless", "--scene", "Mirror", "--frames", "3", "--window", size,
                                       "--screenshot", "2:" + shot},
                                      kTestAssets);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(PngSize(ReadFile(shot)), std::make_pair(w, h));
    }
}

// A screenshot is drawn whole in memory: past its most pixels it is drawn at the largest size of its
// shape, with one line (8192 x 8192 took 2.9 GB).
TEST(CommandLine, AScreenshotPastTheLargestIsDrawnAtTheLargestSizeOfItsShape) {
    TempDir tmp;
    // --window accepts these sizes, unlike the 9000x16000 refused above; only the picture shrinks.
    // The square becomes 3000 x 3000, or 9,000,000 pixels. For the 1:2 shape, w * 2w = 9,000,000
    // gives w = 2121.3, hence 2121 x 4242, or 8,997,282 pixels.
    const struct {
        std::string asked;
        std::pair<int, int> drawn;
    } cases[] = {{"8192x8192", {3000, 3000}}, {"4000x8000", {2121, 4242}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const std::string shot = tmp.File(c.asked + ".png");
        const BinaryRun run = RunGame({"--headless", "--scene", "MenuLayer", "--set", "DB_AD_OFF=1",
                                       "--frames", "3", "--window", c.asked, "--screenshot", "2:" + shot});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.asked), std::string::npos) << run.err;
        EXPECT_EQ(PngSize(ReadFile(shot)), c.drawn);
        // Ties the sizes written in the table to the engine's own limit, so lowering that constant
        // below them fails here.
        EXPECT_LE(static_cast<long long>(c.drawn.first) * c.drawn.second, engine::kLargestScreenshotPixels);
    }
}

}  // namespace
