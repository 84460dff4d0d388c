#include "Recipes.h"

namespace synth {

namespace {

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
        {.name = "cursor27",
         .voices = {{.source = Source::Sine,
                     .pitch = {2400, 1600},
                     .length = 0.035,
                     .env = {.attack = 0.0008, .decay = 0.007, .release = 0.004}},
                    Burst(5000, 0.9, 0, 0.0015, 0.35)}},
        // C major arpeggio up to the octave, the top note left ringing with a sparkle above it.
        {.name = "power32",
         .voices = {Ring(Source::Triangle, 523.25, 0.00, 0.06, 0.8),
                    Ring(Source::Triangle, 659.26, 0.08, 0.06, 0.8),
                    Ring(Source::Triangle, 783.99, 0.16, 0.06, 0.8),
                    Ring(Source::Triangle, 1046.5, 0.24, 0.2, 1),
                    Ring(Source::Sine, 2093.0, 0.24, 0.14, 0.35)}},
        // Two notes stepping down, then a long sag: the "wah wah" of a failed try.
        {.name = "fm007",
         .voices = {Horn({392, 392}, 0.00, 0.17, 0.04, 0.9), Horn({370, 370}, 0.18, 0.17, 0.04, 0.9),
                    Horn({349.2, 233}, 0.36, 0.5, 0.25, 1)}},
        // Many single claps scattered over two seconds above a soft bed of hiss, dying away.
        {.name = "Clapping_short",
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
        {.name = "wood05",
         .voices = {Ring(Source::Sine, 210, 0, 0.035, 0.8), Ring(Source::Sine, 840, 0, 0.022, 0.9),
                    Ring(Source::Sine, 1420, 0, 0.012, 0.45), Burst(2600, 0.8, 0, 0.003, 0.6)}},
        // A dull thump dropping in pitch, a muffled slap and a little skin crack on top.
        {.name = "hit_s06",
         .voices = {{.source = Source::Sine,
                     .pitch = {150, 55},
                     .length = 0.2,
                     .env = {.attack = 0.001, .decay = 0.05, .release = 0.01}},
                    Burst(500, 0.7, 0, 0.02, 0.7),
                    Burst(3000, 0.6, 0, 0.003, 0.3)}},
        // Side swings sweep from high to low: a middling one, a quick bright one, a slow heavy one.
        {.name = "swing25_a",
         .voices = {Whoosh({1900, 550}, 1.6, 0.24, 0.35, 1), Whoosh({700, 300}, 0.8, 0.24, 0.4, 0.4)}},
        {.name = "swing25_b",
         .voices = {Whoosh({3200, 1100}, 2.5, 0.17, 0.3, 1), Whoosh({1000, 450}, 0.8, 0.17, 0.35, 0.3)}},
        {.name = "swing25_c",
         .voices = {Whoosh({1200, 350}, 1.2, 0.32, 0.4, 1), Whoosh({500, 220}, 0.8, 0.32, 0.45, 0.5)}},
        // Upward swings sweep from low to high, narrower, with a rising whistle.
        {.name = "swing24_a",
         .voices = {Whoosh({450, 2800}, 3, 0.22, 0.6, 1), Whistle({320, 960}, 0.22, 0.6, 0.12)}},
        {.name = "swing24_c",
         .voices = {Whoosh({800, 4200}, 3.5, 0.17, 0.65, 1), Whistle({420, 1400}, 0.17, 0.65, 0.1)}},
        // The cut: a steel crack at the very first sample, then the blade ringing (an FM bell with
        // inharmonic partials) held long enough to stand out over the swings, and the shaft snapping.
        {.name = "hit_s14",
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
        {.name = "locked_click",
         .voices = {{.source = Source::Sine,
                     .pitch = {190, 120},
                     .length = 0.07,
                     .env = {.attack = 0.001, .decay = 0.014, .release = 0.01}},
                    Burst(420, 0.8, 0, 0.006, 0.5)}},
    };
    return recipes;
}

}  // namespace synth
