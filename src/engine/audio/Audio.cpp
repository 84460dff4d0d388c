/*
 * Guards one Mixer with a mutex so that the game's thread and a sound card's thread can share it.
 * Play, PlayLoop and StopLoop change the mixer under the lock; samples leave it through Pull when
 * a card is attached, or through EndFrame when none is. While recording, both paths collect
 * samples in mixed_, which EndFrame empties into the recorder.
 */
#include "engine/audio/Audio.h"

#include <filesystem>

namespace engine {

std::vector<std::string> Audio::LoadFolder(const std::string& folder, const Note& note) {
    std::vector<std::string> names = ListClips(folder);
    std::erase_if(names, [&](const std::string& name) {
        {
            // Locked only for the lookup and again for the insertion: the file is decoded in
            // between without holding up Pull. A name already held keeps its clip, and its file is
            // not read.
            const std::lock_guard lock(mutex_);
            if (mixer_.HasClip(name)) return false;
        }
        const std::string path = (std::filesystem::path(folder) / (name + ".wav")).string();
        Clip clip;
        std::string why;
        if (!ReadWav(path, clip, why)) {
            if (note) note("Cannot load the sound " + path + ": " + why);
            return true;
        }
        const std::lock_guard lock(mutex_);
        mixer_.AddClip(name, std::move(clip));
        return false;
    });
    return names;
}

void Audio::Play(const std::string& clip, float volume, const ShotOptions& options) {
    const std::lock_guard lock(mutex_);
    mixer_.Play(clip, volume, options);
}

void Audio::PlayLoop(const MusicLoop& loop, float volume) {
    const std::lock_guard lock(mutex_);
    mixer_.PlayLoop(loop, volume);
}

void Audio::StopLoop() {
    const std::lock_guard lock(mutex_);
    mixer_.StopLoop();
}

void Audio::EndFrame() {
    std::vector<std::int16_t> heard;
    {
        const std::lock_guard lock(mutex_);
        // Commit comes first so that this frame's plays are part of the samples mixed below.
        mixer_.Commit();
        // Mixing is most of a headless frame's time: what nobody hears is not mixed.
        if (!pulled_ && !recording_) {
            mixer_.Pass(kFrameSamples);
        } else if (!pulled_) {
            const std::size_t at = mixed_.size();
            mixed_.resize(at + kFrameSamples);
            mixer_.Render(std::span(mixed_).subspan(at));
        }
        // Takes the samples out under the lock and writes them after it, so that Pull does not
        // wait for this write.
        heard.swap(mixed_);
    }
    if (recording_) recorder_.Write(heard);
}

void Audio::Pull(std::span<std::int16_t> out) {
    const std::lock_guard lock(mutex_);
    mixer_.Render(out);
    if (recording_) mixed_.insert(mixed_.end(), out.begin(), out.end());
}

void Audio::SetPulled(bool pulled) {
    const std::lock_guard lock(mutex_);
    pulled_ = pulled;
}

bool Audio::Record(const std::string& path) {
    const std::lock_guard lock(mutex_);
    recording_ = recorder_.Open(path, kRate);
    return recording_;
}

bool Audio::StopRecording() {
    std::vector<std::int16_t> rest;
    {
        const std::lock_guard lock(mutex_);
        if (!recording_) return true;
        recording_ = false;
        // Samples gathered since the last EndFrame are still in mixed_ and must be written before
        // the file is closed.
        rest.swap(mixed_);
    }
    recorder_.Write(rest);
    return recorder_.Close();
}

}  // namespace engine
