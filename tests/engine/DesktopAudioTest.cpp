// Sound on the desktop through SDL_mixer: overlapping one-shots on 32 channels, each with its own
// volume (SDL_AUDIODRIVER=dummy stands in for a sound card); and a machine without any audio
// device, where the game plays on in silence after one log line.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "engine/backend/sdl/MixerAudio.h"

namespace {

using engine::sdl::MixerAudio;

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

// A clip of two seconds of silence (16-bit mono PCM), long enough to still play while checked.
void WriteSilentWav(const std::string& path) {
    const uint32_t rate = 44100, samples = rate * 2, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
}

struct Sounds {
    TempDir dir;
    Sounds() {
        WriteSilentWav(dir.File("long.wav"));
        WriteSilentWav(dir.File("other.wav"));
        dir.File("notes.txt", "not a clip");
    }
};

std::set<int> ChannelVolumes() {
    std::set<int> volumes;
    for (int c = 0; c < MixerAudio::kChannels; ++c)
        if (Mix_Playing(c)) volumes.insert(Mix_Volume(c, -1));
    return volumes;
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

TEST(DesktopAudio, OverlapsThirtyTwoPlaysEachAtItsOwnVolume) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::vector<std::string> notes;
    MixerAudio audio([&](const std::string& line) { notes.push_back(line); });
    ASSERT_TRUE(audio.Open());
    Sounds sounds;
    EXPECT_EQ(audio.LoadFolder(sounds.dir.path.string()), (std::vector<std::string>{"long", "other"}));
    EXPECT_TRUE(notes.empty()) << notes.front();

    std::set<int> played;
    for (int i = 1; i <= MixerAudio::kChannels; ++i) {
        const float volume = i / 40.0f;
        audio.Play("long", volume);
        played.insert(MixerVolume(volume));
    }
    EXPECT_EQ(Mix_Playing(-1), MixerAudio::kChannels) << "the ninth clip is not dropped";
    EXPECT_EQ(ChannelVolumes(), played) << "every play keeps the volume it was given";

    // With every channel busy, one more play takes the place of an earlier one.
    audio.Play("other", 1.0f);
    EXPECT_EQ(Mix_Playing(-1), MixerAudio::kChannels);
    EXPECT_EQ(ChannelVolumes().count(MIX_MAX_VOLUME), 1u);

    audio.Play("unknown", 1.0f);
    EXPECT_EQ(Mix_Playing(-1), MixerAudio::kChannels);
}

TEST(DesktopAudio, WithoutADeviceListsTheClipsAndStaysSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "none");
    std::vector<std::string> notes;
    MixerAudio audio([&](const std::string& line) { notes.push_back(line); });
    EXPECT_FALSE(audio.Open());
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("No audio device"), std::string::npos) << notes[0];
    Sounds sounds;
    EXPECT_EQ(audio.LoadFolder(sounds.dir.path.string()), (std::vector<std::string>{"long", "other"}))
        << "the game still knows its clips";
    audio.Play("long", 0.5f);
    EXPECT_EQ(notes.size(), 1u);
}

// The window's end closes the device on a thread of its own while the last frame is shown: plays
// after that are silent, and the device is really closed.
TEST(DesktopAudio, ClosedFromAnotherThreadItStopsAndStaysSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    MixerAudio audio([](const std::string&) {});
    ASSERT_TRUE(audio.Open());
    Sounds sounds;
    audio.LoadFolder(sounds.dir.path.string());
    audio.Play("long", 1.0f);
    ASSERT_EQ(Mix_Playing(-1), 1);
    std::thread([&] { audio.Close(); }).join();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the device is closed";
    audio.Play("long", 1.0f);
    audio.Close();
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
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
