/*
 * Connects the game's mix to SDL: Open registers Pull as the device's callback, and from then
 * until Close SDL's audio thread asks Audio for samples through it.
 */
#include "engine/backend/sdl/Speaker.h"

#include <SDL.h>

#include <cstdint>
#include <span>

#include "engine/audio/Audio.h"

namespace engine::sdl {

bool Speaker::Open(Audio& audio) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        note_(std::string("No audio device (") + SDL_GetError() + "): the game plays without sound");
        return false;
    }
    // The mix as it is made, mono 16-bit; SDL converts it to whatever the device takes.
    SDL_AudioSpec want{};
    want.freq = Audio::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &Speaker::Pull;
    want.userdata = this;
    audio_ = &audio;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        note_(std::string("No audio device (") + SDL_GetError() + "): the game plays without sound");
        // Undone here because open_ stays false, so Close would return early and leave the
        // subsystem's count raised.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens devices paused, so this is set before the first callback can run.
    audio.SetPulled(true);
    open_ = true;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Speaker::Pause(bool paused) {
    if (open_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void Speaker::Close() {
    // The exchange lets one call through; the destructor after an explicit Close does nothing.
    if (!open_.exchange(false)) return;
    SDL_CloseAudioDevice(device_);
    // Closing the device waits for a running callback, so no Pull overlaps this switch.
    audio_->SetPulled(false);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::Pull(void* self, std::uint8_t* stream, int bytes) {
    auto* speaker = static_cast<Speaker*>(self);
    // SDL counts bytes: 512 mono samples arrive as 1024, halved here.
    speaker->audio_->Pull(
        std::span(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2));
}

}  // namespace engine::sdl
