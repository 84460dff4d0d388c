#include "Recipes.h"

#include "services/SoundClips.h"

namespace synth {

namespace {

constexpr int kMusicRate = kSampleRate / 2;

// Struck or plucked: sharp start, exponential decay. Notes of the jingle, modes of wood and metal.
Voice Ring(Source source, double hz, double start, double decay, double gain) {
    return {.source = source,
            .pitch = {hz, hz},
            .start = start,
            .length = 5 * decay,
            .env = {.attack = 0.001, .decay = decay},
            .gain = gain};
}

// A short crack of filtered noise: ticks, slaps, a shaft snapping.
Voice Burst(double hz, double q, double start, double decay, double gain) {
    return {.source = Source::Noise,
            .pitch = {hz, hz},
            .q = q,
            .start = start,
            .length = 5 * decay + 0.002,
            .env = {.attack = 0.0005, .decay = decay, .release = 0.002},
            .gain = gain};
}

// Rises to its loudest at `rise` (a fraction of the length) and falls away: a blade through the air.
Envelope Swell(double length, double rise) {
    return {.attack = rise * length, .release = (1 - rise) * length};
}

Voice Whoosh(Glide band, double q, double length, double rise, double gain) {
    return {.source = Source::Noise,
            .pitch = band,
            .q = q,
            .length = length,
            .env = Swell(length, rise),
            .gain = gain};
}

// The faint tone of a blade turning edge-on as it rises.
Voice Whistle(Glide pitch, double length, double rise, double gain) {
    return {
        .source = Source::Sine, .pitch = pitch, .length = length, .env = Swell(length, rise), .gain = gain};
}

// A brassy FM note (modulator at the carrier's frequency).
Voice Horn(Glide pitch, double start, double length, double release, double gain) {
    return {.source = Source::Sine,
            .pitch = pitch,
            .fmRatio = 1,
            .fmIndex = 1.8,
            .start = start,
            .length = length,
            .env = {.attack = 0.012, .release = release},
            .gain = gain};
}

}  // namespace

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {.name = vorrel::CLIP_BTN,
         .voices = {{.source = Source::Sine,
                     .pitch = {2400, 1600},
                     .length = 0.035,
                     .env = {.attack = 0.0008, .decay = 0.007, .release = 0.004}},
                    Burst(5000, 0.9, 0, 0.0015, 0.35)}},
        // A fanfare: C major climbing to the octave in brass, the top held as a full chord with a
        // sparkle above it, as loud as the miss.
        {.name = vorrel::CLIP_CLEAR,
         .voices = {Horn({523.25, 523.25}, 0.00, 0.12, 0.02, 1), Horn({659.26, 659.26}, 0.11, 0.12, 0.02, 1),
                    Horn({783.99, 783.99}, 0.22, 0.12, 0.02, 1), Horn({1046.5, 1046.5}, 0.33, 0.55, 0.12, 1),
                    Ring(Source::Sine, 2093.0, 0.33, 0.1, 0.2)}},
        // Two notes stepping down, then a long sag: the "wah wah" of a failed try.
        {.name = vorrel::CLIP_MISS,
         .voices = {Horn({392, 392}, 0.00, 0.17, 0.04, 0.9), Horn({370, 370}, 0.18, 0.17, 0.04, 0.9),
                    Horn({349.2, 233}, 0.36, 0.5, 0.25, 1)}},
        // Many single claps scattered over two seconds above a soft bed of hiss, dying away.
        {.name = vorrel::CLIP_CLAP,
         .voices = {{.source = Source::Noise,
                     .pitch = {1300, 1300},
                     .q = 1.1,
                     .length = 0.03,
                     .env = {.attack = 0.0008, .decay = 0.008, .release = 0.003},
                     .scatter = {.count = 180, .spread = 1.95, .pitchJitter = 0.35, .gainJitter = 0.6}},
                    {.source = Source::Noise,
                     .pitch = {900, 900},
                     .q = 0.6,
                     .length = 1.98,
                     .env = {.attack = 0.1, .release = 0.6},
                     .gain = 0.12}},
         .shape = {.attack = 0.08, .release = 0.7}},
        // Low body of the trunk, two brighter modes of the wood and the tick of the arrowhead.
        {.name = vorrel::CLIP_WOOD,
         .voices = {Ring(Source::Sine, 210, 0, 0.035, 0.8), Ring(Source::Sine, 840, 0, 0.022, 0.9),
                    Ring(Source::Sine, 1420, 0, 0.012, 0.45), Burst(2600, 0.8, 0, 0.003, 0.6)}},
        // A blow to the body: a thump dropping in pitch under a heavy slap, loud enough in the
        // middle of the spectrum for a phone's small speaker, and a little skin crack on top.
        {.name = vorrel::CLIP_HIT,
         .voices = {{.source = Source::Sine,
                     .pitch = {150, 60},
                     .length = 0.14,
                     .env = {.attack = 0.001, .decay = 0.04, .release = 0.01},
                     .gain = 0.4},
                    {.source = Source::Noise,
                     .pitch = {900, 600},
                     .q = 0.7,
                     .length = 0.12,
                     .env = {.attack = 0.001, .decay = 0.06, .release = 0.03}},
                    Burst(1800, 0.8, 0, 0.02, 0.5),
                    Burst(3000, 0.6, 0, 0.004, 0.35)}},
        // Side swings sweep from high to low: a middling one, a quick bright one, a slow heavy one.
        {.name = vorrel::CLIP_SWING_1,
         .voices = {Whoosh({1900, 550}, 1.6, 0.24, 0.35, 1), Whoosh({700, 300}, 0.8, 0.24, 0.4, 0.4)}},
        {.name = vorrel::CLIP_SWING_2,
         .voices = {Whoosh({3200, 1100}, 2.5, 0.17, 0.3, 1), Whoosh({1000, 450}, 0.8, 0.17, 0.35, 0.3)}},
        {.name = vorrel::CLIP_SWING_3,
         .voices = {Whoosh({1200, 350}, 1.2, 0.32, 0.4, 1), Whoosh({500, 220}, 0.8, 0.32, 0.45, 0.5)}},
        // Upward swings sweep from low to high, narrower, with a rising whistle.
        {.name = vorrel::CLIP_SWING_UP_1,
         .voices = {Whoosh({450, 2800}, 3, 0.22, 0.6, 1), Whistle({320, 960}, 0.22, 0.6, 0.12)}},
        {.name = vorrel::CLIP_SWING_UP_2,
         .voices = {Whoosh({800, 4200}, 3.5, 0.17, 0.65, 1), Whistle({420, 1400}, 0.17, 0.65, 0.1)}},
        // The cut: a steel crack at the very first sample, then the blade ringing (an FM bell with
        // inharmonic partials) held long enough to stand out over the swings, and the shaft snapping.
        {.name = vorrel::CLIP_ZAN,
         .voices = {Burst(6500, 0.7, 0, 0.002, 0.6),
                    {.source = Source::Sine,
                     .pitch = {2650, 2600},
                     .fmRatio = 1.41,
                     .fmIndex = 0.6,
                     .length = 0.22,
                     .env = {.attack = 0.0006, .decay = 0.4, .release = 0.09},
                     .gain = 1},
                    Ring(Source::Sine, 4180, 0.001, 0.04, 0.3),
                    Ring(Source::Sine, 6930, 0.001, 0.02, 0.2),
                    Burst(1700, 2, 0.014, 0.006, 0.5)}},
        // A locked stage: a dull, low knock with no bright edge, so it never passes for the button click.
        {.name = vorrel::CLIP_LOCKED,
         .voices = {{.source = Source::Sine,
                     .pitch = {190, 120},
                     .length = 0.07,
                     .env = {.attack = 0.001, .decay = 0.014, .release = 0.01}},
                    Burst(420, 0.8, 0, 0.006, 0.5)}},
        // The music's instruments, each one note: the loops play them at their pitches, from an
        // octave below to two octaves above, so their partials stay low. Half the effects' rate.
        // A plucked string (A4): a bright start that mellows as the upper partials die first.
        {.name = vorrel::CLIP_KOTO,
         .voices = {Ring(Source::Sine, 440, 0, 0.2, 1), Ring(Source::Sine, 880, 0, 0.1, 0.45),
                    Ring(Source::Sine, 1320, 0, 0.06, 0.25), Ring(Source::Sine, 2210, 0, 0.025, 0.12),
                    Burst(2400, 1, 0, 0.002, 0.15)},
         .rate = kMusicRate},
        // A breathy flute (A4): a soft tone with its octave, and the air around it.
        {.name = vorrel::CLIP_FLUTE,
         .voices = {{.source = Source::Sine,
                     .pitch = {440, 440},
                     .length = 1.1,
                     .env = {.attack = 0.08, .release = 0.5}},
                    {.source = Source::Sine,
                     .pitch = {880, 880},
                     .length = 1.1,
                     .env = {.attack = 0.12, .release = 0.5},
                     .gain = 0.15},
                    {.source = Source::Noise,
                     .pitch = {440, 440},
                     .q = 6,
                     .length = 1.1,
                     .env = {.attack = 0.05, .release = 0.6},
                     .gain = 0.25}},
         .rate = kMusicRate},
        // A round bass (A2).
        {.name = vorrel::CLIP_BASS,
         .voices = {Ring(Source::Triangle, 110, 0, 0.18, 1), Ring(Source::Sine, 220, 0, 0.1, 0.3)},
         .rate = kMusicRate},
        // A big drum: its skin's thump dropping in pitch, and the stick.
        {.name = vorrel::CLIP_TAIKO,
         .voices = {{.source = Source::Sine,
                     .pitch = {110, 60},
                     .length = 0.45,
                     .env = {.attack = 0.002, .decay = 0.12, .release = 0.05}},
                    Burst(350, 0.8, 0, 0.02, 0.5)},
         .rate = kMusicRate},
        // A wood block's tick.
        {.name = vorrel::CLIP_BLOCK,
         .voices = {Ring(Source::Sine, 1250, 0, 0.02, 1), Ring(Source::Sine, 2900, 0, 0.01, 0.4),
                    Burst(3000, 1.2, 0, 0.002, 0.3)},
         .rate = kMusicRate},
    };
    return recipes;
}

}  // namespace synth
