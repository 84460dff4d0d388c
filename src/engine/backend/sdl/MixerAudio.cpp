/*
 * Starts and stops SDL's mixer, decodes clips into a map by name and plays them from there. The
 * atomic open_ gates the work: until Open has succeeded, LoadFolder only lists names and Play
 * returns at once, so a folder listed before Open has no sound until it is loaded again. Close
 * leaves the map filled.
 */
#include "engine/backend/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/backend/headless/SilentAudio.h"

namespace engine::sdl {

namespace {
// Short buffers: a swing's sound must follow the press at once (512 frames is about 12 ms).
constexpr int kBufferFrames = 512;
}  // namespace

void MixerAudio::ChunkDeleter::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}

MixerAudio::~MixerAudio() {
    Close();
}

void MixerAudio::Close() {
    // The exchange lets one caller through, so the destructor after an explicit Close does not
    // shut SDL down twice.
    if (!open_.exchange(false)) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        note_(std::string("No audio device (") + SDL_GetError() + "): the game plays without sound");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        note_(std::string("No audio device (") + Mix_GetError() + "): the game plays without sound");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

std::vector<std::string> MixerAudio::LoadFolder(const std::string& folder) {
    std::vector<std::string> names = ListClips(folder);
    if (!open_) return names;
    // Drops names that fail to load. A name already in the map keeps its first sound, even from
    // another folder.
    std::erase_if(names, [&](const std::string& name) {
        if (clips_.count(name)) return false;
        std::filesystem::path path = std::filesystem::path(folder) / (name + ".wav");
        if (!std::filesystem::exists(path)) path.replace_extension(".ogg");
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            note_("Cannot load the sound " + path.string() + ": " + Mix_GetError());
            return true;
        }
        clips_[name].reset(chunk);
        return false;
    });
    return names;
}

void MixerAudio::Play(const std::string& clip, float volume) {
    // Closed (perhaps by another thread, which leaves the clips alone): silence.
    if (!open_) return;
    const auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    int channel = 0;
    while (channel < kChannels && Mix_Playing(channel)) ++channel;
    // A sound may end after the scan; Mix_GroupOldest then can find none and give -1, which
    // becomes channel 0.
    if (channel == kChannels) {
        // Every channel busy: the oldest one-shot gives way to the new one.
        channel = std::max(Mix_GroupOldest(-1), 0);
        Mix_HaltChannel(channel);
    }
    // Channels keep their volume, so each play sets it: 0.5 gives 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, it->second.get(), 0);
}

}  // namespace engine::sdl
