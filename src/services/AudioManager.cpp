/*
 * Plays the effects and the music through one audio source held by a single world service. The
 * effect methods all go through SoundUtil, which checks the mute setting and looks up the clip.
 * PlayMusic only notes which track is wanted and for which screen; FollowMusic, run at once and
 * again on each update, starts or stops the loop to match.
 */
#include "services/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/io/Store.h"
#include "services/Music.h"
#include "services/ServiceObject.h"
#include "services/Settings.h"
#include "services/SoundClips.h"
#include "services/Util.h"

namespace vorrel {

namespace {

// The loops' own note gains set how far under the effects they sit.
constexpr float MUSIC_VOLUME = 0.2f;

}  // namespace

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
    const auto note = [&engine](const std::string& line) { engine.GetWorld().WriteLog(line); };
    // Each name maps to itself, so the map simply records which clips were loaded.
    for (const std::string& name : engine.Audio().LoadFolder(engine.SoundDir(), note))
        _soundDict[name] = name;
}

void AudioManager::SoundBtn() {
    SoundUtil(CLIP_BTN, 1.0f);
}
// The jingles: the music steps back under them.
void AudioManager::SoundClear() {
    SoundUtil(CLIP_CLEAR, 1.0f, {.ducksMusic = true});
}
void AudioManager::SoundMiss() {
    SoundUtil(CLIP_MISS, 1.0f, {.ducksMusic = true});
}
void AudioManager::SoundClap() {
    SoundUtil(CLIP_CLAP, 1.0f, {.ducksMusic = true});
}
void AudioManager::SoundWood() {
    SoundUtil(CLIP_WOOD, 1.0f);
}
void AudioManager::SoundHit() {
    SoundUtil(CLIP_HIT, 1.0f);
}
void AudioManager::SoundSwing1() {
    SoundUtil(CLIP_SWING_1, 1.0f);
}
void AudioManager::SoundSwing2() {
    SoundUtil(CLIP_SWING_2, 1.0f);
}
void AudioManager::SoundSwing3() {
    SoundUtil(CLIP_SWING_3, 1.0f);
}
void AudioManager::SoundSwingUp1() {
    SoundUtil(CLIP_SWING_UP_1, 1.0f);
}
void AudioManager::SoundSwingUp2() {
    SoundUtil(CLIP_SWING_UP_2, 1.0f);
}
void AudioManager::SoundZan(int cutsInRow) {
    SoundUtil(CLIP_ZAN, 1.0f, {.pitch = CutPitch(cutsInRow)});
}

float AudioManager::CutPitch(int cutsInRow) {
    constexpr int HIGHEST_STEP = 12;
    // Each step multiplies the pitch by 2^(1/24). The first cut gives 1.0, the third 2^(2/24),
    // about 1.06, and from the thirteenth on it stays at 2^(12/24), about 1.41. A count of zero or
    // less also gives 1.0.
    return static_cast<float>(std::exp2(std::clamp(cutsInRow - 1, 0, HIGHEST_STEP) / 24.0));
}

void AudioManager::SoundLocked() {
    SoundUtil(CLIP_LOCKED, 1.0f);
}

void AudioManager::SoundUtil(const std::string& str, float volume, const engine::ShotOptions& options) {
    if (Settings(GetEngine()).SoundMuted()) return;
    // Caps the volume at 0.5, so the 1.0 the callers pass becomes 0.5.
    _audio->volume = std::min(volume, 0.5f);
    // A clip the folder lacks plays nothing: callers ask for sounds in the middle of screen moves.
    const auto clip = _soundDict.find(str);
    if (clip != _soundDict.end())
        _audio->PlayOneShot(clip->second, options);
    else if (_missingLogged.insert(str).second)
        GetWorld().WriteLog("Sound clip \"" + str + "\" is missing: it plays nothing");
}

void AudioManager::PlayMusic(int stageNo) {
    _musicTrack = Util::MusicOf(stageNo);
    // The count of loads changes even when the same stage is loaded again, so the request lapses
    // with its screen and the next one has to call PlayMusic itself.
    _musicScene = GetWorld().SceneLoads();
    FollowMusic();
}

void AudioManager::Update() {
    FollowMusic();
}

// Can run on every update because it compares before acting: a loop already on the wanted track is
// left alone. The track name is kept through a pause or mute, so the music comes back without a
// new PlayMusic. It must also run while the game is paused, or it could not stop the loop then.
void AudioManager::FollowMusic() {
    const engine::World& world = GetWorld();
    const bool wanted = !_musicTrack.empty() && world.SceneLoads() == _musicScene && !world.Paused() &&
                        !Settings(GetEngine()).SoundMuted();
    if (!wanted) {
        _audio->StopLoop();
    } else if (_audio->Loop() != _musicTrack) {
        _audio->volume = MUSIC_VOLUME;
        _audio->PlayLoop(MusicLoopOf(_musicTrack));
    }
}

}  // namespace vorrel
