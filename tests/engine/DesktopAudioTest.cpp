// Sound on the desktop: SDL's audio callback pulls the game's software mix (SDL_AUDIODRIVER=dummy
// stands in for a sound card); and a machine without any audio device, where the game plays on in
// silence after one log line.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DesktopDisplay.h"
#include "e2e/Binary.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/Speaker.h"

namespace {

using engine::Audio;
using engine::sdl::Speaker;

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// A clip of a steady tone at a quarter of full scale, a second long.
void WriteToneWav(const std::string& path) {
    const uint32_t rate = Audio::kRate, samples = rate, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(i % 2 ? 8192 : -8192));
}

// A folder of one clip beside a file that is none, and the sound made of it.
struct Sounds {
    TempDir dir;
    Audio audio;
    Sounds() {
        WriteToneWav(dir.File("tone.wav"));
        dir.File("notes.txt", "not a clip");
        EXPECT_EQ(audio.LoadFolder(dir.path.string()), (std::vector<std::string>{"tone"}));
    }
    // What was recorded up to now, as samples.
    std::vector<int16_t> Recorded() {
        audio.StopRecording();
        engine::Clip clip;
        std::string why;
        EXPECT_TRUE(engine::ReadWav(dir.File("mix.wav"), clip, why)) << why;
        return clip.samples;
    }
};

bool Loud(const std::vector<int16_t>& samples) {
    return std::any_of(samples.begin(), samples.end(), [](int16_t s) { return std::abs(s) > 1000; });
}

TEST(DesktopAudio, TheSoundCardPullsTheMixAndTheRecordingHoldsWhatItPulled) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Sounds sounds;
    std::vector<std::string> notes;
    Speaker speaker([&](const std::string& line) { notes.push_back(line); });
    ASSERT_TRUE(speaker.Open(sounds.audio));
    EXPECT_TRUE(notes.empty()) << notes.front();
    ASSERT_TRUE(sounds.audio.Record(sounds.dir.File("mix.wav")));
    sounds.audio.Play("tone", 1.0f);
    // The frames no longer mix: what is recorded comes from the card, as fast as it plays.
    for (int frame = 0; frame < 600; ++frame) {
        sounds.audio.EndFrame();
        SDL_Delay(5);
    }
    speaker.Close();
    const std::vector<int16_t> heard = sounds.Recorded();
    EXPECT_TRUE(Loud(heard)) << "the clip was pulled by the card";
    EXPECT_EQ(heard.size() % Speaker::kBufferSamples, 0u) << "whole buffers of the card, not frames";
}

TEST(DesktopAudio, WithoutADeviceTheFramesMixInSilenceAfterOneNote) {
    ScopedEnv driver("SDL_AUDIODRIVER", "none");
    Sounds sounds;
    std::vector<std::string> notes;
    Speaker speaker([&](const std::string& line) { notes.push_back(line); });
    EXPECT_FALSE(speaker.Open(sounds.audio));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("No audio device"), std::string::npos) << notes[0];
    ASSERT_TRUE(sounds.audio.Record(sounds.dir.File("mix.wav")));
    sounds.audio.Play("tone", 1.0f);
    for (int frame = 0; frame < 10; ++frame) sounds.audio.EndFrame();
    const std::vector<int16_t> heard = sounds.Recorded();
    EXPECT_EQ(heard.size(), 10u * Audio::kFrameSamples);
    EXPECT_TRUE(Loud(heard));
    EXPECT_EQ(notes.size(), 1u);
}

// The window's end closes the device on a thread of its own while the last frame is shown: the
// device is really closed, and frames mix by themselves again.
TEST(DesktopAudio, ClosedFromAnotherThreadTheFramesMixAgain) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Sounds sounds;
    Speaker speaker([](const std::string&) {});
    ASSERT_TRUE(speaker.Open(sounds.audio));
    std::thread([&] { speaker.Close(); }).join();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device is closed";
    ASSERT_TRUE(sounds.audio.Record(sounds.dir.File("mix.wav")));
    sounds.audio.EndFrame();
    speaker.Close();
    EXPECT_EQ(sounds.Recorded().size(), static_cast<size_t>(Audio::kFrameSamples));
}

// The log lines of the real program in its window, run to its last frame on a small test scene.
std::multiset<std::string> ProgramLogLines(const char* audioDriver) {
    PrivateDisplay::Use();
    TempDir tmp;
    const std::string lastFrame = tmp.File("frame20.png");
    const BinaryRun run = RunGame(
        {"--scene", "DesktopPlain", "--frames", "20", "--trace", "-", "--screenshot", "20:" + lastFrame},
        std::string("VORREL_ASSETS=") + VORREL_SOURCE_DIR "/tests/assets SDL_AUDIODRIVER=" + audioDriver);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(lastFrame)) << audioDriver << ": the game ran to its last frame";
    std::multiset<std::string> logs;
    for (const auto& line : run.TraceLines())
        if (line["event"] == "log") logs.insert(line["text"].get<std::string>());
    return logs;
}

TEST(DesktopProgramAudio, RunsWithoutADeviceAfterOneLogLine) {
    const std::multiset<std::string> withSound = ProgramLogLines("dummy");
    const std::multiset<std::string> without = ProgramLogLines("none");
    std::vector<std::string> extra;
    std::set_difference(without.begin(), without.end(), withSound.begin(), withSound.end(),
                        std::back_inserter(extra));
    ASSERT_EQ(extra.size(), 1u) << "one line more than with sound";
    EXPECT_NE(extra[0].find("No audio device"), std::string::npos) << extra[0];
    for (const std::string& line : withSound) EXPECT_EQ(line.find("audio"), std::string::npos) << line;
}

}  // namespace
