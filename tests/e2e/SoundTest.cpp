// The game's sound through the built program, recorded with --record-audio: a mashed stage stays
// under full scale, and the music plays in a stage, not with the sound off, not under the pause.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "e2e/Binary.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Clip.h"
#include "engine/audio/Mixer.h"

namespace {

constexpr int kFrame = engine::Audio::kFrameSamples;

struct Recording {
    BinaryRun run;
    std::vector<int16_t> samples;

    // The peak of frames [from, to] (1 is the first frame), as a share of full scale.
    double Peak(long long from = 1, long long to = -1) const {
        int peak = 0;
        for (std::size_t i = Index(from); i < Index(to < 0 ? Frames() + 1 : to + 1); ++i)
            peak = std::max(peak, std::abs(int{samples[i]}));
        return peak / 32767.0;
    }
    long long Frames() const { return static_cast<long long>(samples.size()) / kFrame; }
    std::size_t Index(long long frame) const {
        return std::min(samples.size(), static_cast<std::size_t>(std::max(0LL, frame - 1) * kFrame));
    }
};

Recording Record(std::vector<std::string> args) {
    TempDir dir;
    const std::string wav = dir.File("mix.wav");
    args.insert(args.end(), {"--headless", "--record-audio", wav, "--trace", "-"});
    Recording recording{RunGame(args), {}};
    engine::Clip clip;
    std::string why;
    EXPECT_TRUE(engine::ReadWav(wav, clip, why)) << why;
    EXPECT_EQ(clip.rate, engine::Audio::kRate);
    recording.samples = std::move(clip.samples);
    return recording;
}

// Left, right, up in turn every seven frames, never looking at the screen.
std::string MashScript(const TempDir& dir) {
    std::string script;
    const char* keys[] = {"left", "right", "up"};
    for (int i = 0, frame = 7; frame < 6000; ++i, frame += 7)
        script += std::to_string(frame) + " key " + keys[i % 3] + "\n";
    return dir.File("mash.script", script);
}

TEST(Sound, AMashedStageTwentyStaysUnderFullScale) {
    TempDir dir;
    const Recording r =
        Record({"--scene", "Stage20", "--script", MashScript(dir), "--until-scene", "ResultLayer"});
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    std::map<long long, int> cutsInFrame;
    for (long long frame : r.run.Trace().FramesOf("sound", "clip", "hit_s14")) ++cutsInFrame[frame];
    int most = 0;
    for (const auto& [frame, cuts] : cutsInFrame) most = std::max(most, cuts);
    ASSERT_GE(most, 3) << "the mash cuts three arrows with one swing";
    EXPECT_EQ(r.Frames(), r.run.Trace().trace.back()["frame"].get<long long>())
        << "a frame's sound each frame";
    EXPECT_LE(r.Peak(), engine::Mixer::kCeiling + 1e-4);
    EXPECT_GT(r.Peak(), 0.3);
}

TEST(Sound, MusicPlaysInAStageOfEachTimeOfDayAndNotWithTheSoundOff) {
    const std::pair<int, const char*> stages[] = {{1, "morning"}, {6, "day"}, {11, "sunset"}, {16, "night"}};
    for (const auto& [stage, track] : stages) {
        SCOPED_TRACE(stage);
        // The first arrow flies a second after the start: until then only the music is heard.
        const Recording on = Record({"--scene", "Stage" + std::to_string(stage), "--frames", "55"});
        ASSERT_EQ(on.run.status, 0) << on.run.err;
        const auto music = on.run.Trace().Events("music");
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0]["track"], track);
        EXPECT_EQ(music[0]["frame"], 1);
        EXPECT_TRUE(on.run.Trace().Events("sound").empty());
        EXPECT_GT(on.Peak(), 0.05);

        const Recording off = Record(
            {"--scene", "Stage" + std::to_string(stage), "--frames", "55", "--set", "DB_SOUND_MUTE=1"});
        ASSERT_EQ(off.run.status, 0) << off.run.err;
        EXPECT_TRUE(off.run.Trace().Events("music").empty());
        EXPECT_EQ(off.Frames(), 55);
        EXPECT_EQ(off.Peak(), 0);
    }
}

// The music follows the pause from the frame after it; the count of 3, 2, 1 after a resume (108
// frames) is still the pause.
TEST(Sound, TheMusicStopsUnderThePauseAndComesBackWithThePlay) {
    TempDir dir;
    const Recording r = Record({"--scene", "Stage1", "--frames", "310", "--script",
                                dir.File("pause.script", "20 key escape\n140 key escape\n")});
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    std::vector<std::pair<long long, std::string>> music;
    for (const auto& e : r.run.Trace().Events("music")) music.push_back({e["frame"], e["track"]});
    const std::vector<std::pair<long long, std::string>> expected{{1, "morning"}, {21, ""}, {249, "morning"}};
    EXPECT_EQ(music, expected);
    EXPECT_GT(r.Peak(1, 19), 0.05);
    EXPECT_EQ(r.Peak(40, 139), 0) << "silent under the pause once the click and the fade are over";
    EXPECT_EQ(r.Peak(150, 248), 0) << "and through the count, once the resume's click is over";
    EXPECT_GT(r.Peak(249, 310), 0.05);
}

TEST(Sound, TheMusicStopsWhenTheStageGoes) {
    const Recording r = Record({"--scene", "Stage1", "--until-scene", "ResultLayer"});
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    const TraceReader trace = r.run.Trace();
    const auto music = trace.Events("music");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[1]["track"], "");
    EXPECT_EQ(music[1]["frame"], trace.FramesOf("scene", "name", "ResultLayer").front());
}

TEST(Sound, ARecordingThatCannotBeWrittenIsOneLineAndExitTwo) {
    const BinaryRun run = RunGame(
        {"--headless", "--scene", "Stage1", "--frames", "5", "--record-audio", "/no/such/folder/mix.wav"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("/no/such/folder/mix.wav"), std::string::npos) << run.err;
}

}  // namespace
