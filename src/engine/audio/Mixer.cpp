/*
 * Mixes one-shot clips and a music loop into 16-bit samples. Play only queues a request; Commit
 * turns the queue into voices, and StartNotes does the same for the loop's notes as its clock
 * reaches them. Render adds the voices into a float buffer, with the music ducked, and passes the
 * sum through the limiter, while Pass moves the same voices and clock forward without mixing.
 * Voices point at the stored clips and are erased once their level has reached 0.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The share of the way to its target that a smoothed value goes each sample.
float PerSample(float seconds) {
    // After `seconds` the distance left to the target is 1/e, about 37% of what it was.
    return 1 - std::exp(-1 / (seconds * Mixer::kRate));
}

}  // namespace

Mixer::Mixer() : limiter_(kCeiling, 0.08f * kRate) {}

void Mixer::AddClip(const std::string& name, Clip clip) {
    clips_[name] = std::move(clip);
}

void Mixer::Play(const std::string& clip, float volume, const ShotOptions& options) {
    if (!HasClip(clip)) return;
    // Plays of one clip before the same Commit merge into one request: the loudest volume, the
    // latest pitch, and ducking if one of them asks for it.
    for (Request& request : requests_) {
        if (request.clip != clip) continue;
        ++request.times;
        request.volume = std::max(request.volume, volume);
        request.options.pitch = options.pitch;
        request.options.ducksMusic = request.options.ducksMusic || options.ducksMusic;
        return;
    }
    requests_.push_back({clip, volume, options, 1});
}

Mixer::Voice Mixer::Start(const Clip& clip, float gain, float pitch) {
    Voice voice{.clip = &clip};
    // Clip samples advanced per output sample: at pitch 1 a clip of half the mixer's rate moves
    // 0.5, so it keeps its length in time.
    voice.step = static_cast<double>(clip.rate) / kRate * pitch;
    voice.gain = gain;
    return voice;
}

void Mixer::FadeOut(Voice& voice, float seconds) {
    // The level lost per sample: a voice at level 1 falls silent after seconds * kRate samples.
    // The larger value wins, so a second call can speed a fade up but not slow it down.
    voice.fade = std::max(voice.fade, 1 / (seconds * kRate));
}

void Mixer::Commit() {
    for (const Request& request : requests_) {
        // Voices already fading are not counted, so a stolen one may sound on beside its
        // successor. New voices go to the back and erasing keeps the order, so the first match is
        // the oldest.
        const auto busy = std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return !v.music && v.fade == 0; });
        if (static_cast<std::size_t>(busy) >= kVoices) {
            const auto oldest = std::find_if(voices_.begin(), voices_.end(),
                                             [](const Voice& v) { return !v.music && v.fade == 0; });
            FadeOut(*oldest, kSteal);
        }
        // Merged plays grow louder by the square root of their number: 4 plays at 0.5 give a gain
        // of 0.5 * 2 = 1.
        Voice voice =
            Start(clips_.at(request.clip), request.volume * std::sqrt(static_cast<float>(request.times)),
                  request.options.pitch);
        voice.ducks = request.options.ducksMusic;
        voices_.push_back(voice);
    }
    requests_.clear();
}

void Mixer::PlayLoop(const MusicLoop& loop, float volume) {
    StopLoop();
    for (const MusicNote& note : loop.notes) {
        const auto clip = clips_.find(note.clip);
        if (clip == clips_.end()) continue;
        notes_.push_back({std::llround(note.at * kRate), &clip->second, note.pitch, note.gain});
    }
    // StartNotes walks the notes with a single index, so they must be in time order.
    std::stable_sort(notes_.begin(), notes_.end(), [](const Note& a, const Note& b) { return a.at < b.at; });
    loopLength_ = std::llround(loop.length * kRate);
    loopAt_ = 0;
    nextNote_ = 0;
    musicVolume_ = volume;
}

void Mixer::StopLoop() {
    for (Voice& voice : voices_)
        if (voice.music) FadeOut(voice, kFadeOut);
    notes_.clear();
    // A length of 0 makes StartNotes return at once, so no further notes start while the sounding
    // ones fade.
    loopLength_ = 0;
}

void Mixer::StartNotes(std::size_t count) {
    if (loopLength_ <= 0) return;
    const auto n = static_cast<long long>(count);
    for (long long done = 0; done < n;) {
        // Cuts the stretch at the loop's end. With a length of 1000, loopAt_ at 900 and 256
        // samples to go, the first pass covers 100 and the second 156; a note at 50 then gets a
        // delay of 100 + 50 - 0 = 150.
        const long long span = std::min(n - done, loopLength_ - loopAt_);
        for (; nextNote_ < notes_.size() && notes_[nextNote_].at < loopAt_ + span; ++nextNote_) {
            const Note& note = notes_[nextNote_];
            const auto playing = std::count_if(voices_.begin(), voices_.end(),
                                               [](const Voice& v) { return v.music && v.fade == 0; });
            if (static_cast<std::size_t>(playing) >= kMusicVoices)
                FadeOut(*std::find_if(voices_.begin(), voices_.end(),
                                      [](const Voice& v) { return v.music && v.fade == 0; }),
                        kSteal);
            Voice voice = Start(*note.clip, note.gain, note.pitch);
            voice.music = true;
            voice.delay = static_cast<int>(done + note.at - loopAt_);
            voices_.push_back(voice);
        }
        loopAt_ += span;
        done += span;
        if (loopAt_ == loopLength_) loopAt_ = 0, nextNote_ = 0;
    }
}

void Mixer::Make(Voice& voice, std::span<float> mix, std::span<const float> music) {
    const std::vector<std::int16_t>& s = voice.clip->samples;
    const std::size_t n = mix.size();
    for (std::size_t i = static_cast<std::size_t>(voice.delay); i < n; ++i) {
        const auto k = static_cast<std::size_t>(voice.position);
        // Interpolation needs a following sample, so the voice ends on reaching its clip's last
        // one; level 0 marks it for erasing by RenderPiece.
        if (k + 1 >= s.size() || voice.level <= 0) {
            voice.level = 0;
            return;
        }
        const auto frac = static_cast<float>(voice.position - static_cast<double>(k));
        // Position 10.25 between samples 100 and 200 gives 125, then scaled to the range -1..1.
        const float x = (s[k] + (s[k + 1] - s[k]) * frac) * (1.0f / 32768);
        mix[i] += x * voice.gain * voice.level * (voice.music ? music[i] : 1);
        voice.position += voice.step;
        voice.level -= voice.fade;
    }
    voice.delay = std::max(0, voice.delay - static_cast<int>(n));
}

void Mixer::Render(std::span<std::int16_t> out) {
    // In short pieces: whether a jingle still plays is decided once a piece.
    constexpr std::size_t kPiece = 256;
    for (std::size_t at = 0; at < out.size(); at += kPiece)
        RenderPiece(out.subspan(at, std::min(kPiece, out.size() - at)));
}

void Mixer::Pass(std::size_t samples) {
    StartNotes(samples);
    for (Voice& voice : voices_) {
        // A delayed voice moves only for the samples after its delay: 100 samples with a delay of
        // 30 advance it by 70.
        const auto heard =
            static_cast<double>(samples - std::min(samples, static_cast<std::size_t>(voice.delay)));
        voice.position += voice.step * heard;
        voice.level -= voice.fade * static_cast<float>(heard);
        if (static_cast<std::size_t>(voice.position) + 1 >= voice.clip->samples.size()) voice.level = 0;
        voice.delay = std::max(0, voice.delay - static_cast<int>(samples));
    }
    std::erase_if(voices_, [](const Voice& v) { return v.level <= 0; });
}

void Mixer::RenderPiece(std::span<std::int16_t> out) {
    const std::size_t n = out.size();
    mix_.assign(n, 0);
    music_.resize(n);
    const bool ducked =
        std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.ducks && v.fade == 0; });
    const float target = ducked ? kDuckedMusic : 1;
    const float rate = PerSample(ducked ? kDuckTime : kReturnTime);
    for (float& gain : music_) {
        // musicGain_ carries over from piece to piece, so the music glides instead of jumping when
        // ducking starts or ends.
        musicGain_ += (target - musicGain_) * rate;
        gain = musicGain_ * musicVolume_;
    }
    StartNotes(n);
    for (Voice& voice : voices_) Make(voice, mix_, music_);
    std::erase_if(voices_, [](const Voice& v) { return v.level <= 0; });
    // The limiter keeps state between samples, so each must pass through it once and in order.
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::int16_t>(std::lround(limiter_.Process(mix_[i]) * 32767));
}

}  // namespace engine
