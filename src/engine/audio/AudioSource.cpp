#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"

namespace engine {

void AudioSource::PlayOneShot(const std::string& clip, const ShotOptions& options) {
    Engine& engine = GetEngine();
    if (engine.GetTrace().Enabled())
        engine.GetTrace().Event("sound", {{"clip", clip}, {"volume", volume}, {"pitch", options.pitch}});
    engine.Audio().Play(clip, volume, options);
}

void AudioSource::PlayLoop(const MusicLoop& loop) {
    if (loop.name == loop_) return;
    loop_ = loop.name;
    GetEngine().GetTrace().Event("music", {{"track", loop_}});
    GetEngine().Audio().PlayLoop(loop, volume);
}

void AudioSource::StopLoop() {
    if (loop_.empty()) return;
    loop_.clear();
    GetEngine().GetTrace().Event("music", {{"track", ""}});
    GetEngine().Audio().StopLoop();
}

}  // namespace engine
