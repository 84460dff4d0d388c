#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace vorrel {

// The game's sound effects: one object made at launch that lives across every screen; each
// operation plays one clip of the folder "Sound", unless the player muted the sound.
class AudioManager : public engine::Behaviour {
  public:
    ~AudioManager() override;

    // The load hook: creates the single object before the first screen loads.
    static void RuntimeTest(engine::Engine& engine);
    static AudioManager* GetInstance() { return _audioManager; }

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

  private:
    void SoundUtil(const std::string& str);
    void SoundUtil(const std::string& str, float volume);

    static AudioManager* _audioManager;
    static engine::AudioSource* _audio;
    std::map<std::string, std::string> _soundDict;
    // Clips asked for and not in the folder, logged once each.
    std::set<std::string> _missingLogged;
};

}  // namespace vorrel
