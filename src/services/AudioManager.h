#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace vorrel {

// The game's sound effects and music: one object made at launch that lives across every screen;
// each operation plays one clip of the folder "Sound", unless the player muted the sound. A stage
// plays the music of its time of day while it runs; every other screen is quiet.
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
    // The music follows the game: it stops under the pause, when the sound is muted and when the
    // stage's screen goes.
    void Update() override;
    bool RunsWhilePaused() const override { return true; }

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
    // The cut rises in pitch with the arrows cut in a row (1 for the first).
    void SoundZan(int cutsInRow);
    // Beyond the twelve: a tap on a locked stage.
    void SoundLocked();

    // The music of the stage's time of day, for as long as the screen now loaded lasts.
    void PlayMusic(int stageNo);
    // The pitch of a cut, the n-th in a row: half a semitone higher each, up to six semitones.
    static float CutPitch(int cutsInRow);

  private:
    void SoundUtil(const std::string& str, float volume, const engine::ShotOptions& options = {});
    void FollowMusic();

    engine::AudioSource* _audio = nullptr;
    std::map<std::string, std::string> _soundDict;
    // Clips asked for and not in the folder, logged once each.
    std::set<std::string> _missingLogged;
    // The music asked for, and the screen (its count of loads) it was asked for on.
    std::string _musicTrack;
    size_t _musicScene = 0;
};

// Plays one of the game's sounds, e.g. PlaySound(GetEngine(), &AudioManager::SoundHit); silent
// before the sound service exists.
template <class... Args>
void PlaySound(const engine::Engine& engine, void (AudioManager::*sound)(Args...), Args... args) {
    if (AudioManager* audio = AudioManager::Of(engine)) (audio->*sound)(args...);
}

}  // namespace vorrel
