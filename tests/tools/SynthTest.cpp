// Checks the sound effects the build synthesises into the game's "Sound" folder: the files the
// audio device loads at start-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/SoundClips.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSoundDir = VORREL_SOUND_DIR;
const fs::path kSynth = fs::path(VORREL_BUILD_DIR) / "tools" / "synth" / "synth";

constexpr double kFullScale = 32768;

struct ClipCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
    std::uint32_t rate = 44100;
};

constexpr std::uint32_t kMusicRate = 22050;

// Every clip the game asks for, with the length its moment allows: swings and hits follow each
// other within a fraction of a second, a click must not trail its button, the applause carries the
// ending; the music's notes ring at most a second or so, at half the rate.
const ClipCase kClips[] = {
    {vorrel::CLIP_BTN, 0.01, 0.15},
    {vorrel::CLIP_CLEAR, 0.3, 2.0},
    {vorrel::CLIP_MISS, 0.3, 2.0},
    {vorrel::CLIP_CLAP, 1.5, 2.5},
    {vorrel::CLIP_WOOD, 0.03, 0.6},
    {vorrel::CLIP_HIT, 0.03, 0.6},
    {vorrel::CLIP_SWING_1, 0.08, 0.5},
    {vorrel::CLIP_SWING_2, 0.08, 0.5},
    {vorrel::CLIP_SWING_3, 0.08, 0.5},
    {vorrel::CLIP_SWING_UP_1, 0.08, 0.5},
    {vorrel::CLIP_SWING_UP_2, 0.08, 0.5},
    {vorrel::CLIP_ZAN, 0.03, 0.8},
    {vorrel::CLIP_LOCKED, 0.02, 0.15},
    {vorrel::CLIP_KOTO, 0.3, 1.5, kMusicRate},
    {vorrel::CLIP_FLUTE, 0.5, 1.5, kMusicRate},
    {vorrel::CLIP_BASS, 0.3, 1.5, kMusicRate},
    {vorrel::CLIP_TAIKO, 0.1, 1.0, kMusicRate},
    {vorrel::CLIP_BLOCK, 0.03, 0.3, kMusicRate},
};

const char* const kSwings[] = {vorrel::CLIP_SWING_1, vorrel::CLIP_SWING_2, vorrel::CLIP_SWING_3,
                               vorrel::CLIP_SWING_UP_1, vorrel::CLIP_SWING_UP_2};

struct Wav {
    std::uint32_t format = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0, bits = 0;
    std::vector<std::int16_t> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / rate; }
};

std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t LittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes.at(at + i);
    }
    return value;
}

// Walks the RIFF chunks the way a loader does and throws on anything a loader could trip over.
Wav ParseWav(const std::vector<unsigned char>& bytes) {
    auto tagAt = [&](std::size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };
    if (bytes.size() < 12 || tagAt(0) != "RIFF" || tagAt(8) != "WAVE") {
        throw std::runtime_error("not a RIFF WAVE file");
    }
    if (LittleEndian(bytes, 4, 4) != bytes.size() - 8) {
        throw std::runtime_error("RIFF size does not match the file size");
    }
    Wav wav;
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = 12;
    while (at < bytes.size()) {
        if (at + 8 > bytes.size()) {
            throw std::runtime_error("truncated chunk header");
        }
        const std::string id = tagAt(at);
        const std::size_t size = LittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            throw std::runtime_error("chunk '" + id + "' runs past the end of the file");
        }
        if (id == "fmt ") {
            if (size < 16) {
                throw std::runtime_error("format chunk too short");
            }
            wav.format = LittleEndian(bytes, body, 2);
            wav.channels = LittleEndian(bytes, body + 2, 2);
            wav.rate = LittleEndian(bytes, body + 4, 4);
            wav.byteRate = LittleEndian(bytes, body + 8, 4);
            wav.blockAlign = LittleEndian(bytes, body + 12, 2);
            wav.bits = LittleEndian(bytes, body + 14, 2);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || wav.bits != 16 || size % 2 != 0) {
                throw std::runtime_error("data chunk without a 16-bit format before it");
            }
            for (std::size_t i = 0; i < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(LittleEndian(bytes, body + i, 2)));
            }
            haveData = true;
        }
        at = body + size + size % 2;  // chunks are padded to an even length
    }
    if (!haveData) {
        throw std::runtime_error("no data chunk");
    }
    return wav;
}

// Reports a file that does not parse as a failure of the calling test and lets it go on with the others.
std::optional<Wav> LoadClip(const std::string& name) {
    try {
        return ParseWav(ReadBytes(kSoundDir / (name + ".wav")));
    } catch (const std::exception& e) {
        ADD_FAILURE() << name << ": " << e.what();
        return std::nullopt;
    }
}

double Peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int highest = 0;
    for (std::size_t i = from; i < to; ++i) {
        highest = std::max(highest, std::abs(static_cast<int>(samples[i])));
    }
    return highest / kFullScale;
}

// What a listener tells apart at once: how long a clip lasts, where in it the loudness sits and how
// bright it is. Measured over the whole clip, so two renderings of one recipe with different noise agree.
struct Character {
    double seconds;
    double loudestAt;   // energy-weighted mean time, as a fraction of the length
    double brightness;  // RMS frequency in Hz: the spread of the spectrum, from the slope energy
};

Character CharacterOf(const Wav& wav) {
    constexpr double kPi = 3.14159265358979;
    double energy = 0;
    double weightedTime = 0;
    double slopeEnergy = 0;
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        const double s = wav.samples[i];
        energy += s * s;
        weightedTime += s * s * static_cast<double>(i);
        if (i > 0) {
            const double slope = s - wav.samples[i - 1];
            slopeEnergy += slope * slope;
        }
    }
    return {wav.Seconds(), weightedTime / energy / static_cast<double>(wav.samples.size()),
            wav.rate / (2 * kPi) * std::sqrt(slopeEnergy / energy)};
}

bool Distinct(const Character& a, const Character& b) {
    const double ratio = std::log(1.15);
    return std::abs(std::log(a.seconds / b.seconds)) > ratio || std::abs(a.loudestAt - b.loudestAt) > 0.1 ||
           std::abs(std::log(a.brightness / b.brightness)) > ratio;
}

std::ostream& operator<<(std::ostream& out, const Character& c) {
    return out << std::setprecision(3) << c.seconds << " s, loudest at " << c.loudestAt << ", "
               << c.brightness << " Hz";
}

TEST(SynthTest, EveryClipOfTheGameHasItsCase) {
    for (const char* name : vorrel::SOUND_CLIPS) {
        EXPECT_TRUE(std::any_of(std::begin(kClips), std::end(kClips), [&](const ClipCase& clip) {
            return std::string(clip.name) == name;
        })) << name;
    }
    EXPECT_EQ(std::size(kClips), std::size(vorrel::SOUND_CLIPS));
}

TEST(SynthTest, EveryClipIsMonoPcmOfAFittingLength) {
    for (const ClipCase& clip : kClips) {
        SCOPED_TRACE(clip.name);
        const std::optional<Wav> wav = LoadClip(clip.name);
        if (!wav) {
            continue;
        }
        EXPECT_EQ(wav->format, 1u);
        EXPECT_EQ(wav->channels, 1u);
        EXPECT_EQ(wav->rate, clip.rate);
        EXPECT_EQ(wav->bits, 16u);
        EXPECT_EQ(wav->blockAlign, 2u);
        EXPECT_EQ(wav->byteRate, 2 * clip.rate);
        EXPECT_GE(wav->Seconds(), clip.minSeconds);
        EXPECT_LE(wav->Seconds(), clip.maxSeconds);
    }
}

// Every asset of the folder is loaded as a clip, so nothing else may sit there.
TEST(SynthTest, SoundFolderHoldsOnlyTheClips) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kSoundDir)) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_TRUE(entry.is_regular_file());
        EXPECT_EQ(entry.path().extension(), ".wav");
        const auto known = std::find_if(std::begin(vorrel::SOUND_CLIPS), std::end(vorrel::SOUND_CLIPS),
                                        [&](const char* name) { return entry.path().stem() == name; });
        EXPECT_TRUE(known != std::end(vorrel::SOUND_CLIPS)) << "not a clip the game plays";
    }
}

TEST(SynthTest, ClipsKeepHeadroomAndFadeInAndOut) {
    constexpr std::size_t kEdge = 11;  // a quarter of a millisecond
    for (const ClipCase& clip : kClips) {
        SCOPED_TRACE(clip.name);
        const std::optional<Wav> wav = LoadClip(clip.name);
        if (!wav) {
            continue;
        }
        const std::vector<std::int16_t>& samples = wav->samples;
        ASSERT_GT(samples.size(), 2 * kEdge);
        const double peak = Peak(samples, 0, samples.size());
        EXPECT_LT(peak, 0.9);  // below -1 dBFS: overlapping one-shots need headroom
        EXPECT_GT(peak, 0.5);  // above -6 dBFS: not lost under the others
        EXPECT_LT(Peak(samples, 0, 1), 0.01);
        EXPECT_LT(Peak(samples, samples.size() - 1, samples.size()), 0.01);
        EXPECT_LT(Peak(samples, 0, kEdge), 0.05);
        EXPECT_LT(Peak(samples, samples.size() - kEdge, samples.size()), 0.05);
    }
}

// The swordsman takes turns between the side swings and between the upward swings, so a copied
// recipe would be heard at once; the same holds for any two clips.
TEST(SynthTest, EveryTwoClipsSoundDifferent) {
    std::vector<Character> characters;
    for (const ClipCase& clip : kClips) {
        const std::optional<Wav> wav = LoadClip(clip.name);
        ASSERT_TRUE(wav);
        characters.push_back(CharacterOf(*wav));
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        for (std::size_t j = i + 1; j < characters.size(); ++j) {
            EXPECT_TRUE(Distinct(characters[i], characters[j]))
                << kClips[i].name << " (" << characters[i] << ") and " << kClips[j].name << " ("
                << characters[j] << ") sound alike";
        }
    }
}

std::vector<double> Scaled(const Wav& wav) {
    std::vector<double> out;
    for (std::int16_t s : wav.samples) out.push_back(s / kFullScale);
    return out;
}

double RmsDb(const std::vector<double>& samples) {
    double energy = 0;
    for (double s : samples) energy += s * s;
    return 10 * std::log10(energy / static_cast<double>(samples.size()));
}

double RmsDb(const Wav& wav) {
    return RmsDb(Scaled(wav));
}

// What a phone's small speaker gives back: the part above 300 Hz (a fourth-order Butterworth
// high-pass, two biquads of the RBJ cookbook).
std::vector<double> AbovePhoneCutoff(const Wav& wav) {
    constexpr double kPi = 3.14159265358979;
    std::vector<double> samples = Scaled(wav);
    for (double q : {0.5412, 1.3066}) {
        const double w0 = 2 * kPi * 300 / wav.rate, alpha = std::sin(w0) / (2 * q), c = std::cos(w0);
        const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, a1 = -2 * c / a0,
                     a2 = (1 - alpha) / a0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& s : samples) {
            const double y = b0 * s + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = s, y2 = y1, y1 = y;
            s = y;
        }
    }
    return samples;
}

// Being hit must be heard on a phone: above its speaker's cut-off the hit is within 6 dB of every
// swing, not buried in a thump it cannot play.
TEST(SynthTest, HitIsHeardOnAPhoneSpeaker) {
    const std::optional<Wav> hit = LoadClip(vorrel::CLIP_HIT);
    ASSERT_TRUE(hit);
    const double hitDb = RmsDb(AbovePhoneCutoff(*hit));
    for (const char* swing : kSwings) {
        SCOPED_TRACE(swing);
        const std::optional<Wav> wav = LoadClip(swing);
        ASSERT_TRUE(wav);
        EXPECT_GT(hitDb, RmsDb(AbovePhoneCutoff(*wav)) - 6) << "hit " << hitDb << " dBFS RMS above 300 Hz";
    }
}

// A clear is worth at least as much noise as a miss.
TEST(SynthTest, ClearIsAtLeastAsLoudAsTheMiss) {
    const std::optional<Wav> clear = LoadClip(vorrel::CLIP_CLEAR);
    const std::optional<Wav> miss = LoadClip(vorrel::CLIP_MISS);
    ASSERT_TRUE(clear && miss);
    EXPECT_GE(RmsDb(*clear), RmsDb(*miss));
}

// A cut must be heard over the swing it ends: louder than every empty swing, and at its loudest
// within its first 5 ms, the edge of steel meeting the shaft.
TEST(SynthTest, CutIsLouderThanEverySwingAndStrikesAtOnce) {
    const std::optional<Wav> cut = LoadClip(vorrel::CLIP_ZAN);
    ASSERT_TRUE(cut);
    const double cutDb = RmsDb(*cut);
    for (const char* swing : kSwings) {
        SCOPED_TRACE(swing);
        const std::optional<Wav> wav = LoadClip(swing);
        ASSERT_TRUE(wav);
        EXPECT_GT(cutDb, RmsDb(*wav) + 3) << "cut " << cutDb << " dBFS RMS";
    }
    const std::size_t fiveMs = cut->rate / 200;
    EXPECT_GT(Peak(cut->samples, 0, fiveMs), 0.95 * Peak(cut->samples, 0, cut->samples.size()));
}

// A tap on a locked stage answers with a knock far duller than the button click.
TEST(SynthTest, LockedClickIsDullerThanTheButtonClick) {
    const std::optional<Wav> locked = LoadClip(vorrel::CLIP_LOCKED);
    const std::optional<Wav> click = LoadClip(vorrel::CLIP_BTN);
    ASSERT_TRUE(locked && click);
    EXPECT_LT(CharacterOf(*locked).brightness, 0.5 * CharacterOf(*click).brightness);
}

TEST(SynthTest, SynthWritesTheSameBytesOnEveryRun) {
    const fs::path dir = fs::temp_directory_path() / ("vorrel-synth-test-" + std::to_string(getpid()));
    const std::string command = "\"" + kSynth.string() + "\" \"" + dir.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const ClipCase& clip : kClips) {
        SCOPED_TRACE(clip.name);
        const std::string file = std::string(clip.name) + ".wav";
        EXPECT_TRUE(ReadBytes(dir / file) == ReadBytes(kSoundDir / file)) << "a second run wrote other bytes";
    }
    fs::remove_all(dir);
}

}  // namespace
