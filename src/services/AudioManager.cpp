#include "services/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Object.h"
#include "engine/io/Store.h"
#include "services/ServiceObject.h"
#include "services/Settings.h"
#include "services/Util.h"

namespace vorrel {

AudioManager::~AudioManager() {
    GetWorld().Withdraw(*this);
}

void AudioManager::RuntimeTest(engine::Engine& engine) {
    CreateServiceObject<AudioManager>(engine, Util::AUDIO_MANAGER);
}

void AudioManager::Awake() {
    engine::Engine& engine = GetEngine();
    if (Of(engine) != nullptr) return;
    engine.GetWorld().Provide(*this);
    engine.GetWorld().DontDestroyOnLoad(GetObject());
    _audio = GetObject().Add<engine::AudioSource>();
    _soundDict.clear();
    for (const std::string& name : engine.Audio().LoadFolder(engine.SoundDir())) _soundDict[name] = name;
}

void AudioManager::SoundBtn() {
    SoundUtil(Util::CLIP_BTN, 1.0f);
}
void AudioManager::SoundClear() {
    SoundUtil(Util::CLIP_CLEAR, 1.0f);
}
void AudioManager::SoundMiss() {
    SoundUtil(Util::CLIP_MISS, 1.0f);
}
void AudioManager::SoundClap() {
    SoundUtil(Util::CLIP_CLAP, 1.0f);
}
void AudioManager::SoundWood() {
    SoundUtil(Util::CLIP_WOOD, 1.0f);
}
void AudioManager::SoundHit() {
    SoundUtil(Util::CLIP_HIT, 1.0f);
}
void AudioManager::SoundSwing1() {
    SoundUtil(Util::CLIP_SWING_1, 1.0f);
}
void AudioManager::SoundSwing2() {
    SoundUtil(Util::CLIP_SWING_2, 1.0f);
}
void AudioManager::SoundSwing3() {
    SoundUtil(Util::CLIP_SWING_3, 1.0f);
}
void AudioManager::SoundSwingUp1() {
    SoundUtil(Util::CLIP_SWING_UP_1, 1.0f);
}
void AudioManager::SoundSwingUp2() {
    SoundUtil(Util::CLIP_SWING_UP_2, 1.0f);
}
void AudioManager::SoundZan() {
    SoundUtil(Util::CLIP_ZAN, 1.0f);
}

void AudioManager::SoundLocked() {
    SoundUtil(Util::CLIP_LOCKED, 1.0f);
}

void AudioManager::SoundUtil(const std::string& str, float volume) {
    if (Settings(GetEngine()).SoundMuted()) return;
    _audio->volume = std::min(volume, 0.5f);
    // A clip the folder lacks plays nothing: callers ask for sounds in the middle of screen moves.
    const auto clip = _soundDict.find(str);
    if (clip != _soundDict.end())
        _audio->PlayOneShot(clip->second);
    else if (_missingLogged.insert(str).second)
        GetWorld().WriteLog("Sound clip \"" + str + "\" is missing: it plays nothing");
}

}  // namespace vorrel
