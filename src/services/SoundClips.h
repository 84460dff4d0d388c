#pragma once

// Every clip of the folder "Sound", one line each: the game's name for it and the clip's own name
// (its file's, without ".wav"). The build synthesises one file per line (tools/synth); nothing
// else names a clip. Each line is CLIP(constant, name).
#define VORREL_SOUND_CLIPS(CLIP)                                                       \
    CLIP(CLIP_BTN, "cursor27")                                                         \
    CLIP(CLIP_CLEAR, "power32")                                                        \
    CLIP(CLIP_MISS, "fm007")                                                           \
    CLIP(CLIP_CLAP, "Clapping_short")                                                  \
    CLIP(CLIP_WOOD, "wood05")                                                          \
    CLIP(CLIP_HIT, "hit_s06")                                                          \
    CLIP(CLIP_SWING_1, "swing25_a")                                                    \
    CLIP(CLIP_SWING_2, "swing25_b")                                                    \
    CLIP(CLIP_SWING_3, "swing25_c")                                                    \
    CLIP(CLIP_SWING_UP_1, "swing24_a")                                                 \
    CLIP(CLIP_SWING_UP_2, "swing24_c")                                                 \
    CLIP(CLIP_ZAN, "hit_s14")                                                          \
    /* Beyond the twelve: a tap on a locked stage. */                                  \
    CLIP(CLIP_LOCKED, "locked_click")                                                  \
    /* The music's instruments, each one note that the loops play at their pitches. */ \
    CLIP(CLIP_KOTO, "music_koto")                                                      \
    CLIP(CLIP_FLUTE, "music_flute")                                                    \
    CLIP(CLIP_BASS, "music_bass")                                                      \
    CLIP(CLIP_TAIKO, "music_taiko")                                                    \
    CLIP(CLIP_BLOCK, "music_block")

namespace vorrel {

#define VORREL_CLIP_CONSTANT(constant, name) inline constexpr const char* constant = name;
VORREL_SOUND_CLIPS(VORREL_CLIP_CONSTANT)
#undef VORREL_CLIP_CONSTANT

// The clips' names, in the list's order.
#define VORREL_CLIP_NAME(constant, name) name,
inline constexpr const char* SOUND_CLIPS[] = {VORREL_SOUND_CLIPS(VORREL_CLIP_NAME)};
#undef VORREL_CLIP_NAME

}  // namespace vorrel
