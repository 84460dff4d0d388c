#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace vorrel {

// The game's sound effects: one object made at launch that lives across every screen; each
// operation plays one clip of the folder "Sound", unless the player muted the sound.
class AudioManager : public engine::Behaviour {
  public:
    ~AudioManager() override;

    // The load hook: creates the single object before the first screen loads.
    static void RuntimeTest(engine::Engine& engine);
    // The engine's sound service; null before it exists.
    static AudioManager* Of(const engine::Engine& engine) {
        return engine.GetWorld().Service<AudioManager>();
    }

    void Awake() override;

    void SoundBtn();
    void SoundClear();
    void SoundMiss();
    void SoundClap();
    void SoundWood();
    void SoundHit();
    void SoundSwing1();
    void SoundSwing2();
    void SoundSwing3();
    void SoundSwingUp1();
    void SoundSwingUp2();
    void SoundZan();
    // Beyond the twelve: a tap on a locked stage.
    void SoundLocked();

  private:
    void SoundUtil(const std::string& str, float volume);

    engine::AudioSource* _audio = nullptr;
    std::map<std::string, std::string> _soundDict;
    // Clips asked for and not in the folder, logged once each.
    std::set<std::string> _missingLogged;
};

// Plays one of the game's sounds, e.g. PlaySound(GetEngine(), &AudioManager::SoundHit); silent
// before the sound service exists.
inline void PlaySound(const engine::Engine& engine, void (AudioManager::*sound)()) {
    if (AudioManager* audio = AudioManager::Of(engine)) (audio->*sound)();
}

}  // namespace vorrel
