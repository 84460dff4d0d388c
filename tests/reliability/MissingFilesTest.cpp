// A settings file damaged on disk, a picture or a sound clip missing from the install: each is
// logged in one line, the game starts and plays on, and the damaged file is kept, not overwritten.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "e2e/Binary.h"
#include "game/Autoplay.h"

namespace fs = std::filesystem;

namespace {

// The run must have been started with its trace on. The event is tested first, so the name is
// looked up only on scene lines; a key that is absent must not be read with [] from a constant
// json value.
bool Loaded(const BinaryRun& run, const std::string& screen) {
    for (const auto& e : run.TraceLines())
        if (e["event"] == "scene" && e["name"] == screen) return true;
    return false;
}

// Read in binary, so the bytes compare exactly with what was written. A file that cannot be opened
// gives an empty string.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The fault is a function of the good bytes, so each case damages a file the game has really
// written.
struct Damage {
    const char* name;
    std::string (*apply)(const std::string& good);
};

class DamagedSettingsTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSettingsTest, IsLoggedKeptAsideAndTheTitleShows) {
    const TempDir dir;
    const std::string store = (dir.path / "settings.store").string();
    // The first run lasts one frame and is there to write a valid settings file. If it fails there
    // is nothing to damage, so the test stops.
    ASSERT_EQ(RunGame({"--headless", "--frames", "1", "--store", store, "--set", "DB_MAX_STAGE_NO=5", "--set",
                       "DB_HELP_DONE=1"})
                  .status,
              0);
    const std::string damaged = GetParam().apply(Bytes(store));
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the game opens the file.
    std::ofstream(store, std::ios::binary | std::ios::trunc) << damaged;

    const BinaryRun run = RunGame({"--headless", "--frames", "30", "--store", store, "--trace", "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Loaded(run, "TitleLayer"));
    EXPECT_EQ(LinesWith(run.err, "Store: ").size(), 1u) << run.err;
    // The damaged bytes stay on disk beside the new file, for whoever wants them back.
    std::vector<std::string> kept;
    // The copy is recognised by its content, not by its name, so the test does not depend on what
    // the game calls it. The store itself is left out, since finding the damaged bytes there would
    // not show that they were set aside.
    for (const auto& entry : fs::directory_iterator(dir.path))
        if (entry.path() != store && fs::is_regular_file(entry.path()) && Bytes(entry.path()) == damaged)
            kept.push_back(entry.path().string());
    EXPECT_EQ(kept.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsTest,
                         ::testing::Values(Damage{"Truncated",
                                                  [](const std::string& good) {
                                                      // Half a file starts like a good one, so the fault
                                                      // shows only when the data runs out.
                                                      return good.substr(0, good.size() / 2);
                                                  }},
                                           Damage{"Garbage",
                                                  [](const std::string& good) {
                                                      // Junk of the same length as the good file, so the
                                                      // size gives nothing away. The pattern is fixed,
                                                      // which makes a failure repeatable: the bytes begin
                                                      // 7, 158, 53, the last being 309 - 256.
                                                      std::string junk(good.size(), '\0');
                                                      for (size_t i = 0; i < junk.size(); ++i)
                                                          junk[i] = static_cast<char>(i * 151 + 7);
                                                      return junk;
                                                  }}),
                         [](const auto& param) { return std::string(param.param.name); });

// Each fault has its own log text, because a picture that is gone and one that cannot be drawn are
// reported differently.
struct PictureFault {
    const char* name;
    void (*apply)(const fs::path& picture);
    std::string logged;  // the one line
};

class BrokenPictureTest : public ::testing::TestWithParam<PictureFault> {};

// Stage 1 played by the bot with the arrow's picture gone from a copy of the assets, or damaged so
// that the rasteriser would crash on it.
TEST_P(BrokenPictureTest, IsLoggedOnceAndTheStageIsPlayedToItsClear) {
    // The fault is applied to a copy, so the source tree and the other tests keep their good
    // picture.
    const TempDir assets;
    fs::copy(VORREL_SOURCE_DIR "/assets", assets.path, fs::copy_options::recursive);
    GetParam().apply(assets.path / "pictures" / "arrow.svg");
    const std::string shot = (assets.path / "shot.png").string();
    const BinaryRun run = RunGame({"--headless", "--scene", "Stage1", "--autoplay", "--until-scene",
                                   "MenuLayer", "--screenshot", "200:" + shot, "--trace", "-"},
                                  "VORREL_ASSETS=" + Quote(assets.path.string()));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Loaded(run, "MenuLayer"));
    // The stage shoots many arrows with this picture, so one line means the fault is not logged
    // again for each of them.
    EXPECT_EQ(LinesWith(run.err, GetParam().logged).size(), 1u) << run.err;
    EXPECT_TRUE(fs::exists(shot));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenPictureTest,
    ::testing::Values(
        PictureFault{"Missing", [](const fs::path& p) { fs::remove(p); }, "Unknown picture \"arrow\""},
        PictureFault{
            "GradientOverflows",
            [](const fs::path& p) {
                std::string svg = Bytes(p);
                // Inserted before the last closing tag, so the file stays well formed and its only
                // fault is the number. The rectangle is filled with the gradient, so drawing the
                // picture has to use it.
                svg.insert(
                    svg.rfind("</svg>"),
                    R"svg(<defs><linearGradient id="broken" x1="0e392" y1="0" x2="1" y2="0">)svg"
                    R"svg(<stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/>)svg"
                    R"svg(</linearGradient></defs><rect width="9" height="9" fill="url(#broken)"/>)svg");
                std::ofstream(p, std::ios::binary | std::ios::trunc) << svg;
            },
            "Picture \"arrow\" cannot be drawn: its x1 \"0e392\""}),
    [](const auto& param) { return std::string(param.param.name); });

class MissingClipTest : public GameFixture {};

// Stage 1 played by the bot with the clip of a cut arrow gone from the clips' folder.
TEST_F(MissingClipTest, IsLoggedOnceAndEveryOtherSoundPlays) {
    const TempDir clips;
    // Everything but the one clip is copied, so a single missing file is the only difference from
    // a full install.
    for (const auto& entry : fs::directory_iterator(VORREL_SOUND_DIR))
        if (entry.path().stem() != "hit_s14") fs::copy(entry.path(), clips.path / entry.path().filename());
    // Set before Reset and Boot, so that the game starts on the reduced folder.
    soundDir = clips.path.string();
    Reset({{"DB_HELP_DONE", 1}});
    ASSERT_TRUE(Boot("Stage1"));
    ASSERT_TRUE(RunUntil(
        [&] {
            // A new input for each frame, so no press is carried over. The bot fills it in from
            // the state of the game before the frame runs.
            engine::FrameInput input;
            vorrel::Autoplay(*game, input);
            Frame(input);
            // The menu follows a clear, so reaching it shows that the bot's cuts still worked
            // without their sound.
            return world->SceneName() == "MenuLayer";
        },
        6000));
    int missingLines = 0;
    // Each comparison adds 1 or 0. Many cuts ask for the clip during the stage, yet its name may
    // appear in one line only.
    for (const auto& e : Events("log"))
        missingLines += e["text"].get<std::string>().find("hit_s14") != std::string::npos;
    EXPECT_EQ(missingLines, 1);
    const std::vector<std::string> sounds = Sounds();
    // A clip that cannot be played must not be listed as played either.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "hit_s14"), 0);
    EXPECT_GT(std::count(sounds.begin(), sounds.end(), "power32"), 0) << "the clear's sound";
}

}  // namespace
