#pragma once

#include "services/AudioManager.h"

namespace vorrel {

// Plays one of the game's sounds, e.g. PlaySound(&AudioManager::SoundHit); silent before the sound
// service exists.
inline void PlaySound(void (AudioManager::*sound)()) {
    if (AudioManager* audio = AudioManager::GetInstance()) (audio->*sound)();
}

}  // namespace vorrel
