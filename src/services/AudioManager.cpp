#include "services/AudioManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "services/ServiceObject.h"
#include "services/Util.h"

namespace vorrel {

AudioManager* AudioManager::_audioManager = nullptr;
engine::AudioSource* AudioManager::_audio = nullptr;

AudioManager::~AudioManager() {
    if (_audioManager == this) {
        _audioManager = nullptr;
        _audio = nullptr;
    }
}

void AudioManager::RuntimeTest(engine::Engine& engine) {
    CreateServiceObject<AudioManager>(engine, "AudioManager");
}

void AudioManager::Awake() {
    if (_audioManager != nullptr) return;
    _audioManager = this;
    engine::Engine& engine = GetEngine();
    engine.DontDestroyOnLoad(GetObject());
    _audio = GetObject().Add<engine::AudioSource>();
    _soundDict.clear();
    for (const std::string& name : engine.Audio().LoadFolder(engine.SoundDir())) _soundDict[name] = name;
}

void AudioManager::SoundBtn() {
    SoundUtil("cursor27", 1.0f);
}
void AudioManager::SoundClear() {
    SoundUtil("power32", 1.0f);
}
void AudioManager::SoundMiss() {
    SoundUtil("fm007", 1.0f);
}
void AudioManager::SoundClap() {
    SoundUtil("Clapping_short", 1.0f);
}
void AudioManager::SoundWood() {
    SoundUtil("wood05", 1.0f);
}
void AudioManager::SoundHit() {
    SoundUtil("hit_s06", 1.0f);
}
void AudioManager::SoundSwing1() {
    SoundUtil("swing25_a", 1.0f);
}
void AudioManager::SoundSwing2() {
    SoundUtil("swing25_b", 1.0f);
}
void AudioManager::SoundSwing3() {
    SoundUtil("swing25_c", 1.0f);
}
void AudioManager::SoundSwingUp1() {
    SoundUtil("swing24_a", 1.0f);
}
void AudioManager::SoundSwingUp2() {
    SoundUtil("swing24_c", 1.0f);
}
void AudioManager::SoundZan() {
    SoundUtil("hit_s14", 1.0f);
}

void AudioManager::SoundUtil(const std::string& str) {
    SoundUtil(str, 1.0f);
}

void AudioManager::SoundUtil(const std::string& str, float volume) {
    if (GetEngine().GetStore().GetInt(Util::DB_SOUND_MUTE, 0) == 1) return;
    _audio->volume = std::min(volume, 0.5f);
    // A clip the folder lacks plays nothing: callers ask for sounds in the middle of screen moves.
    const auto clip = _soundDict.find(str);
    if (clip != _soundDict.end())
        _audio->PlayOneShot(clip->second);
    else if (_missingLogged.insert(str).second)
        GetEngine().WriteLog("Sound clip \"" + str + "\" is missing: it plays nothing");
}

}  // namespace vorrel
