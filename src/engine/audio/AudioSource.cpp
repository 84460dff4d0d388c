#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::PlayOneShot(const std::string& clip) {
    World& world = GetWorld();
    Trace& trace = world.GetTrace();
    if (trace.Enabled()) trace.Event("sound", {{"clip", clip}, {"volume", volume}});
    if (AudioDevice* device = world.Service<AudioDevice>()) device->Play(clip, volume);
}

}  // namespace engine
