// The game's software mix: levels, the limiter, clips asked for together, pitch, the music loop,
// its fading and ducking, and the recording of what is mixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/Binary.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"

namespace {

using engine::Clip;
using engine::Mixer;

constexpr int kDelay = engine::Limiter::kLookahead - 1;
constexpr double kFull = 32767;

// A sine of `level` (of full scale) at `hz`, `seconds` long, at the mix's rate unless told.
Clip Tone(double level, double hz, double seconds, int rate = Mixer::kRate) {
    Clip clip{.rate = rate, .samples = {}};
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i)
        clip.samples.push_back(
            static_cast<std::int16_t>(std::lround(level * kFull * std::sin(6.2831853 * hz * i / rate))));
    return clip;
}

// A steady level: easy to read back through pitch and gain.
Clip Steady(double level, int samples, int rate = Mixer::kRate) {
    return {.rate = rate,
            .samples = std::vector<std::int16_t>(samples, static_cast<std::int16_t>(level * kFull))};
}

std::vector<std::int16_t> Render(Mixer& mixer, int samples) {
    std::vector<std::int16_t> out(samples);
    mixer.Render(out);
    return out;
}

double Peak(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(int{s[i]}));
    return peak / kFull;
}

std::size_t Sounding(const std::vector<std::int16_t>& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; }));
}

TEST(Mixer, AQuietClipIsHeardAtItsVolumeOnlyDelayedByTheLimiter) {
    Mixer mixer;
    const Clip tone = Tone(0.6, 440, 0.05);
    mixer.AddClip("tone", tone);
    mixer.Play("tone", 0.5f, {});
    mixer.Commit();
    const auto out = Render(mixer, 3000);
    for (std::size_t i = 0; i + kDelay < out.size() && i < tone.samples.size() - 1; ++i)
        ASSERT_NEAR(out[i + kDelay], tone.samples[i] * 0.5, 1.0) << i;
    EXPECT_EQ(Peak(out, 0, kDelay), 0);
}

TEST(Mixer, TheMixNeverPassesItsCeiling) {
    struct Case {
        const char* what;
        std::vector<std::vector<const char*>> frames;  // the plays of each frame
    };
    const Case cases[] = {
        {"one loud clip thrice in a frame", {{"loud", "loud", "loud"}}},
        {"three loud clips in a frame", {{"loud", "other", "third"}}},
        {"one loud clip in three frames in a row", {{"loud"}, {"loud"}, {"loud"}}},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        mixer.AddClip("loud", Tone(0.9, 300, 0.3));
        mixer.AddClip("other", Tone(0.9, 310, 0.3));
        mixer.AddClip("third", Steady(0.9, 10000));
        std::vector<std::int16_t> all;
        for (const auto& plays : c.frames) {
            for (const char* clip : plays) mixer.Play(clip, 1.0f, {});
            mixer.Commit();
            const auto out = Render(mixer, engine::Audio::kFrameSamples);
            all.insert(all.end(), out.begin(), out.end());
        }
        const auto rest = Render(mixer, Mixer::kRate / 2);
        all.insert(all.end(), rest.begin(), rest.end());
        EXPECT_LE(Peak(all), Mixer::kCeiling + 1 / kFull) << c.what;
        EXPECT_GT(Peak(all), 0.8) << c.what << ": limited, not silenced";
    }
}

// Three cuts of one swing start together: as loud as three different sounds would add up (the
// square root of three), not three times one.
TEST(Mixer, OneClipAskedForThriceInAFramePlaysOnceLouderByTheRootOfThree) {
    Mixer mixer;
    mixer.AddClip("cut", Steady(0.1, 4000));
    for (float pitch : {1.0f, 1.03f, 1.06f}) mixer.Play("cut", 0.5f, {.pitch = pitch});
    mixer.Commit();
    EXPECT_EQ(mixer.VoicesPlaying(), 1u);
    const auto out = Render(mixer, 2000);
    EXPECT_NEAR(Peak(out), 0.1 * 0.5 * std::sqrt(3.0), 2 / kFull);
}

TEST(Mixer, AClipLastsAsLongAsItsRateAndPitchSay) {
    struct Case {
        int rate;
        float pitch;
        std::size_t heard;  // output samples of a clip of 1000
    };
    const Case cases[] = {
        {44100, 1, 999}, {44100, 2, 500}, {22050, 1, 1998}, {22050, 2, 999}, {44100, 0.5f, 1998}};
    for (const Case& c : cases) {
        Mixer mixer;
        mixer.AddClip("c", Steady(0.2, 1000, c.rate));
        mixer.Play("c", 1.0f, {.pitch = c.pitch});
        mixer.Commit();
        const auto out = Render(mixer, 5000);
        EXPECT_NEAR(static_cast<double>(Sounding(out)), static_cast<double>(c.heard), 2)
            << c.rate << " " << c.pitch;
    }
}

// Each note starts at its own sample, and the loop comes round again at its length.
TEST(Mixer, TheMusicLoopStartsItsNotesOnTimeOverAndOver) {
    Mixer mixer;
    mixer.AddClip("tick", Steady(0.25, 10));
    // 441 samples a note; rendered in blocks that do not divide the loop.
    mixer.PlayLoop(
        {.name = "m", .length = 0.02, .notes = {{.at = 0, .clip = "tick"}, {.at = 0.01, .clip = "tick"}}},
        1.0f);
    std::vector<std::int16_t> all;
    for (int block = 0; block < 10; ++block) {
        const auto out = Render(mixer, 333);
        all.insert(all.end(), out.begin(), out.end());
    }
    std::vector<std::size_t> onsets;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] != 0 && (i == 0 || all[i - 1] == 0)) onsets.push_back(i - kDelay);
    EXPECT_EQ(onsets, (std::vector<std::size_t>{0, 441, 882, 1323, 1764, 2205, 2646, 3087}));
}

TEST(Mixer, AStoppedLoopFadesOutAndStartsNoMoreNotes) {
    Mixer mixer;
    mixer.AddClip("hold", Steady(0.25, Mixer::kRate * 2));
    mixer.PlayLoop({.name = "m", .length = 0.5, .notes = {{.at = 0, .clip = "hold"}}}, 1.0f);
    Render(mixer, 4410);
    mixer.StopLoop();
    const auto fading = Render(mixer, static_cast<int>(Mixer::kFadeOut * Mixer::kRate) + kDelay + 1);
    EXPECT_GT(Peak(fading, 0, 500), 0.2) << "a fade, not a cut";
    const auto after = Render(mixer, Mixer::kRate);
    EXPECT_EQ(Sounding(after), 0u);
    EXPECT_EQ(mixer.VoicesPlaying(), 0u);
}

// Time that passes unheard (a headless run without a recording mixes nothing) still plays the
// clips out and the loop on, as mixing it would.
TEST(Mixer, UnheardTimeEndsTheClipsAndStartsTheLoopsNotesAsMixingWould) {
    for (const bool heard : {true, false}) {
        Mixer mixer;
        mixer.AddClip("short", Steady(0.25, 1000));
        mixer.AddClip("note", Steady(0.25, 3 * Mixer::kRate));
        mixer.PlayLoop({.name = "m", .length = 0.1, .notes = {{.at = 0.05, .clip = "note"}}}, 1.0f);
        mixer.Play("short", 1.0f, {});
        mixer.Commit();
        const auto pass = [&](int samples) {
            if (heard)
                Render(mixer, samples);
            else
                mixer.Pass(static_cast<std::size_t>(samples));
        };
        pass(900);
        EXPECT_EQ(mixer.VoicesPlaying(), 1u) << "heard: " << heard << "; the short clip still plays";
        pass(1400);
        EXPECT_EQ(mixer.VoicesPlaying(), 1u)
            << "heard: " << heard << "; the clip ended, the loop's note started";
        pass(4410);
        EXPECT_EQ(mixer.VoicesPlaying(), 2u) << "heard: " << heard << "; the note again, a loop later";
    }
}

TEST(Mixer, TheMusicStepsBackUnderAJingleAndReturnsAfterIt) {
    Mixer mixer;
    mixer.AddClip("hold", Steady(0.2, Mixer::kRate * 4));
    mixer.AddClip("jingle", Steady(0, Mixer::kRate / 2));
    mixer.PlayLoop({.name = "m", .length = 4, .notes = {{.at = 0, .clip = "hold"}}}, 1.0f);
    Render(mixer, 4410);
    mixer.Play("jingle", 1.0f, {.ducksMusic = true});
    mixer.Commit();
    const auto under = Render(mixer, Mixer::kRate / 2 - 100);
    EXPECT_NEAR(Peak(under, under.size() - 100), 0.2 * Mixer::kDuckedMusic, 0.01);
    const auto back = Render(mixer, Mixer::kRate * 2);
    EXPECT_NEAR(Peak(back, back.size() - 100), 0.2, 0.01);
    EXPECT_LT(Peak(back, 0, 2000), 0.15) << "it comes back slowly";
}

// One play more than the mix holds gives the oldest up: the voices stay bounded however many are
// asked for and never heard (frames of a run nobody listens to still mix).
TEST(Mixer, OnePlayMoreThanItHoldsGivesTheOldestUp) {
    Mixer mixer;
    mixer.AddClip("long", Steady(0.01, Mixer::kRate * 10));
    for (std::size_t i = 0; i < 3 * Mixer::kVoices; ++i) {
        mixer.Play("long", 1.0f, {});
        mixer.Commit();
        Render(mixer, engine::Audio::kFrameSamples);
    }
    EXPECT_EQ(mixer.VoicesPlaying(), Mixer::kVoices);
}

TEST(Audio, ARecordingHoldsEveryFramesMixAndReadsBackAsAWavFile) {
    TempDir dir;
    engine::Audio audio;
    ASSERT_TRUE(audio.Record(dir.File("mix.wav")));
    for (int frame = 0; frame < 3; ++frame) audio.EndFrame();
    ASSERT_TRUE(audio.StopRecording());
    Clip clip;
    std::string why;
    ASSERT_TRUE(engine::ReadWav(dir.File("mix.wav"), clip, why)) << why;
    EXPECT_EQ(clip.rate, engine::Audio::kRate);
    EXPECT_EQ(clip.samples.size(), 3u * engine::Audio::kFrameSamples);
    EXPECT_FALSE(audio.Record(dir.File("no-such-folder/mix.wav")));
}

}  // namespace
