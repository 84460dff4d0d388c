/*
 * Passes a component's sound requests to the world's Audio service and to the trace. loop_ and the
 * trace are updated even when there is no Audio, so a run without sound traces the same events.
 */
#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::PlayOneShot(const std::string& clip, const ShotOptions& options) {
    World& world = GetWorld();
    Trace& trace = world.GetTrace();
    if (trace.Enabled()) trace.Event("sound", {{"clip", clip}, {"volume", volume}, {"pitch", options.pitch}});
    if (Audio* audio = world.Service<Audio>()) audio->Play(clip, volume, options);
}

void AudioSource::PlayLoop(const MusicLoop& loop) {
    // Loops are told apart by name alone; a call for the one playing neither restarts it nor
    // changes its volume.
    if (loop.name == loop_) return;
    loop_ = loop.name;
    World& world = GetWorld();
    world.GetTrace().Event("music", {{"track", loop_}});
    if (Audio* audio = world.Service<Audio>()) audio->PlayLoop(loop, volume);
}

void AudioSource::StopLoop() {
    if (loop_.empty()) return;
    // Cleared so that a later PlayLoop of the same track starts it again.
    loop_.clear();
    World& world = GetWorld();
    world.GetTrace().Event("music", {{"track", ""}});
    if (Audio* audio = world.Service<Audio>()) audio->StopLoop();
}

}  // namespace engine
